#pragma once

#include "Capture/ICaptureSource.h"
#include "Korvel/Proc/IStreamAudio.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <QRect>
#include <QSize>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// Lays the web-camera picture over the main picture.
class PipHelper
{
public:
    // The camera rectangle inside `frame`: the camera picture scaled so that its smaller side is
    // `scale` of the frame's smaller side, placed at `position` with an even origin.
    static QRect CalculatePipRect(const QSize& frame, const QSize& pip, double scale, PIPPosition position);

    // The main stream with the camera stream scaled into that rectangle, fully opaque. A scale
    // below 0.01 is taken as 0.2.
    static boost::intrusive_ptr<Korvel::Proc::IStreamVideo> CreateMixedStream(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& main,
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& pip, double scale, PIPPosition position);
};

// Combines two audio inputs into one track at equal level.
class AudioHelper
{
public:
    // One mixer source holding `first`, then `second`; it starts and stops them.
    static boost::intrusive_ptr<IAudioCaptureSource> CreateMixedStream(
        const boost::intrusive_ptr<IAudioCaptureSource>& first, const boost::intrusive_ptr<IAudioCaptureSource>& second);
    // The framework's audio mixer over two plain streams.
    static boost::intrusive_ptr<Korvel::Proc::IStreamAudio> CreateMixedStream(
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& first,
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& second);
};
}
