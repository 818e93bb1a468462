/*
 * A checkable tool button that draws a pixmap in its middle, under or over what QToolButton
 * paints. Its opacity is left to StyleFix, which gets one third at construction and a new value
 * from setDisableStateOpacity.
 */
#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithImage.h>

#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>

#include <QPainter>

namespace Korvel::VovudEro
{
ToolButtonWithImage::ToolButtonWithImage(QWidget* parent, Qt::WindowFlags) : QToolButton(parent)
{
    setCheckable(true);
    StyleFix::Instance().TrackOpacity(this, 1.0 / 3);
}

void ToolButtonWithImage::setPreview(const QPixmap& preview)
{
    m_preview = preview;
    update();
}

void ToolButtonWithImage::setPaintBeforeStyling(bool before)
{
    m_paintBeforeStyling = before;
}

void ToolButtonWithImage::setDisableStateOpacity(double opacity)
{
    StyleFix::Instance().TrackOpacity(this, opacity);
}

void ToolButtonWithImage::paintEvent(QPaintEvent* event)
{
    if (m_paintBeforeStyling)
    {
        // PaintPreview's painter ends on return, before the base opens its own on the same widget.
        PaintPreview();
        QToolButton::paintEvent(event);
        return;
    }
    QToolButton::paintEvent(event);
    PaintPreview();
}

void ToolButtonWithImage::PaintPreview()
{
    QPainter painter(this);
    // A preview larger than the button gets a negative offset and is cropped evenly: 32 in 24
    // starts at -4.
    painter.drawPixmap((width() - m_preview.width()) / 2, (height() - m_preview.height()) / 2, m_preview);
}
}
