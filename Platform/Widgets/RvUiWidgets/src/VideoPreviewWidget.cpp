/*
 * Shows the latest video frame, or a default image while there is none, fitted and centred on a
 * dark background. ShowFrame and ClearFrame swap the picture and ask for a repaint; paintEvent
 * also counts the frames that were really painted.
 */
#include "RvUiWidgets/VideoPreviewWidget.h"

#include <QPainter>

namespace Korvel::Rv::UI
{
namespace
{
// The largest rectangle of the image's aspect centred in `area`.
QRect FittedRect(const QSize& image, const QRect& area)
{
    // A 640 x 480 picture in a 224 x 126 area becomes 168 x 126, leaving 28 free on each side.
    const QSize fitted = image.scaled(area.size(), Qt::KeepAspectRatio);
    QRect result(QPoint(0, 0), fitted);
    result.moveCenter(area.center());
    return result;
}
}

VideoPreviewWidget::VideoPreviewWidget(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoPreviewWidget::~VideoPreviewWidget() = default;

void VideoPreviewWidget::SetDefaultImage(const QImage& image)
{
    m_default = image;
    if (m_frame.isNull())
        update();
}

void VideoPreviewWidget::ShowFrame(const QImage& frame)
{
    m_frame = frame;
    m_framePainted = false;
    update();
}

void VideoPreviewWidget::ClearFrame()
{
    if (m_frame.isNull())
        return;
    m_frame = QImage();
    m_framePainted = true;
    update();
}

bool VideoPreviewWidget::HasFrame() const
{
    return !m_frame.isNull();
}

long long VideoPreviewWidget::PaintedFrameCount() const
{
    return m_paintedFrames;
}

QSize VideoPreviewWidget::sizeHint() const
{
    return QSize(224, 126);
}

void VideoPreviewWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    const QImage& shown = m_frame.isNull() ? m_default : m_frame;
    if (!shown.isNull())
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FittedRect(shown.size(), rect()), shown);
    }
    // Repainting the same frame counts once, and a frame replaced before any paint is not counted.
    if (!m_frame.isNull() && !m_framePainted)
    {
        m_framePainted = true;
        ++m_paintedFrames;
    }
}
}
