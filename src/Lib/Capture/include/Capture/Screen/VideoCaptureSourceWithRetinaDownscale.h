#pragma once

#include "Capture/Screen/VideoSourceDecorator.h"

#include "Korvel/Proc/IOneInputEffectVideo.h"

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// Scales frames of high-density displays down to one pixel per point of the capture area.
// Frames that are not wider than the area pass through untouched. Without a resizer every
// frame and format passes through; the scale factor reads 1.0 either way.
class VideoCaptureSourceWithRetinaDownscale : public VideoSourceDecorator
{
public:
    // Takes the resizer effect of the media core; logs and goes on without one when the core
    // cannot make it.
    explicit VideoCaptureSourceWithRetinaDownscale(const boost::intrusive_ptr<IVideoCaptureSource>& inner);
    // With the given resizer (may be null).
    VideoCaptureSourceWithRetinaDownscale(const boost::intrusive_ptr<IVideoCaptureSource>& inner,
                                          boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> resizer);

    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    double GetScaleFactor() const override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override;

private:
    boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> m_resizer;
};
}
