/*
 * Holds a group's presets in the order they were added, together with its untranslated name.
 */
#include <ScreenPainting/ShapePresetGroup.h>

#include <QCoreApplication>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
// The translation context of the shape plug-in's preset list, where the group names are translated.
const char* const PRESET_LIST_CONTEXT = "Korvel::VovudEro::VovudEroShape::ShapePresetListWidget";
}

void ShapePresetGroup::SetOriginalName(const std::string& name)
{
    m_originalName = name;
}

const std::string& ShapePresetGroup::GetOriginalName() const
{
    return m_originalName;
}

// Translated at each call, so a newly installed translator takes effect; without a translation the
// original name comes back.
QString ShapePresetGroup::GetLocalizedName() const
{
    return QCoreApplication::translate(PRESET_LIST_CONTEXT, m_originalName.c_str());
}

// Growing the vector may move the presets, so references taken earlier must not be kept across
// this call.
void ShapePresetGroup::AddPreset(const ShapePreset& preset)
{
    m_presets.push_back(preset);
}

const std::vector<ShapePreset>& ShapePresetGroup::GetPresets() const
{
    return m_presets;
}

const ShapePreset& ShapePresetGroup::operator[](std::size_t position) const
{
    return m_presets[position];
}

ShapePreset& ShapePresetGroup::operator[](std::size_t position)
{
    return m_presets[position];
}
}
