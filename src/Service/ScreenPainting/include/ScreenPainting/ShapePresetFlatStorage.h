#pragma once

#include <ScreenPainting/ShapePreset.h>
#include <ScreenPainting/ShapePresetGroup.h>
#include <ScreenPainting/ToolType.h>

#include <QObject>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// The one preset group of a painting tool, from a storage of its own whose first preset of that
// group it applies. A tool without presets (DragArea, Text), or one whose document cannot give
// its group any preset, gets an empty group.
class ShapePresetFlatStorage : public QObject
{
    Q_OBJECT
public:
    ShapePresetFlatStorage(ToolType toolType, QObject* parent);
    ~ShapePresetFlatStorage() override;

    const ShapePresetGroup& GetGroup() const;
    // The storage's current preset; an empty handle without a storage.
    ShapePreset GetCurrentPreset() const;

signals:
    // Every change of the storage's model, with its row number.
    void PresetChanged(int presetIndex);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
