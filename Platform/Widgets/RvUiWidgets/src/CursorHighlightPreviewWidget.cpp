/*
 * Paints a fixed-size sample of a highlighted mouse cursor: a filled disc with an arrow on top.
 * The setters store the diameter and colour and ask for a repaint only when the value changes;
 * paintEvent reads both. A disabled widget shows a grey arrow and no disc.
 */
#include "RvUiWidgets/CursorHighlightPreviewWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Korvel::Rv::UI
{
namespace
{
// The standard arrow cursor, tip at (0, 0), 12 x 19 points.
QPainterPath ArrowCursor()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, 16);
    path.lineTo(4, 12);
    path.lineTo(7, 19);
    path.lineTo(9, 18);
    path.lineTo(6, 11);
    path.lineTo(12, 11);
    path.closeSubpath();
    return path;
}
}

CursorHighlightPreviewWidget::CursorHighlightPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(PREVIEW_SIZE, PREVIEW_SIZE);
}

CursorHighlightPreviewWidget::~CursorHighlightPreviewWidget() = default;

void CursorHighlightPreviewWidget::SetDiameter(int diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    update();
}

void CursorHighlightPreviewWidget::SetColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

int CursorHighlightPreviewWidget::Diameter() const
{
    return m_diameter;
}

QColor CursorHighlightPreviewWidget::Color() const
{
    return m_color;
}

QSize CursorHighlightPreviewWidget::sizeHint() const
{
    return QSize(PREVIEW_SIZE, PREVIEW_SIZE);
}

void CursorHighlightPreviewWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Smoothing is switched on after the frame is drawn, so the one-pixel border stays sharp.
    painter.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(width() / 2.0, height() / 2.0);
    if (isEnabled())
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        // drawEllipse takes radii: a diameter of 30 gives 15 each way.
        painter.drawEllipse(centre, m_diameter / 2.0, m_diameter / 2.0);
    }
    // The arrow's tip is the path's origin, so this puts the tip in the centre of the disc.
    painter.translate(centre);
    // The white outline keeps the arrow visible on a dark highlight.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(isEnabled() ? Qt::black : Qt::gray);
    painter.drawPath(ArrowCursor());
}

void CursorHighlightPreviewWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
}
