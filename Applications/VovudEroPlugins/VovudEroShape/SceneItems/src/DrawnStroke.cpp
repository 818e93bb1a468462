/*
 * Turns a line's stored colours, thickness and style into a main pen and an outline pen, both
 * opaque. The sizes build on each other: outline size scales with drawn thickness, and outline
 * width adds that size on both sides.
 */
#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>

#include <Korvel/VovudEro/PicKitUtil/PenStyleUtils.h>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
QColor Opaque(const Proc::Color& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}
}

int DrawnThickness(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    // Fractions are cut off, not rounded: 2.9 draws as 2, and 0.4 is raised to 1.
    return std::max(1, static_cast<int>(line.thickness));
}

double DrawnOutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    return line.outlineThickness < 0.00001 ? 0 : line.outlineThickness * DrawnThickness(line);
}

double DrawnOutlineWidth(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    return DrawnThickness(line) + 2 * DrawnOutlineSize(line);
}

StrokePens MakeStrokePens(const PhotoCore::RenderingTypeBase& colours,
                          const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line, double outlineWidth)
{
    const QVector<double> pattern = ConvertPenStyleToPattern(line.style);
    StrokePens pens{QPen(Opaque(colours.color)), QPen(Opaque(colours.outlineColor))};
    pens.main.setWidthF(DrawnThickness(line));
    pens.outline.setWidthF(outlineWidth);
    for (QPen* pen : {&pens.main, &pens.outline})
    {
        pen->setJoinStyle(Qt::MiterJoin);
        pen->setStyle(Qt::SolidLine);
    }
    if (!pattern.isEmpty())
    {
        pens.main.setDashPattern(pattern);
        QVector<double> scaled = pattern;
        // Qt counts dashes in pen widths, so the wider pen needs smaller numbers for equal
        // lengths: a dash of 3 at width 4 becomes 1.5 at width 8, both 12 units long.
        for (double& dash : scaled)
            dash *= pens.main.widthF() / outlineWidth;
        pens.outline.setDashPattern(scaled);
    }
    return pens;
}
}
