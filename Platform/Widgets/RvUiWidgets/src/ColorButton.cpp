/*
 * Shows a colour as a swatch on a push button and opens a colour chooser when clicked. The chosen
 * colour and colours set by code both pass through SetColor, which applies the alpha limit,
 * repaints and emits ColorChanged only for a valid colour that differs.
 */
#include "RvUiWidgets/ColorButton.h"

#include "RvUiWidgets/ModalChoosers.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace Korvel::Rv
{
namespace
{
constexpr int SWATCH_MARGIN = 5;

// A checkerboard under the swatch makes a transparent colour visible as such.
void PaintCheckerboard(QPainter& painter, const QRect& area)
{
    constexpr int cell = 4;
    painter.fillRect(area, Qt::white);
    // Odd rows start one cell further right: at top + 4 the shift is 1 % 2 * 4 = 4.
    for (int y = area.top(); y <= area.bottom(); y += cell)
        for (int x = area.left() + ((y - area.top()) / cell % 2) * cell; x <= area.right(); x += 2 * cell)
            painter.fillRect(QRect(x, y, cell, cell).intersected(area), Qt::lightGray);
}
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColorButton::ChooseColor);
}

ColorButton::~ColorButton() = default;

QColor ColorButton::Color() const
{
    return m_color;
}

void ColorButton::SetColor(const QColor& color)
{
    // The comparison uses the limited colour, so a request that differs only in alpha above the
    // limit changes nothing.
    const QColor limited = Limited(color);
    if (!limited.isValid() || limited == m_color)
        return;
    m_color = limited;
    update();
    emit ColorChanged(m_color);
}

void ColorButton::SetAlphaEnabled(bool enabled)
{
    m_alphaEnabled = enabled;
}

void ColorButton::SetMaximumAlpha(double alpha)
{
    m_maximumAlpha = std::clamp(alpha, 0.0, 1.0);
}

QSize ColorButton::sizeHint() const
{
    return QSize(40, 24);
}

void ColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect swatch = rect().adjusted(SWATCH_MARGIN, SWATCH_MARGIN, -SWATCH_MARGIN, -SWATCH_MARGIN);
    PaintCheckerboard(painter, swatch);
    QColor shown = m_color;
    if (!isEnabled())
        shown.setAlphaF(shown.alphaF() * 0.35);
    painter.fillRect(swatch, shown);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past its rectangle to the right and below, hence the
    // -1.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void ColorButton::ChooseColor()
{
    QColor chosen = UI::ChooseColor(m_color, this, tr("Select Color"), m_alphaEnabled);
    if (!chosen.isValid())
        return;
    // A choice made without the alpha channel keeps the alpha the button already had.
    if (!m_alphaEnabled)
        chosen.setAlpha(m_color.alpha());
    SetColor(chosen);
}

QColor ColorButton::Limited(const QColor& color) const
{
    if (!m_alphaEnabled || !color.isValid())
        return color;
    // A maximum of 0.5 gives 127.5, rounded to 128: alpha 200 becomes 128, alpha 100 stays.
    const int maximum = static_cast<int>(std::lround(m_maximumAlpha * 255.0));
    QColor limited = color;
    limited.setAlpha(std::min(color.alpha(), maximum));
    return limited;
}
}
