#pragma once

#include <QImage>
#include <QRect>

namespace Korvel::Rv
{
// Takes stills of desktop rectangles (native global coordinates).
class IScreenshotTaker
{
public:
    virtual ~IScreenshotTaker() = default;
    // Never null; a failure gives an opaque black image.
    virtual QImage TakeScreenshot(const QRect& rect) const = 0;
    // Whether the program's own windows are left out of the stills.
    virtual bool CanTakeScreenshotWithoutAppWindows() const = 0;
};

// Where a still that was taken went.
enum ScreenshotSavingPlace
{
    ScreenshotSavingPlaceFile = 0,
    ScreenshotSavingPlaceClipboard = 1,
};

// How a still the user asked for ended; the modules' wrappers tell their observers.
class IScreenshotTakerObserver
{
public:
    virtual ~IScreenshotTakerObserver() = default;
    virtual void OnScreenshotTakeSuccess(ScreenshotSavingPlace place) = 0;
    virtual void OnScreenshotTakeCanceled() = 0;
    virtual void OnScreenshotTakeError() = 0;
};
}
