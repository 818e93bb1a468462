#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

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

QPen DashPen(const QColor& color, double width, double dashAndGap)
{
    QPen pen(QBrush(color), width, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setDashPattern({dashAndGap, dashAndGap});
    return pen;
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
    // A border never fills what it frames, whatever brush the caller left set.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(DashPen(OutlineColor, 2 * width, 2.5));
    painter->drawRects(&border, 1);
    painter->setPen(DashPen(Color, width, 5));
    painter->drawRects(&border, 1);
}
}
