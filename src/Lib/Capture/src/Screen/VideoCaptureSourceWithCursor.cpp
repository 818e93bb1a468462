#include "Capture/Screen/VideoCaptureSourceWithCursor.h"

#include "Capture/Screen/BlitImage.h"
#include "Capture/Screen/CursorProvider.h"

#include "ClickRings.h"
#include "KeyStrokes.h"

#include "Common/GlobalEventListener.h"
#include "Korvel/NotNull.h"
#include "UtilImage/ImageGenerator.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace Korvel::Rv
{
namespace
{
using Colour = std::array<std::uint8_t, 4>; // blue, green, red, alpha

// The middle button's ring colour; the settings change only the left and the right one.
constexpr Colour kMiddleColour{0, 255, 0, 255};

Colour ToColour(const QColor& color)
{
    return Colour{static_cast<std::uint8_t>(color.blue()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.alpha())};
}

// Writes a verbose diagnostic group once.
bool Once(bool& pending)
{
    const bool write = pending && VLOG_IS_ON(30);
    if (write)
        pending = false;
    return write;
}

std::ostream& operator<<(std::ostream& stream, const QRect& rect)
{
    return stream << rect.left() << ", " << rect.top() << ", " << rect.width() << ", " << rect.height();
}

std::ostream& operator<<(std::ostream& stream, const QSize& size)
{
    return stream << size.width() << "x" << size.height();
}
}

struct VideoCaptureSourceWithCursor::Impl
{
    using EffectShowKeysData = ScreenDetail::EffectShowKeysData;
    class GlobalEventListener;

    explicit Impl(const std::shared_ptr<ICaptureClock>& c) : clock(c) {}
    ~Impl();

    void ListenWhile(bool needed);
    void DrawHighlight(std::uint8_t* data, const QSize& size, int stride, const QPoint& centre);
    void DrawClick(std::uint8_t* data, const QSize& size, int stride, const QRect& area, double scale,
                   std::int64_t now) const;
    void DrawKeyStroke(std::uint8_t* data, const QSize& size, int stride, std::int64_t now);

    Korvel::NotNull<std::shared_ptr<ICaptureClock>> clock;
    CursorProvider cursorProvider;
    CaptureSettings settings;
    Provider provider;

    bool anyEffect = false;
    bool showCursor = false;
    bool highlightCursor = false;
    bool highlightClicks = false;
    std::int32_t keystrokeMode = 0;

    EffectShowKeysData captionStyle;
    int highlightDiameter = 0;
    std::vector<std::uint8_t> highlightImage;
    Colour leftColour{0, 0, 255, 255};
    Colour rightColour{255, 0, 0, 255};

    ScreenDetail::ClickRings rings;
    ScreenDetail::KeyCaptionCache captions;

    struct
    {
        bool reading = true;
        bool highlight = true;
        bool cursor = true;
        bool clicks = true;
        bool keystroke = true;
        bool frame = true;
    } logPending;

    std::unique_ptr<GlobalEventListener> listener;
};

// Remembers the last click (with the colour of its button at that moment) and the last key
// combination, written on the input thread and copied by the capture thread, both under the
// mutex. The listener keeps its own copies of the click colours: SetSettings hands it new ones
// under the same mutex, so no thread reads a colour while another rewrites it.
class VideoCaptureSourceWithCursor::Impl::GlobalEventListener : public Korvel::Util::GlobalEventListener
{
public:
    struct Click
    {
        QPoint position;
        std::int64_t time = 0;
        std::optional<Colour> colour;
    };

    GlobalEventListener(const std::shared_ptr<Korvel::Time::IClock>& clock, const Colour& left, const Colour& right)
        : Korvel::Util::GlobalEventListener(clock), m_leftColour(left), m_rightColour(right)
    {
        StartListening();
    }

    void SetClickColours(const Colour& left, const Colour& right)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_leftColour = left;
        m_rightColour = right;
    }

    ~GlobalEventListener() override { StopListening(); }

    void OnMousePressed(QMouseEvent* event, const TimePoint& time) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        switch (event->button())
        {
        case Qt::LeftButton:
            m_clickColour = m_leftColour;
            break;
        case Qt::RightButton:
            m_clickColour = m_rightColour;
            break;
        case Qt::MiddleButton:
            m_clickColour = kMiddleColour;
            break;
        default:
            m_clickColour.reset();
            break;
        }
        m_clickPosition = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
        m_clickTime = time.time_since_epoch().count();
        if (event->modifiers() != Qt::NoModifier)
        {
            m_keyData.sequence = QKeySequence(static_cast<int>(event->modifiers()));
            m_keyData.pressed = false;
            m_keyData.key = Qt::Key_unknown;
            m_keyData.keyTime = m_clickTime;
        }
    }

    void OnKeyPressed(QKeyEvent* event, const TimePoint& time) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_keyData.sequence = QKeySequence(event->key() | static_cast<int>(event->modifiers()));
        m_keyData.pressed = true;
        m_keyData.key = event->key();
        m_keyData.keyTime = time.time_since_epoch().count();
    }

    void OnKeyReleased(QKeyEvent* event, const TimePoint& time) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_keyData.pressed)
        {
            m_keyData.sequence = QKeySequence(event->key() | static_cast<int>(event->modifiers()));
            m_keyData.key = event->key();
        }
        m_keyData.pressed = false;
        m_keyData.keyTime = time.time_since_epoch().count();
    }

    Click CopyClick() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Click{m_clickPosition, m_clickTime, m_clickColour};
    }

    ScreenDetail::KeyStrokeData CopyKeyData() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keyData;
    }

private:
    Colour m_leftColour;
    Colour m_rightColour;
    QPoint m_clickPosition;
    std::int64_t m_clickTime = 0;
    std::optional<Colour> m_clickColour;
    ScreenDetail::KeyStrokeData m_keyData;
    mutable std::mutex m_mutex;
};

VideoCaptureSourceWithCursor::Impl::~Impl()
{
    listener.reset();
}

void VideoCaptureSourceWithCursor::Impl::ListenWhile(bool needed)
{
    if (!needed)
        listener.reset();
    else if (!listener)
        listener = std::make_unique<GlobalEventListener>(clock.get(), leftColour, rightColour);
    else
        listener->SetClickColours(leftColour, rightColour);
}

void VideoCaptureSourceWithCursor::Impl::DrawHighlight(std::uint8_t* data, const QSize& size, int stride,
                                                       const QPoint& centre)
{
    const int d = highlightDiameter;
    const int half = static_cast<int>(std::trunc(d * 0.5));
    const QRect dstRect(centre.x() - half, centre.y() - half, d, d);
    const QRect srcRect(0, 0, d, d);
    const bool log = Once(logPending.highlight);
    if (log)
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() BEFORE BLENDING CURSOR HIGHLIGHTING ...\n"
                 << "    dst: " << static_cast<const void*>(data) << ", " << size << "; dstRowStride: " << stride
                 << "; dstRect: " << dstRect << "\n"
                 << "    src: " << static_cast<const void*>(highlightImage.data()) << ", " << QSize(d, d)
                 << "; srcRowStride: " << d * 4 << "; srcRect: " << srcRect;
    Korvel::Util::BlitImage<4>(Korvel::Util::BlendBGRAPremult(), data, size, stride, dstRect, highlightImage.data(),
                               QSize(d, d), d * 4, srcRect);
    if (log)
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() AFTER BLENDING CURSOR HIGHLIGHTING";
}

void VideoCaptureSourceWithCursor::Impl::DrawClick(std::uint8_t* data, const QSize& size, int stride,
                                                   const QRect& area, double scale, std::int64_t now) const
{
    const GlobalEventListener::Click click = listener->CopyClick();
    const std::int64_t start = clock->GetStartTime().time_since_epoch().count();
    if (click.time <= start || click.time == 0 || !click.colour || start == 0)
        return;
    const std::vector<QPoint>* ring = rings.RingAfter(now - click.time);
    if (!ring)
        return;
    const QPoint centre(qRound((click.position.x() - area.left()) * scale),
                        qRound((click.position.y() - area.top()) * scale));
    for (const QPoint& offset : *ring)
    {
        const int x = centre.x() + offset.x();
        const int y = centre.y() + offset.y();
        if (x < 0 || y < 0 || x >= size.width() || y >= size.height())
            continue;
        std::uint8_t* pixel = data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
        pixel[0] = (*click.colour)[0];
        pixel[1] = (*click.colour)[1];
        pixel[2] = (*click.colour)[2];
    }
}

void VideoCaptureSourceWithCursor::Impl::DrawKeyStroke(std::uint8_t* data, const QSize& size, int stride,
                                                       std::int64_t now)
{
    const ScreenDetail::KeyStrokeData key = listener->CopyKeyData();
    if ((keystrokeMode == 2 && !key.IsHotKey()) || key.keyTime == 0)
        return;
    const std::int64_t elapsed = now - key.keyTime;
    if (!key.pressed && (captionStyle.visibleTime + captionStyle.fadeOutTime) * 1000 < elapsed)
        return;
    const double opacity = ScreenDetail::CaptionOpacity(captionStyle, elapsed);
    const int fade = static_cast<int>(std::trunc(static_cast<float>(opacity) * 256.0f));
    if (fade <= 0)
        return;
    const QImage& image = captions.Get(key.sequence, captionStyle);
    const QRect dstRect((size.width() - image.width()) / 2, size.height() - image.height() - 20, image.width(),
                        image.height());
    const bool log = Once(logPending.keystroke);
    if (log)
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() BEFORE BLENDING KEYSTROKE ...\n"
                 << "    dst: " << static_cast<const void*>(data) << ", " << size << "; dstRowStride: " << stride
                 << "; dstRect: " << dstRect << "\n"
                 << "    src: " << static_cast<const void*>(image.constBits()) << ", " << image.size()
                 << "; srcRowStride: " << image.bytesPerLine() << "; srcRect: " << image.rect();
    Korvel::Util::BlitImage<4>(Korvel::Util::BlendBGRAPremultFade(fade), data, size, stride, dstRect, image.constBits(),
                               image.size(), image.bytesPerLine(), image.rect());
    if (log)
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() AFTER BLENDING KEYSTROKE";
}

VideoCaptureSourceWithCursor::VideoCaptureSourceWithCursor(const boost::intrusive_ptr<IVideoCaptureSource>& inner,
                                                           const std::shared_ptr<ICaptureClock>& clock)
    : VideoSourceDecorator(inner), m_impl(new Impl(clock))
{
}

VideoCaptureSourceWithCursor::~VideoCaptureSourceWithCursor() = default;

void VideoCaptureSourceWithCursor::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    Impl& impl = *m_impl;
    impl.settings = settings;
    impl.provider = provider;
    Inner()->SetSettings(impl.settings, impl.provider);
    const double scale = Inner()->GetScaleFactor();

    impl.rings.Build(scale);
    impl.cursorProvider.SetScaleFactor(scale);

    const EffectsSettings& effects = impl.settings.effects;
    impl.highlightDiameter = std::max(0, static_cast<int>(std::trunc(scale * effects.cursorHighlightSize)));
    impl.highlightImage.assign(static_cast<std::size_t>(impl.highlightDiameter) * impl.highlightDiameter * 4, 0);
    if (impl.highlightDiameter > 0)
    {
        const Colour colour = ToColour(effects.cursorHighlightColor);
        Korvel::Util::ImageGenerator::FillCircleWithAlphaGradientCubic(impl.highlightImage.data(), impl.highlightDiameter,
                                                                       impl.highlightDiameter, colour.data());
    }
    impl.leftColour = ToColour(effects.leftClicksHighlightColor);
    impl.rightColour = ToColour(effects.rightClicksHighlightColor);

    impl.ListenWhile(effects.highlightClicks || effects.keystrokes != 0);
}

void VideoCaptureSourceWithCursor::StartCapture()
{
    Impl& impl = *m_impl;
    const EffectsSettings& effects = impl.settings.effects;
    impl.showCursor = effects.showCursor;
    impl.highlightCursor = effects.highlightCursor;
    impl.highlightClicks = effects.highlightClicks;
    impl.anyEffect = impl.showCursor || impl.highlightCursor || impl.highlightClicks;
    impl.keystrokeMode = effects.keystrokes;
    VLOG(30) << "VideoCaptureSourceWithCursor::StartCapture() ...\n"
             << "    SHOW CURSOR: " << impl.showCursor << "    HIGHLIGHT CURSOR: " << impl.highlightCursor
             << "    HIGHLIGHT CLICKS: " << impl.highlightClicks << "    CLICK SOUNDS: " << effects.useClickSounds
             << "    RECORD KEYSTROKES: " << impl.keystrokeMode;
    Inner()->StartCapture();
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCaptureSourceWithCursor::Read()
{
    Impl& impl = *m_impl;
    const bool logReading = Once(impl.logPending.reading);
    if (logReading)
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() BEFORE READING";
    if (!Inner()->IsCapturing())
    {
        if (logReading)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() NOT IS CAPTURING";
        return nullptr;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Inner()->Read();
    if (!frame)
    {
        if (logReading)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() CAPTURE SOURCE RETURNS NULL";
        return nullptr;
    }

    const std::int64_t now = impl.clock->Now().time_since_epoch().count();
    const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
    const auto plane = frame->GetPlane(0);
    std::uint8_t* data = plane.GetData();
    const int stride = plane.GetStride();
    const QSize size(static_cast<int>(info.width), static_cast<int>(info.height));

    QRect area;
    QPoint cursor;
    double scale = 1.0;
    if (impl.anyEffect)
    {
        area = Inner()->GetCapturingRect();
        cursor = impl.cursorProvider.GetCursorPosition();
        const double areaWidth = std::max(1, area.right() - area.left() + 1);
        const double areaHeight = std::max(1, area.bottom() - area.top() + 1);
        scale = std::max(size.height() / areaHeight, size.width() / areaWidth);
    }
    if (impl.highlightCursor && impl.highlightDiameter > 0)
    {
        impl.DrawHighlight(data, size, stride,
                           QPoint(qRound((cursor.x() - area.left()) * scale), qRound((cursor.y() - area.top()) * scale)));
    }
    if (impl.showCursor)
    {
        const bool log = Once(impl.logPending.cursor);
        if (log)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() BEFORE DRAWING CURSOR";
        impl.cursorProvider.DrawCursor(frame, area, cursor);
        if (log)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() AFTER DRAWING CURSOR";
    }
    if (impl.highlightClicks && impl.listener)
    {
        const bool log = Once(impl.logPending.clicks);
        if (log)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() BEFORE HIGHLIGHTING CLICKS";
        impl.DrawClick(data, size, stride, area, scale, now);
        if (log)
            VLOG(30) << "VideoCaptureSourceWithCursor::Read() AFTER HIGHLIGHTING CLICKS";
    }
    if (impl.keystrokeMode != 0 && impl.listener)
        impl.DrawKeyStroke(data, size, stride, now);
    if (Once(impl.logPending.frame))
        VLOG(30) << "VideoCaptureSourceWithCursor::Read() ...\n"
                 << "    VIDEO DATA: " << static_cast<const void*>(frame.get());
    return frame;
}

QColor VideoCaptureSourceWithCursor::GetEffectShowKeysTextColor() const
{
    return m_impl->captionStyle.textColor;
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysTextColor(const QColor& color)
{
    m_impl->captionStyle.textColor = color;
}

QFont VideoCaptureSourceWithCursor::GetEffectShowKeysFont() const
{
    return m_impl->captionStyle.font;
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysFont(const QFont& font)
{
    m_impl->captionStyle.font = font;
}

bool VideoCaptureSourceWithCursor::GetEffectShowKeysAsNative() const
{
    return m_impl->captionStyle.nativeKeyNames;
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysAsNative(bool native)
{
    m_impl->captionStyle.nativeKeyNames = native;
}

int VideoCaptureSourceWithCursor::GetEffectShowKeysVisibleTime() const
{
    return static_cast<int>(m_impl->captionStyle.visibleTime);
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysVisibleTime(int visibleTime)
{
    m_impl->captionStyle.visibleTime = visibleTime;
}

int VideoCaptureSourceWithCursor::GetEffectShowKeysFadeOutTime() const
{
    return static_cast<int>(m_impl->captionStyle.fadeOutTime);
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysFadeOutTime(int fadeOutTime)
{
    m_impl->captionStyle.fadeOutTime = fadeOutTime;
}

void VideoCaptureSourceWithCursor::SetEffectShowKeysTiming(int visibleTime, int fadeOutTime)
{
    m_impl->captionStyle.visibleTime = visibleTime;
    m_impl->captionStyle.fadeOutTime = fadeOutTime;
}

bool VideoCaptureSourceWithCursor::IsListening() const
{
    return m_impl->listener != nullptr;
}
}
