/*
 * Answers two questions about the attached screens: which scale factor suits a capture area, and
 * which screens can be grabbed at all. Both walk the native screen list afresh on each call and
 * keep no state, so a changed screen setup is picked up by the next call.
 */
#include "DisplayProbe.h"

#include "Native/FrameGrabber.h"
#include "Native/Screens.h"
#include "Native/Services.h"

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::ScreenDetail
{
namespace
{
// Without a screens service the list is empty, so the callers' loops simply do not run.
std::vector<Native::ScreenInfo> ListScreens()
{
    const std::shared_ptr<Native::IScreens> screens = Native::Services::Screens();
    return screens ? screens->List() : std::vector<Native::ScreenInfo>();
}
}

double GetMinScaleFactor(const QRect& area)
{
    // Marks that no touching screen has been found yet.
    double result = -1.0;
    for (const Native::ScreenInfo& screen : ListScreens())
    {
        const QRect& bounds = screen.geometry;
        const double factor = screen.backingScale;
        // Logged before the intersection test, so screens that are then skipped still show up in
        // the log.
        VLOG(30) << "CGFloat Korvel::Rv::(anonymous namespace)::GetMinScaleFactor(const QRect &)" << ": "
                 << "Screen: DisplayID=" << screen.displayId << ", Bounds=(" << bounds.left() << "," << bounds.top()
                 << " " << bounds.width() << "x" << bounds.height() << "), ScaleFactor=" << factor;
        if (!bounds.intersects(area))
            continue;
        // The first touching screen replaces the marker; with factors 2.0 and then 1.0 the result
        // is 1.0.
        result = result < 1.0 ? factor : std::min(result, factor);
    }
    return std::max(1.0, result);
}

void LogProbingCaptureOnAvailableDisplays()
{
    constexpr const char* signature = "void Korvel::Rv::(anonymous namespace)::LogProbingCaptureOnAvailableDisplays()";
    LOG(INFO) << signature << ": " << "Trying to make screenshots of each available display";
    for (const Native::ScreenInfo& screen : ListScreens())
    {
        const std::string name = screen.name.isEmpty() ? std::string("EMPTY") : screen.name.toStdString();
        const QRect& bounds = screen.geometry;
        LOG(INFO) << signature << ": " << "Making screenshot of: " << name << " ID: " << screen.displayId
                  << " Area: (" << bounds.x() << ", " << bounds.y() << ", " << bounds.width() << ", "
                  << bounds.height() << ")";
        const QRect probe(std::max(0, bounds.x()), std::max(0, bounds.y()), bounds.width(), bounds.height());
        // Only success or failure matters here; the picture itself is not looked at.
        const bool grabbed = Native::GrabStill(probe) != nullptr;
        LOG(INFO) << signature << ": " << (grabbed ? " Successful" : " Failed");
    }
}
}
