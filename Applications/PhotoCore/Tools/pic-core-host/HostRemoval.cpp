/*
 * Turns the text of a disc or a background into checked values, and those values into what the
 * engine is handed: a PGM mask file or the settings of a removal step. Both parsers answer bad
 * text with a UsageError that quotes it. Nothing here calls the engine or keeps state between
 * calls.
 */
#include "HostRemoval.h"

#include "HostColour.h"
#include "HostOptions.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace PicCoreHost
{
namespace
{
bool IsWholeNumber(const std::string& text)
{
    // Nine digits give at most 999999999, which fits an int, so std::stoi cannot overflow on
    // accepted text. Signs and blanks are refused, so no coordinate is negative.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
}

Disc ParseDisc(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    const std::string expected = "--select-disc needs X,Y,R (whole pixels, R at least 1), not \"" + text + "\"";
    // std::getline yields no empty part after a final comma, so "1,2,3," also splits into three;
    // the look at the last character refuses it. Empty text has no parts and never reaches back().
    if (parts.size() != 3 || text.back() == ',')
        throw UsageError(expected);
    for (const std::string& part : parts)
        if (!IsWholeNumber(part))
            throw UsageError(expected);
    Disc disc{std::stoi(parts[0]), std::stoi(parts[1]), std::stoi(parts[2])};
    if (disc.radius < 1)
        throw UsageError(expected);
    return disc;
}

RemovalBackground ParseRemovalBackground(const std::string& text)
{
    RemovalBackground background;
    if (text == "none")
        return background;
    // A picture whose name begins with '#' has to be given with a path, such as "./#1.png".
    if (text.empty() || text[0] != '#')
    {
        background.kind = RemovalBackground::Picture;
        background.file = text;
        return background;
    }
    const std::optional<Korvel::Proc::Color> colour = ParseHexColour(text, true);
    if (!colour)
        throw UsageError("--remove-background needs none, a colour #RRGGBB or #RRGGBBAA, or a picture file, not \"" +
                         text + "\"");
    background.kind = RemovalBackground::Colour;
    background.colour = *colour;
    return background;
}

void WriteDiscMask(const Disc& disc, std::uint32_t width, std::uint32_t height, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    std::vector<char> row(width);
    const std::int64_t radius = disc.radius;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::int64_t dy = std::int64_t(y) - disc.y;
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const std::int64_t dx = std::int64_t(x) - disc.x;
            // Radius 1 selects five pixels: the centre and its four direct neighbours, since a
            // diagonal one gives 1 + 1 = 2 > 1.
            row[x] = static_cast<char>(dx * dx + dy * dy <= radius * radius ? 255 : 0);
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
    if (!out)
        throw std::runtime_error("cannot write the selection \"" + path + "\"");
}

Korvel::PhotoCore::SettingsCore RemovalStep(const RemovalBackground& background)
{
    using namespace Korvel::PhotoCore;
    SettingsCore step(RemoveBackgroundSettings::Create(Korvel::Proc::SettingsEffectRemoveBackground()));
    if (background.kind != RemovalBackground::None)
    {
        step.background = new BackgroundSettings();
        if (background.kind == RemovalBackground::Colour)
            step.background->color = background.colour;
        else
            step.background->fileName = background.file;
    }
    step.effects.wait = true;
    return step;
}
}
