#pragma once

#include <ScreenPainting/ShapePreset.h>

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace Korvel::Rv::Service::ScreenPainting
{
// One group of presets: its name as the document has it, and its presets in model order.
class ShapePresetGroup
{
public:
    void SetOriginalName(const std::string& name);
    const std::string& GetOriginalName() const;
    // The name translated in the context of the shape plug-in's preset list.
    QString GetLocalizedName() const;

    void AddPreset(const ShapePreset& preset);
    const std::vector<ShapePreset>& GetPresets() const;
    // No bounds check: the caller keeps the position below the number of presets.
    const ShapePreset& operator[](std::size_t position) const;
    ShapePreset& operator[](std::size_t position);

private:
    std::string m_originalName;
    std::vector<ShapePreset> m_presets;
};
}
