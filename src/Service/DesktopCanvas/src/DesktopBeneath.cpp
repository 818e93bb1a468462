/*
 * Composes a still without the program's own windows, and grabs the screen if no composer is
 * available or it returns nothing.
 */
#include "DesktopBeneath.h"

#include "Common/PlatformHelpers.h"
#include "Native/FrameGrabber.h"
#include "Native/Services.h"
#include "Native/WindowComposer.h"
#include "Native/WindowList.h"

namespace Korvel::Rv::Service::DesktopCanvas
{
QImage DesktopBeneath(const QRect& globalRect)
{
    boost::intrusive_ptr<CGImage> still;
    std::shared_ptr<Native::IWindowComposer> composer = Native::Services::WindowComposer();
    if (composer && composer->IsAvailable())
    {
        // Refreshed first, so that Compose() gets the program's windows as they are now.
        Native::OwnWindows::Instance().Refresh();
        still = composer->Compose(globalRect, Native::OwnWindows::Instance());
    }
    if (!still)
        still = Native::GrabStill(globalRect);
    return still ? CreateQImageFromCGImage(still) : QImage();
}
}
