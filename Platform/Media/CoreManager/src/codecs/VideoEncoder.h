#pragma once

#include "EncoderBase.h"
#include "VideoEncoderSettings.h"
#include "video/ImageScaler.h"

#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SafeFFmpeg.h>

namespace Korvel::Core::Details
{
// An FFmpeg video encoder over a stream of frames. Every frame is converted (and scaled when its
// size differs) to the encoder's format, screen pictures of the encoder's size with libyuv, the
// rest with libswscale: YUV420P for libx264 and libvpx, full-range
// YUV420P for mjpeg. Time stamps are put on the frame grid of the frame rate and strictly
// increase (a frame that would land on an earlier or the same grid point takes the next one).
class VideoEncoder final : public EncoderBase
{
public:
    // Opens the codec at once; failures throw CodecFactoryException (code 10, codec id).
    VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& description,
                 const AVCodec* codec, bool multithreading);

private:
    void FeedEncoder() override;
    std::int64_t NextPts(std::int64_t timeStamp);
    AVFrame* ReusablePicture(const AVCodecContext& context);

    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    ImageScaler m_scaler;
    Proc::SafeFrame m_picture;
    std::int64_t m_lastPts = 0;
    bool m_anyFrame = false;
};
}
