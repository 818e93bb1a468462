#pragma once

// What the host's background-removal actions read from the command line: a disc to select and
// the background to put behind the cut-out; and the editing step of the removal.

#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Proc/Color.h>

#include <cstdint>
#include <string>

namespace PicCoreHost
{
// A disc in picture pixels: its centre and radius.
struct Disc
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t radius = 0;
};

// "X,Y,R": a centre at or right of and below the top-left pixel, a radius of one pixel or more.
// Throws UsageError.
Disc ParseDisc(const std::string& text);

// What goes behind the cut-out: nothing, a colour or a picture file.
struct RemovalBackground
{
    enum Kind
    {
        None,
        Colour,
        Picture,
    };
    Kind kind = None;
    Korvel::Proc::Color colour;
    std::string file;
};

// "none", "#RRGGBB", "#RRGGBBAA" (AA the opacity) or the path of a PNG or JPEG picture. Throws
// UsageError for a colour that is not one of the two forms.
RemovalBackground ParseRemovalBackground(const std::string& text);

// Writes the disc's selection for a picture of that size as a PGM file: 255 inside, 0 outside.
// Throws std::runtime_error when the file cannot be written.
void WriteDiscMask(const Disc& disc, std::uint32_t width, std::uint32_t height, const std::string& path);

// The editing step that removes the background of the current selection.
Korvel::PhotoCore::SettingsCore RemovalStep(const RemovalBackground& background);
}
