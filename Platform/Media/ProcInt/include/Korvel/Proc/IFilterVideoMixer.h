#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IFilterVideo.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>

namespace Korvel::Proc
{
// Draws overlays onto the frames of a main stream. The output keeps the main stream's size and
// time stamps; overlays are clipped to the frame. Overlay streams are read ahead into a one-slot
// "latest frame" buffer, so a slow overlay never stalls the main stream by more than one of its
// frames.
class IFilterVideoMixer : public virtual IFilterVideo
{
public:
    // Opacity of an overlay for a main frame time (µs) and two further arguments; 255 = opaque.
    using StreamOpacity = std::function<int(std::int64_t time, int, int)>;
    using FrameOpacity = std::function<int(std::int64_t time, int)>;

    // 0: the main stream is the background.
    virtual void SetBackgroundMode(int mode) = 0;
    // A moving overlay drawn with its top-left corner at (x, y).
    virtual void AddOverlayStream(boost::intrusive_ptr<IStreamVideo> overlay, int x, int y, StreamOpacity opacity) = 0;
    // A still overlay drawn on every frame with its top-left corner at (x, y).
    virtual void AddOverlayFrame(boost::intrusive_ptr<IDataVideo> overlay, int x, int y, FrameOpacity opacity) = 0;
};
}
