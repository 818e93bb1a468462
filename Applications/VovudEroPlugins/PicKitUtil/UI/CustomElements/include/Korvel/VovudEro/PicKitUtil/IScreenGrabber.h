#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <utility>

namespace Korvel::Gui
{
// Where the pipette reads the screen: the host hands in the screenshot taker it has. Rectangles
// are in native global coordinates. GUI thread.
class IScreenGrabber
{
public:
    virtual ~IScreenGrabber() = default;
    // A still of `rect` that leaves this program's windows out when the grabber can (see below).
    virtual QImage TakeScreenshot(const QRect& rect) const = 0;
    // `rect` as the screen shows it, this program's windows included; cheap for a few pixels.
    virtual QImage TakeScreenAsShown(const QRect& rect) const = 0;
    // Whether TakeScreenshot leaves this program's windows out.
    virtual bool CanTakeScreenshotWithoutAppWindows() const = 0;
};

// The grabber over a host's screenshot taker that offers the same three calls.
template <class Taker>
class ScreenGrabberOver : public IScreenGrabber
{
public:
    explicit ScreenGrabberOver(std::shared_ptr<const Taker> taker) : m_taker(std::move(taker)) {}

    QImage TakeScreenshot(const QRect& rect) const override { return m_taker->TakeScreenshot(rect); }
    QImage TakeScreenAsShown(const QRect& rect) const override { return m_taker->TakeScreenAsShown(rect); }
    bool CanTakeScreenshotWithoutAppWindows() const override { return m_taker->CanTakeScreenshotWithoutAppWindows(); }

private:
    std::shared_ptr<const Taker> m_taker;
};
}
