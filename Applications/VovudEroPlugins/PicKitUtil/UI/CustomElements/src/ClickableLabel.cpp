#include <Korvel/VovudEro/PicKitUtil/ClickableLabel.h>

namespace Korvel::VovudEro
{
ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed)
        emit clicked();
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
    // The base hands the double click on as a press; the release that ends a double click is
    // not one more click.
    m_pressed = false;
}
}
