/*
 * Draws a full ring and, over it, an arc for the remaining share of a maximum. SetCurrentValue
 * schedules the repaint, so a new maximum has to be set before the value that should show it.
 */
#include "UI/Countdown/CircularProgressBar.h"

#include <QPainter>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
// Qt counts arc angles in sixteenths of a degree from three o'clock: 360 * 16 and 90 * 16.
constexpr int FULL_CIRCLE = 5760;
constexpr int TOP_OF_CIRCLE = 1440;
}

CircularProgressBar::CircularProgressBar(QWidget* parent)
    : QWidget(parent)
{
}

CircularProgressBar::~CircularProgressBar() = default;

void CircularProgressBar::SetMaxValue(int maximum)
{
    m_maximum = maximum;
}

void CircularProgressBar::SetCurrentValue(int value)
{
    m_current = value;
    update();
}

int CircularProgressBar::GetMaxValue() const
{
    return m_maximum;
}

double CircularProgressBar::GetCurrentValue() const
{
    return m_current;
}

int CircularProgressBar::GetProgressSpan() const
{
    // A countdown under one second has no maximum: there is no progress to draw.
    if (m_maximum <= 0)
        return 0;
    // With a maximum of 5000, a value of 1250 gives 1440 - 5760 = -4320, that is 270 degrees
    // clockwise.
    return static_cast<int>(m_current / m_maximum * FULL_CIRCLE) - FULL_CIRCLE;
}

void CircularProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The style sheet writes the members directly, so the pens are rebuilt on each paint.
    m_rearPen = QPen(m_rearCircleColor, m_rearCirclePenWidth);
    m_progressPen = QPen(m_progressLineColor, m_progressLinePenWidth);
    m_progressPen.setCapStyle(m_progressLinePenCapStyle);

    const QRectF circle(width() / 2 - m_circleRadius, height() / 2 - m_circleRadius, 2 * m_circleRadius,
                        2 * m_circleRadius);
    painter.setPen(m_rearPen);
    painter.drawEllipse(circle);
    const int span = GetProgressSpan();
    if (span == 0)
        return;
    painter.setPen(m_progressPen);
    painter.drawArc(circle, TOP_OF_CIRCLE, span);
}
}
