/*
 * Picks the window class that shows the video, OpenGL or QPainter, and wraps the new window in the
 * holder the caller owns. AUTO is resolved first, so the log names the actual choice; a value that
 * is no known implementation is logged as "Unknown" and gets the QPainter window.
 */
#include "Korvel/Rv/Module/Editing/UI/VideoRendererFactory.h"

#include "VideoPlaybackOpenglWindow.h"
#include "VideoPlaybackQPainterWindow.h"
#include "VideoPlaybackWindowImpl.h"

#include <Korvel/Ogl/OglManager.h>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
const char* ImplName(VideoRendererFactory::VideoRendererImpl impl)
{
    switch (impl)
    {
    case VideoRendererFactory::OGL_QT:
        return "VideoRendererImpl::OGL_QT";
    case VideoRendererFactory::QPAINTER:
        return "VideoRendererImpl::QPAINTER";
    default:
        return "Unknown";
    }
}
}

std::unique_ptr<IVideoPlaybackWindow> VideoRendererFactory::CreateVideoPlaybackWindow(QWidget* parent,
                                                                                      VideoRendererImpl impl)
{
    if (impl == AUTO)
    {
        const auto& ogl = Korvel::Ogl::OglManager::GetInstance();
        // The version is asked for only once the manager is initialized; version 2 still gives
        // QPAINTER, 3 gives OGL_QT.
        impl = ogl.IsInitialized() && ogl.GetOglVersion() > 2 ? OGL_QT : QPAINTER;
    }
    VLOG(30) << __PRETTY_FUNCTION__ << ": Using impl = " << ImplName(impl);
    if (impl == OGL_QT)
        return std::make_unique<VideoPlaybackWindowImpl<VideoPlaybackOpenglWindow>>(
            new VideoPlaybackOpenglWindow(parent));
    return std::make_unique<VideoPlaybackWindowImpl<VideoPlaybackQPainterWindow>>(
        new VideoPlaybackQPainterWindow(parent));
}
}
