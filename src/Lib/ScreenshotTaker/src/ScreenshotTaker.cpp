#include "ScreenshotTaker/ScreenshotTaker.h"

#include "Common/PlatformHelpers.h"
#include "Native/FrameGrabber.h"
#include "Native/Privacy.h"
#include "Native/Screens.h"
#include "Native/Services.h"
#include "Native/WindowComposer.h"
#include "Native/WindowList.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QThread>

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Korvel::Rv
{
namespace
{
QString RectText(const QRect& rect)
{
    return QStringLiteral(" Rect=(%1,%2 %3x%4)").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

bool HasAlphaChannel(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

bool HasTransparentPixel(const QImage& image)
{
    if (!HasAlphaChannel(image))
        return false;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y)
    {
        // One AND over the row (which the compiler can do many pixels at a time): its alpha byte
        // is 0xFF only when every pixel's is.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = 0xFFFFFFFFu;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if (all < 0xFF000000u)
            return true;
    }
    return false;
}

// A still without a transparent pixel is the same bytes premultiplied (every alpha is 255):
// labelled so, Qt draws it and paints on it without converting every pixel.
QImage LabelledOpaque(QImage picture)
{
    if (picture.format() == QImage::Format_ARGB32)
        picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

// The still's pixels as an image that shares them with the still (a full screen is megabytes: a
// copy costs more than composing it). A fresh still that nobody else holds hands them over
// writable, so that whoever paints on the picture paints without a copy; otherwise the image
// is read-only. Null when the still's layout is not one the image can take as it is;
// CreateQImageFromCGImage then copies.
QImage ShareStillPixels(const boost::intrusive_ptr<CGImage>& still, bool fresh)
{
    const CGDataProvider* provider = CGImageGetDataProvider(still.get());
    if (!provider || !provider->bytes || CGImageGetBitsPerPixel(still.get()) != 32)
        return QImage();
    const std::size_t width = CGImageGetWidth(still.get());
    const std::size_t height = CGImageGetHeight(still.get());
    const std::size_t bytesPerRow = CGImageGetBytesPerRow(still.get());
    const std::vector<std::uint8_t>& bytes = *provider->bytes;
    if (width == 0 || height == 0 || width > 32767 || height > 32767 || bytesPerRow < width * 4
        || bytesPerRow % 4 != 0 || bytesPerRow > static_cast<std::size_t>(std::numeric_limits<int>::max())
        || bytes.size() < bytesPerRow * (height - 1) + width * 4)
        return QImage();
    // The image keeps the bytes alive until its last copy is gone.
    auto* keeper = new std::shared_ptr<const std::vector<std::uint8_t>>(provider->bytes);
    const auto release = [](void* info) {
        delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(info);
    };
    if (fresh && provider->bytes.use_count() == 2)
        // Made by CreateCGImage, whose block is not const.
        return QImage(const_cast<std::uint8_t*>(bytes.data()), static_cast<int>(width), static_cast<int>(height),
                      static_cast<int>(bytesPerRow), QImage::Format_ARGB32, release, keeper);
    return QImage(bytes.data(), static_cast<int>(width), static_cast<int>(height), static_cast<int>(bytesPerRow),
                  QImage::Format_ARGB32, release, keeper);
}

// A still just grabbed or composed, which only the caller holds.
QImage ToImage(const boost::intrusive_ptr<CGImage>& still)
{
    QImage shared = ShareStillPixels(still, true);
    return shared.isNull() ? CreateQImageFromCGImage(still) : shared;
}

// Parts of `rect` that no screen covers become opaque black, so they pass the transparency scan.
void PaintUncoveredParts(QImage& image, const QRect& rect, double scale)
{
    if (!HasAlphaChannel(image))
        return;
    QRegion uncovered(rect);
    if (std::shared_ptr<Native::IScreens> screens = Native::Services::Screens())
        for (const Native::ScreenInfo& screen : screens->List())
            uncovered -= screen.geometry;
    for (const QRect& r : uncovered)
    {
        const QRect target = QRect(qRound((r.left() - rect.left()) * scale), qRound((r.top() - rect.top()) * scale),
                                   qRound(r.width() * scale), qRound(r.height() * scale)) &
                             image.rect();
        for (int y = target.top(); y <= target.bottom(); ++y)
        {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(row + target.left(), row + target.right() + 1, 0xFF000000u);
        }
    }
}

// A grab of the part of `rect` that the screens cover (the server cannot read beyond its root
// window), laid into an opaque black image of `rect`'s size.
boost::intrusive_ptr<CGImage> GrabScreens(const QRect& rect)
{
    QRect covered;
    if (std::shared_ptr<Native::IScreens> screens = Native::Services::Screens())
        for (const Native::ScreenInfo& screen : screens->List())
            covered |= screen.geometry;
    const QRect part = rect & covered;
    if (part == rect || part.isEmpty())
        return Native::GrabStill(part.isEmpty() ? rect : part);
    boost::intrusive_ptr<CGImage> grabbed = Native::GrabStill(part);
    const std::vector<std::uint8_t>* source = grabbed && grabbed->provider ? grabbed->provider->bytes.get() : nullptr;
    if (!source)
        return nullptr;
    // Grabs come in whole device pixels per root pixel (1 on X).
    const std::size_t scale = std::max<std::size_t>(1, CGImageGetWidth(grabbed.get()) / static_cast<std::size_t>(part.width()));
    const std::size_t width = static_cast<std::size_t>(rect.width()) * scale;
    const std::size_t height = static_cast<std::size_t>(rect.height()) * scale;
    std::vector<std::uint8_t> pixels(width * height * 4, 0);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0xFF;
    const std::size_t left = static_cast<std::size_t>(part.left() - rect.left()) * scale;
    const std::size_t top = static_cast<std::size_t>(part.top() - rect.top()) * scale;
    const std::size_t rowBytes = CGImageGetWidth(grabbed.get()) * 4;
    for (std::size_t y = 0; y < CGImageGetHeight(grabbed.get()) && top + y < height; ++y)
        std::copy_n(source->data() + y * CGImageGetBytesPerRow(grabbed.get()), std::min(rowBytes, (width - left) * 4),
                    pixels.data() + ((top + y) * width + left) * 4);
    return CreateCGImage(width, height, width * 4, std::move(pixels));
}

// False only when the screens are known and none of them meets `rect`.
bool MeetsAScreen(const QRect& rect)
{
    std::shared_ptr<Native::IScreens> screens = Native::Services::Screens();
    if (!screens)
        return true;
    const std::vector<Native::ScreenInfo> list = screens->List();
    return list.empty() || std::any_of(list.begin(), list.end(),
                                       [&rect](const Native::ScreenInfo& screen) { return screen.geometry.intersects(rect); });
}

bool OnGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
}

struct ScreenshotTaker::Impl
{
    // Windows keep their own pictures only while redirected; the session keeps them so.
    Native::CompositeSession session;
};

ScreenshotTaker::ScreenshotTaker()
    : m_impl(new Impl)
{
}

ScreenshotTaker::~ScreenshotTaker() = default;

bool ScreenshotTaker::CanTakeScreenshotWithoutAppWindows() const
{
    std::shared_ptr<Native::IWindowComposer> composer = Native::Services::WindowComposer();
    return composer && composer->IsAvailable();
}

QImage ScreenshotTaker::CreateEmptyImage(const QRect& rect)
{
    QSize size = rect.size();
    if (!rect.isValid())
    {
        QScreen* primary = QGuiApplication::primaryScreen();
        size = primary ? primary->geometry().size() : QSize(1, 1);
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage ScreenshotTaker::TakeScreenshot(const QRect& rect) const
{
    return Take(rect, true);
}

QImage ScreenshotTaker::TakeScreenAsShown(const QRect& rect) const
{
    return Take(rect, false);
}

QImage ScreenshotTaker::Take(const QRect& rect, bool leaveOwnWindowsOut) const
{
    if (Korvel::Util::IsPrivacyAccessGranted(Korvel::Util::PrivacyType(Native::kPrivacyScreenRecording)) !=
        Native::kAccessGranted)
    {
        LOG_FIRST_N(WARNING, 10) << __PRETTY_FUNCTION__ << ": No permission for screen recording!";
        return CreateEmptyImage(rect);
    }
    // An empty rectangle has no scale; nothing to ask the server for.
    if (rect.isEmpty())
        return CreateEmptyImage(rect);
    // Off every screen the still is black all over, and there is nothing to read.
    if (!MeetsAScreen(rect))
        return CreateEmptyImage(rect);
    QImage picture;
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        picture = TryToTakeScreenshot(rect, leaveOwnWindowsOut);
        if (!HasTransparentPixel(picture))
            return LabelledOpaque(std::move(picture));
        LOG_FIRST_N(WARNING, 10) << __PRETTY_FUNCTION__ << ": " << attempt << "th attempt failed!";
    }
    LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": Can't create valid screenshot!";
    return picture;
}

QImage ScreenshotTaker::TryToTakeScreenshot(const QRect& rect, bool leaveOwnWindowsOut) const
{
    boost::intrusive_ptr<CGImage> still;
    std::shared_ptr<Native::IWindowComposer> composer =
        leaveOwnWindowsOut ? Native::Services::WindowComposer() : nullptr;
    if (!leaveOwnWindowsOut && rect.size() == QSize(1, 1))
    {
        // One pixel that meets a screen is all on it: read as it is shown, nothing to lay out.
        still = Native::GrabStill(rect);
        return still ? CreateQImageFromCGImage(still) : CreateEmptyImage(rect);
    }
    if (composer && composer->IsAvailable())
    {
        Native::OwnWindows& own = Native::OwnWindows::Instance();
        if (OnGuiThread())
            own.Refresh();
        still = composer->Compose(rect, own);
    }
    else
        still = GrabScreens(rect);
    if (!still)
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": CGImageRef is NULL." << RectText(rect).toStdString();
        return CreateEmptyImage(rect);
    }
    QImage image = ToImage(still);
    if (image.isNull())
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": QImage is empty." << RectText(rect).toStdString()
                               << " CGImageGetWidth=" << CGImageGetWidth(still.get())
                               << " CGImageGetHeight=" << CGImageGetHeight(still.get())
                               << " CGImageGetBytesPerRow=" << CGImageGetBytesPerRow(still.get())
                               << " CGImageGetBitsPerPixel=" << CGImageGetBitsPerPixel(still.get());
        return CreateEmptyImage(rect);
    }
    const double scale = static_cast<double>(image.width()) / rect.width();
    PaintUncoveredParts(image, rect, scale);
    return image;
}
}
