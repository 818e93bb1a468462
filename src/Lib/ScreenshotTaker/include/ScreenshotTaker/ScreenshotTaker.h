#pragma once

#include "ScreenshotTaker/IScreenshotTaker.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv
{
// The system grabber. Where the X server can compose windows it composes the desktop without
// this program's windows; otherwise it grabs the screen as shown and says so through
// CanTakeScreenshotWithoutAppWindows(). GUI thread.
class ScreenshotTaker : public IScreenshotTaker
{
public:
    ScreenshotTaker();
    ~ScreenshotTaker() override;

    QImage TakeScreenshot(const QRect& rect) const override;
    bool CanTakeScreenshotWithoutAppWindows() const override;
    // The rectangle as the screen shows it, this program's windows included (with a compositing
    // manager: as it composed them). One read of the screen, no composing: cheap for a few pixels.
    QImage TakeScreenAsShown(const QRect& rect) const;

    // The black replacement image: `rect`'s size, or the primary screen's when `rect` is empty.
    static QImage CreateEmptyImage(const QRect& rect);

private:
    QImage Take(const QRect& rect, bool leaveOwnWindowsOut) const;
    QImage TryToTakeScreenshot(const QRect& rect, bool leaveOwnWindowsOut) const;

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
