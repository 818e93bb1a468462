/*
 * Frames and display settings arrive through the setters and DisplayImage, are stored in Impl
 * under its lock, and end in a posted update request. The event loop turns that request into
 * RenderNow, which paints the background and then the stored image. Since the last image and
 * settings are kept, an expose event or a changed mode can repaint without a new frame. Setters
 * release the lock before they ask for the paint.
 */
#include "VideoPlaybackQPainterWindow.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>
#include <Korvel/Util/ImageUtils.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <mutex>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Turns any exception into a logged error and a null result, so the window can still be
// constructed. Without a downloader DisplayImage returns at once and the window shows its
// background alone.
boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> CreateFrameDownloader()
{
    try
    {
        return Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
            Korvel::Proc::SettingsFrameDownloader::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__
                   << ": Can't create FrameDownloader: " << boost::current_exception_diagnostic_information();
        return nullptr;
    }
}
}

struct VideoPlaybackQPainterWindow::Impl
{
    explicit Impl(QWindow* window) : backingStore(window) {}

    QBackingStore backingStore;
    boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> frameDownloader = CreateFrameDownloader();
    Korvel::Util::ImageUtils imageConverter;

    // Guards the fields below it, which the setters and DisplayImage write and RenderNow reads.
    // The backing store is used without it, by the resize handler and RenderNow.
    std::mutex lock;
    QImage image;
    Korvel::Conf::FrameInfo frameInfo;
    QColor backgroundColor = QColor(Qt::black);
    Korvel::Player::ViewResizeMode resizeMode = Korvel::Player::VIEW_RESIZE_FIT;
    Korvel::Player::AspectRatioMode aspectRatio = Korvel::Player::ASPECT_RATIO_ORIGINAL;
};

// A null parent, or one that has no native window yet, gives a window without a parent.
VideoPlaybackQPainterWindow::VideoPlaybackQPainterWindow(QWidget* parent)
    : QWindow(parent ? parent->windowHandle() : nullptr), m_impl(std::make_unique<Impl>(this))
{
}

VideoPlaybackQPainterWindow::~VideoPlaybackQPainterWindow() = default;

bool VideoPlaybackQPainterWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
    {
        RenderNow();
        return true;
    }
    return QWindow::event(event);
}

void VideoPlaybackQPainterWindow::exposeEvent(QExposeEvent* event)
{
    QWindow::exposeEvent(event);
    if (isExposed())
        RenderNow();
}

void VideoPlaybackQPainterWindow::resizeEvent(QResizeEvent* event)
{
    QWindow::resizeEvent(event);
    m_impl->backingStore.resize(event->size());
}

void VideoPlaybackQPainterWindow::SetResizeMode(Korvel::Player::ViewResizeMode mode)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->resizeMode = mode;
    }
    RenderLater();
}

void VideoPlaybackQPainterWindow::SetBackgroundColor(unsigned char red, unsigned char green, unsigned char blue)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->backgroundColor = QColor(red, green, blue, 255);
    }
    RenderLater();
}

void VideoPlaybackQPainterWindow::SetAspectRatio(Korvel::Player::AspectRatioMode mode)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->aspectRatio = mode;
    }
    RenderLater();
}

void VideoPlaybackQPainterWindow::DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame)
{
    if (!m_impl->frameDownloader)
        return;
    // The download and the conversion to QImage run before the lock is taken, so a paint never
    // waits for them. A null frame skips both and stores a null image, which clears the picture.
    if (frame)
        m_impl->frameDownloader->Process(frame);
    const QImage image = frame ? m_impl->imageConverter.FrameToImage(frame) : QImage();
    const Korvel::Conf::FrameInfo info = frame ? frame->GetFrameInfo() : Korvel::Conf::FrameInfo();
    {
        // Image and frame info change under one lock: a paint between the two would place the new
        // image by the old frame's proportions.
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->image = image;
        m_impl->frameInfo = info;
    }
    RenderLater();
}

void VideoPlaybackQPainterWindow::DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag)
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": Not implemented";
}

void VideoPlaybackQPainterWindow::PrepareForRender(unsigned, unsigned) {}

void VideoPlaybackQPainterWindow::RenderLater()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::NormalEventPriority);
}

void VideoPlaybackQPainterWindow::RenderNow()
{
    // A request that comes while the window is hidden is dropped; exposeEvent paints the stored
    // state later.
    if (!isExposed())
        return;
    const QRect rect(0, 0, geometry().width(), geometry().height());
    m_impl->backingStore.beginPaint(QRegion(rect));
    QPaintDevice* device = m_impl->backingStore.paintDevice();
    {
        // This block ends the painter before endPaint, as QBackingStore requires. The lock,
        // declared after the painter, is released first, so flushing to the screen does not hold
        // up a new frame.
        QPainter painter(device);
        // Qt 5.15 folds high-quality antialiasing into Antialiasing.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        std::lock_guard<std::mutex> guard(m_impl->lock);
        const int width = device->width();
        const int height = device->height();
        painter.fillRect(0, 0, width, height, m_impl->backgroundColor);
        if (!m_impl->image.isNull())
        {
            const auto margins = Korvel::Player::ComputeImageRect(
                m_impl->resizeMode, m_impl->aspectRatio, m_impl->frameInfo,
                Korvel::Proc::Size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)});
            // Negative margins make the target larger than the window, and the painter clips it.
            // With left and right at -133 in an 800 pixel wide window, the target starts at -133
            // and is 800 + 133 + 133 = 1066 wide.
            const QRectF target(margins.left, margins.top, width - margins.left - margins.right,
                                height - margins.top - margins.bottom);
            painter.drawImage(target, m_impl->image, QRectF(0, 0, m_impl->image.width(), m_impl->image.height()));
        }
    }
    m_impl->backingStore.endPaint();
    m_impl->backingStore.flush(QRegion(rect), this);
}
}
