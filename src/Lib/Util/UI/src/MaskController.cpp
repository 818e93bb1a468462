/*
 * Cuts the parent widget to a shape taken from the alpha of an image file or of the parent's own
 * painted content, and blocks wheel events by direction. Both helpers are hidden child widgets
 * that act on their parent. For the mask, every setter stores its value and recomputes at once
 * through UpdateMask(), which turns alpha into a one-bit mask.
 */
#include "UtilUI/MaskController.h"

#include "Korvel/Util/AutoMask.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QWheelEvent>

#include <cmath>

namespace Korvel::Rv::UI::Util
{
namespace
{
// The alpha channel as a grey image (opaque is white).
QImage AlphaChannel(const QImage& image)
{
    // A fixed 32-bit format lets each scan line be read as QRgb values whatever format the image
    // came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage alpha(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y)
    {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* target = alpha.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            target[x] = static_cast<uchar>(qAlpha(source[x]));
    }
    return alpha;
}

void SetMaskFromAlpha(QWidget* target, const QImage& image)
{
    // The threshold makes each pixel either in or out, with no dither pattern along soft edges:
    // alpha 200 is kept and alpha 50 is cut away.
    QImage mono = AlphaChannel(image).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    // The conversion marks dark pixels, here the transparent ones, with set bits. A mask keeps the
    // widget where bits are set, so they are swapped.
    mono.invertPixels();
    target->setMask(QBitmap::fromImage(mono));
}
}

MaskController::MaskController(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MaskController"));
    hide();
}

MaskController::~MaskController() = default;

MaskController::MaskMode MaskController::GetMaskMode() const
{
    return m_mode;
}

QString MaskController::GetMaskImagePath() const
{
    return m_imagePath;
}

double MaskController::GetMaskImageScale() const
{
    return m_scale;
}

void MaskController::SetMaskMode(MaskMode mode)
{
    m_mode = mode;
    UpdateMask();
}

void MaskController::SetMaskImagePath(const QString& path)
{
    m_imagePath = path;
    UpdateMask();
}

void MaskController::SetMaskImageScale(double scale)
{
    m_scale = scale;
    UpdateMask();
}

// Recomputes the mask from the current mode, path and scale. An empty path or an image that can't
// be loaded removes the mask, so the parent shows as a full rectangle instead of keeping an old
// shape.
void MaskController::UpdateMask()
{
    QWidget* target = parentWidget();
    if (!target)
        return;
    switch (m_mode)
    {
    case MASK_NONE:
        target->clearMask();
        return;
    case MASK_IMAGE_ALPHA:
    {
        if (m_imagePath.isEmpty())
        {
            target->clearMask();
            return;
        }
        QImage image(m_imagePath);
        if (image.isNull())
        {
            target->clearMask();
            return;
        }
        // The scale says how many image pixels make one widget pixel: a 200 x 100 image at scale
        // 2.0 gives a mask of 100 x 50. At 1.0 the resampling is skipped.
        if (!qFuzzyCompare(m_scale, 1.0))
            image = image.scaled(static_cast<int>(std::lround(image.width() / m_scale)),
                                 static_cast<int>(std::lround(image.height() / m_scale)), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        SetMaskFromAlpha(target, image);
        return;
    }
    case MASK_WIDGET_ALPHA:
    {
        // The parent is painted onto a transparent image, so what neither it nor its children
        // paint keeps alpha 0 and is cut away. The window background is left out, as it could fill
        // the whole rectangle, and the current mask is ignored so that an earlier shape doesn't
        // clip the new one.
        QImage image(target->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        target->render(&image, QPoint(0, 0), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        SetMaskFromAlpha(target, image);
        return;
    }
    default:
        return;
    }
}

bool MaskController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget())
    {
        switch (event->type())
        {
        // Each of these can change the parent's size or what it paints, and with it the shape.
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LanguageChange:
        case QEvent::StyleChange:
            UpdateMask();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With no orientation given, nothing is blocked until SetBlockedOrientations() is called.
WheelEventsBlocker::WheelEventsBlocker(QWidget* parent)
    : WheelEventsBlocker(Qt::Orientations(), parent)
{
}

WheelEventsBlocker::WheelEventsBlocker(Qt::Orientations blocked, QWidget* parent)
    : QWidget(parent)
    , m_blocked(blocked)
{
    setObjectName(QStringLiteral("wheelEventsBlocker"));
    hide();
    if (parent)
        parent->installEventFilter(this);
}

WheelEventsBlocker::~WheelEventsBlocker() = default;

Qt::Orientations WheelEventsBlocker::GetBlockedOrientations() const
{
    return m_blocked;
}

void WheelEventsBlocker::SetBlockedOrientations(Qt::Orientations orientations)
{
    m_blocked = orientations;
}

bool WheelEventsBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel)
    {
        // A hidden widget isn't polished by being shown, so this applies the style before
        // m_blocked is read.
        ensurePolished();
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // The larger movement decides and a tie counts as vertical: (120, 30) is horizontal, (120,
        // 120) vertical.
        const Qt::Orientation orientation = std::abs(delta.x()) > std::abs(delta.y()) ? Qt::Horizontal : Qt::Vertical;
        if (m_blocked & orientation)
        {
            // Accepted as well as filtered out, so Qt doesn't offer the event to the parent
            // widgets either.
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AttachAutoMaskHelper(QWidget* widget)
{
    Korvel::Util::AutoMaskHelper::Attach(widget);
}
}
