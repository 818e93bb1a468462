/*
 * Matches a requested picture size and frame rate against what a camera offers, and reads the size
 * back from a mode's text. ChooseMode and ParseModeSize rely on the same "<width> x <height>"
 * wording, so a change to one needs the other. Both choosers fall back to a list entry when
 * nothing matches.
 */
#include "CameraModeChoice.h"

#include <cctype>
#include <climits>

namespace Korvel::Rv::CameraDetail
{
namespace
{
std::optional<int> PositiveDecimal(const std::string& text)
{
    // Nine digits give at most 999999999, which fits an int; a tenth could overflow the
    // multiplication below.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0)
        return std::nullopt;
    return value;
}
}

std::size_t ChooseMode(const Modes& modes, const QSize& requested)
{
    const std::string wanted = std::to_string(requested.width()) + " x " + std::to_string(requested.height());
    for (std::size_t index = 0; index < modes.size(); ++index)
        if (modes[index]->GetDescription() == wanted)
            return index;
    return 0;
}

double RateValue(const FrameRate& rate)
{
    if (rate.denominator() < 1)
        return 0.0;
    return static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator());
}

std::optional<FrameRate> ChooseRate(const std::vector<FrameRate>& rates, double fps)
{
    if (rates.empty())
        return std::nullopt;
    // The comparison is exact: 30000/1001 is not equal to 29.97, so asking for 29.97 ends at the
    // last rate.
    for (const FrameRate& rate : rates)
        if (RateValue(rate) == fps)
            return rate;
    return rates.back();
}

std::optional<QSize> ParseModeSize(const std::string& description)
{
    const std::string separator = " x ";
    const std::size_t at = description.find(separator);
    if (at == std::string::npos)
        return std::nullopt;
    const auto width = PositiveDecimal(description.substr(0, at));
    const auto height = PositiveDecimal(description.substr(at + separator.size()));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}
}
