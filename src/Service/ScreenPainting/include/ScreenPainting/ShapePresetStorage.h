#pragma once

#include <ScreenPainting/ShapePreset.h>
#include <ScreenPainting/ShapePresetGroup.h>

#include <QObject>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::Rv::Service::ScreenPainting
{
// The presets of one preset document of the shape plug-in, loaded into a preset model of the
// storage's own and exposed group by group. The current preset follows the model's applied
// flag; the storage applies the first preset of the first group when it is made.
class ShapePresetStorage : public QObject
{
    Q_OBJECT
public:
    enum class Source
    {
        ResourcesFolderFirst, // a document of that name in the resources folder, else the embedded one
        EmbeddedOnly,         // the shape plug-in's own copy
    };

    // Throws the configuration reader's exception when the document cannot be read, and the
    // photo core's when a preset names an unknown shape class.
    ShapePresetStorage(const std::string& subfolder, const std::string& fileName, QObject* parent);
    ShapePresetStorage(const std::string& subfolder, const std::string& fileName, Source source, QObject* parent);
    ~ShapePresetStorage() override;

    const std::vector<ShapePresetGroup>& GetGroups() const;
    // No bounds check: the caller keeps the position below the number of groups.
    const ShapePresetGroup& operator[](std::size_t position) const;
    ShapePresetGroup& operator[](std::size_t position);
    // The preset at the current group and preset positions; an empty handle while there is none.
    ShapePreset GetCurrentPreset() const;

signals:
    // Once for every preset whose applied flag changed, the newly applied one last.
    void PresetChanged(int groupIndex, int presetIndex);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
