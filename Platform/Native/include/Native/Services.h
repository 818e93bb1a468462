#pragma once

// The process-wide registry of the platform services. Production uses the X11 backends,
// created on first use; tests install fakes before the code under test runs and Reset()
// afterwards.

#include <functional>
#include <memory>

namespace Native
{
class IScreens;
class IFrameGrabber;
class ICursorSource;
class IPointer;
class IWindowList;
class IInputSources;
class IWindowComposer;
class ICaptureExclusion;

class Services
{
public:
    static std::shared_ptr<IScreens> Screens();
    static std::shared_ptr<IPointer> Pointer();
    static std::shared_ptr<ICursorSource> CursorSource();
    static std::shared_ptr<IWindowList> WindowList();
    static std::shared_ptr<IInputSources> InputSources();
    static std::shared_ptr<IWindowComposer> WindowComposer();
    static std::shared_ptr<ICaptureExclusion> CaptureExclusion();
    static std::unique_ptr<IFrameGrabber> CreateFrameGrabber();

    static void SetScreens(std::shared_ptr<IScreens> screens);
    static void SetPointer(std::shared_ptr<IPointer> pointer);
    static void SetCursorSource(std::shared_ptr<ICursorSource> source);
    static void SetWindowList(std::shared_ptr<IWindowList> list);
    static void SetInputSources(std::shared_ptr<IInputSources> sources);
    static void SetWindowComposer(std::shared_ptr<IWindowComposer> composer);
    static void SetCaptureExclusion(std::shared_ptr<ICaptureExclusion> exclusion);
    static void SetFrameGrabberFactory(std::function<std::unique_ptr<IFrameGrabber>()> factory);

    // Drops every installed service; the next call creates the production ones again.
    static void Reset();
};
}
