/*
 * Translates numeric line styles into Qt pen styles or dash patterns, and works out a line's
 * outline width. Styles other than 1 to 4 count as solid.
 */
#include <Korvel/VovudEro/PicKitUtil/PenStyleUtils.h>

namespace Korvel::VovudEro
{
namespace
{
bool IsDashed(StyleType style)
{
    return style >= 1 && style <= 4;
}
}

Qt::PenStyle ConvertPenStyleToQt(StyleType style)
{
    // Qt's dashed styles follow in the same order, one further on.
    return IsDashed(style) ? static_cast<Qt::PenStyle>(style + 1) : Qt::SolidLine;
}

QVector<double> ConvertPenStyleToPattern(StyleType style)
{
    // Qt measures dash patterns in pen widths and wants dashes and gaps in pairs.
    constexpr double dash = 2.2;
    constexpr double dot = 0.1;
    constexpr double gap = 2;
    switch (style)
    {
    case 1:
        return {dash, gap};
    case 2:
        return {dot, gap};
    case 3:
        return {dash, gap, dot, gap};
    case 4:
        return {dash, gap, dot, gap, dot, gap};
    default:
        return {};
    }
}

double OutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    if (line.outlineThickness < 0.00001)
        return 0;
    // The outline is a fraction of the whole-number thickness: 0.5 of 3 gives 1.5.
    return line.outlineThickness * static_cast<std::uint32_t>(line.thickness);
}
}
