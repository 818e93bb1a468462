#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <array>
#include <cmath>
#include <cstddef>

namespace Korvel::VovudEro::BorderUtils
{
const double Thickness = 1.5;
const QColor Color(210, 210, 210, 255);
const QColor OutlineColor(0, 0, 0, 255);

namespace
{
// Restores the painter on every way out.
class SavedPainterState
{
public:
    explicit SavedPainterState(QPainter* painter) : m_painter(painter) { m_painter->save(); }
    ~SavedPainterState() { m_painter->restore(); }
    SavedPainterState(const SavedPainterState&) = delete;
    SavedPainterState& operator=(const SavedPainterState&) = delete;

private:
    QPainter* m_painter;
};

// The rectangle inset by the width on every side; a side that becomes negative collapses onto
// the rectangle's centre line.
QRectF Inset(const QRectF& rect, double width)
{
    double x = rect.x() + width;
    double y = rect.y() + width;
    double w = rect.width() - 2 * width;
    double h = rect.height() - 2 * width;
    if (w < 0)
    {
        x += w / 2;
        w = 0;
    }
    if (h < 0)
    {
        y += h / 2;
        h = 0;
    }
    return QRectF(x, y, w, h);
}

// The area a dashed stroke along the rectangle covers, as the painter's own stroking of a
// rectangle outlines it: the same corners in the same order, square caps, bevel joins.
QPainterPath DashedStroke(const QRectF& border, double width, double dashAndGap)
{
    QPainterPath outline;
    outline.moveTo(border.topLeft());
    outline.lineTo(border.topRight());
    outline.lineTo(border.bottomRight());
    outline.lineTo(border.bottomLeft());
    outline.lineTo(border.topLeft());
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    stroker.setDashPattern({dashAndGap, dashAndGap});
    return stroker.createStroke(outline);
}

QPen DashPen(const QColor& color, double width, double dashAndGap)
{
    QPen pen(QBrush(color), width, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setDashPattern({dashAndGap, dashAndGap});
    return pen;
}

// The two dashed strokes of one border. A group being turned or moved repaints the same border
// on every step, so the last few are kept: dashing a rectangle costs far more than filling the
// dashes. A border asked for once (a frame being resized changes it on every step) is not kept:
// making the strokes costs a little more than painting with the dashed pens, which paint the same
// pixels. Keyed by the exact rectangle and width, so a kept border is the one that would be made.
class StrokeCache
{
public:
    struct Strokes
    {
        QRectF border;
        double width = -1;
        QPainterPath dark;
        QPainterPath light;
    };

    // The kept strokes of the border; null the first time in a row that it is asked for.
    const Strokes* Find(const QRectF& border, double width)
    {
        for (std::size_t i = 0; i < m_kept.size(); ++i)
        {
            const std::size_t at = (m_newest + m_kept.size() - i) % m_kept.size();
            if (SameWidth(m_kept[at].width, width) && m_kept[at].border == border)
                return &m_kept[at];
        }
        if (!(SameWidth(m_lastWidth, width) && m_lastBorder == border))
        {
            m_lastBorder = border;
            m_lastWidth = width;
            return nullptr;
        }
        m_newest = (m_newest + 1) % m_kept.size();
        Strokes& made = m_kept[m_newest];
        made.border = border;
        made.width = width;
        made.dark = DashedStroke(border, 2 * width, 2.5);
        made.light = DashedStroke(border, width, 5);
        return &made;
    }

private:
    // The width comes from the zoom of the painter's transform, which turning alone changes in
    // the last bits (the length of a turned unit vector); such widths share their strokes, the
    // difference lying far below the 1/64 pixel the rasteriser resolves.
    static bool SameWidth(double kept, double width) { return std::abs(kept - width) <= 1e-9 * width; }

    std::array<Strokes, 4> m_kept;
    std::size_t m_newest = 0;
    QRectF m_lastBorder;
    double m_lastWidth = -1;
};

void PaintWithPens(QPainter* painter, const QRectF& border, double width)
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(DashPen(OutlineColor, 2 * width, 2.5));
    painter->drawRects(&border, 1);
    painter->setPen(DashPen(Color, width, 5));
    painter->drawRects(&border, 1);
}
}

void PaintBorder(QPainter* painter, const QRectF& rect)
{
    const SavedPainterState saved(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    // The stroke keeps its device width at any zoom.
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->transform());
    const double width = scale > 0 ? Thickness / scale : 0;
    const QRectF border = Inset(rect, width);
    // A transform that flattens the rectangle gives hairline dashes along what is left of it.
    // Painters on other threads (stills rendered in the background) keep their own strokes.
    thread_local StrokeCache cache;
    const StrokeCache::Strokes* strokes = width > 0 ? cache.Find(border, width) : nullptr;
    if (!strokes)
    {
        PaintWithPens(painter, border, width);
        return;
    }
    // Filling the outlines only: a border never fills what it frames.
    painter->fillPath(strokes->dark, OutlineColor);
    painter->fillPath(strokes->light, Color);
}
}
