/*
 * Shows a pixmap centred and scaled to the widget with its proportions kept.
 */
#include "KorvelWidget/MPixmapWidget.h"

#include <QPainter>

MPixmapWidget::MPixmapWidget(QWidget* parent)
    : QWidget(parent)
{
}

MPixmapWidget::~MPixmapWidget() = default;

void MPixmapWidget::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    // The size hint follows the pixmap, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

const QPixmap& MPixmapWidget::pixmap() const
{
    return m_pixmap;
}

QSize MPixmapWidget::sizeHint() const
{
    return m_pixmap.isNull() ? QWidget::sizeHint() : m_pixmap.size();
}

void MPixmapWidget::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    // A 200x100 pixmap in a 100x100 widget is drawn at 100x50, with 25 pixels free above and
    // below.
    const QSize scaled = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_pixmap);
}
