/*
 * Narrows a tool's preset storage to the one group that belongs to the tool, so that listeners
 * deal with a preset index alone. A tool without a location, or a failed load, leaves an empty
 * group and a default current preset.
 */
#include <ScreenPainting/ShapePresetFlatStorage.h>

#include <ScreenPainting/ShapePresetStorage.h>

#include "ShapePresetLocations.h"
#include "ToolStorageLoading.h"

namespace Korvel::Rv::Service::ScreenPainting
{
struct ShapePresetFlatStorage::Impl
{
    ShapePresetStorage* storage = nullptr;
    ShapePresetGroup group;
};

ShapePresetFlatStorage::ShapePresetFlatStorage(ToolType toolType, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    const auto location = SHAPE_PRESETS_GROUP_LOCATIONS.find(toolType);
    if (location == SHAPE_PRESETS_GROUP_LOCATIONS.end())
        return;
    m_impl->storage = LoadToolStorage(location->second, this).release();
    if (!m_impl->storage)
        return;
    // This copies the group, but its presets still point at the storage's model, so applying one
    // here changes the storage's current preset.
    m_impl->group = (*m_impl->storage)[location->second.groupIndex];
    // For the shaped arrows this replaces the storage's own choice, the first classic arrow: both
    // groups live in one model.
    m_impl->group[0].Apply();
    // Connected after the initial Apply, so that first choice is not announced; read it with
    // GetCurrentPreset.
    connect(m_impl->storage, &ShapePresetStorage::PresetChanged, this,
            [this](int, int presetIndex) { emit PresetChanged(presetIndex); });
}

ShapePresetFlatStorage::~ShapePresetFlatStorage() = default;

const ShapePresetGroup& ShapePresetFlatStorage::GetGroup() const
{
    return m_impl->group;
}

ShapePreset ShapePresetFlatStorage::GetCurrentPreset() const
{
    return m_impl->storage ? m_impl->storage->GetCurrentPreset() : ShapePreset();
}
}
