#pragma once

#include "Korvel/Rv/Module/Editing/UI/IVideoPlaybackWindow.h"

#include <memory>

class QWidget;

namespace Korvel::Rv::Module::Editing::UI
{
// Makes the video output window of a player.
class VideoRendererFactory
{
public:
    enum VideoRendererImpl : int
    {
        AUTO = 0,     // the OpenGL window with OpenGL 3 or later, else the software window
        OGL_QT = 1,   // the OpenGL window
        QPAINTER = 2, // the software window
    };

    VideoRendererFactory() = default;
    ~VideoRendererFactory() = default;

    // The window is created against `parent`, which must not be null. Any value other than
    // OGL_QT (after the AUTO choice) gives the software window.
    std::unique_ptr<IVideoPlaybackWindow> CreateVideoPlaybackWindow(QWidget* parent, VideoRendererImpl impl);
};
}
