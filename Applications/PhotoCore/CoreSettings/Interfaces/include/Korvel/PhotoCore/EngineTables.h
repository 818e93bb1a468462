#pragma once

// Constant tables that the photo core engine reads: the pixel formats it converts images to, its
// empty editing step, the effects it processes by a dedicated path, the palette of its brushes,
// the alpha stop of its apply helpers and the TIFF compression of a loaded image. Each is built on
// first use.

#include <Korvel/PhotoCore/IApplyEffectHelper.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace Const
{
// The target pixel formats of the engine's colour-space converter: RGB24, BGRA, BGR0.
const std::vector<PixFmt>& CorePixelFormats();
}

struct EngineTables
{
    // A default editing step.
    static const SettingsCore& EmptySettings();
    // The class ids of the effects the engine processes by a dedicated path, in order: the tile
    // effect, then background removal.
    static const std::vector<std::string>& ProcessEffectSpecial();
    // The colour each mask byte value of the brushes is shown in.
    static const std::map<std::uint8_t, Proc::Color>& BrushPalette();
    // Passed to the engine's apply helpers.
    static constexpr int APPLY_WITH_MASK_ALPHA_STOP = 18;
    // TIFF/EXIF compression code of a loaded image to the TIFF compression name of the save
    // options; codes it lacks have no name.
    static const std::map<int, std::string>& Exif2FFCompressionMapping();
};
}
