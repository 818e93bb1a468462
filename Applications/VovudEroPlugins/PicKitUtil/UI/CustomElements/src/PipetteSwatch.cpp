#include "PipetteSwatch.h"

#include <QPainter>

namespace Korvel::Gui::Pipette
{
SwatchPalette::SwatchPalette(QWidget* owner) : AbstractFloatingPalette(owner)
{
    // A window of its own, not a child clipped to its owner's rectangle: the pipette places it in
    // screen coordinates, and it must show while the owner is hidden. Like the screen windows it
    // bypasses the window manager, so that it can be raised above them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint
                   | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(SIDE, SIDE);
}

void SwatchPalette::SetColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void SwatchPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    // No colour read yet: the swatch stays empty (white) inside its rings.
    if (m_color.isValid())
        painter.fillRect(rect().adjusted(2, 2, -2, -2), m_color);
}
}
