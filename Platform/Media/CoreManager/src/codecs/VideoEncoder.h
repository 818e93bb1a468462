#pragma once

#include "EncoderBase.h"
#include "FrameGrid.h"
#include "VideoEncoderSettings.h"
#include "video/ConversionReadAhead.h"
#include "video/ImageScaler.h"
#include "video/PaletteQuantizer.h"

#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <memory>
#include <optional>

namespace Korvel::Core::Details
{
class WarmMemoryReserve;

// An FFmpeg video encoder over a stream of frames. Every frame is converted (and scaled when its
// size differs) to the encoder's format, screen pictures of the encoder's size with libyuv, the
// rest with libswscale: YUV420P for libx264 and libvpx, full-range YUV420P for mjpeg, PAL8 with a
// palette of each picture's own colours for gif (PaletteQuantizer); frames
// already in that format and size go to the codec as they are. Conversion runs on a thread of its
// own a picture or two ahead of the codec (ConversionReadAhead); a multithreaded libx264 encoding
// live frames (ENCODE_OPTION_LIVE) uses the threads the picture rate needs (ConfigureX264Threads). The stream and the pictures carry
// colour tags matching the conversion.
// Time stamps are put on the frame grid of the frame rate and strictly increase (a frame that
// would land on an earlier or the same grid point takes the next one).
class VideoEncoder final : public EncoderBase
{
public:
    // Opens the codec at once; failures throw CodecFactoryException (code 10, codec id).
    VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& description,
                 const AVCodec* codec, bool multithreading);
    ~VideoEncoder() override;

private:
    void FeedEncoder() override;
    void OnTerminate() override;
    void AllocatePicture(AVFrame& picture) const;
    void PreparePictures();
    // On the conversion thread.
    void Convert(const boost::intrusive_ptr<Proc::IDataVideo>& frame, Proc::SafeFrame& picture);
    void ConvertToPalette(const ImageRef& source, const ImageRef& destination);

    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    ImageScaler m_scaler;
    PaletteQuantizer m_quantizer;
    Proc::SafeFrame m_truecolour; // BGRA picture a palette picture is made from
    std::optional<FrameGrid> m_grid; // in the time base of the opened codec
    std::int64_t m_picturesLeftOut = 0;
    // A live encoder's memory for its first frames, written while it opens and let go a part
    // before each of its first pictures.
    std::unique_ptr<WarmMemoryReserve> m_reserve;
    std::size_t m_reserveStep = 0;
    int m_reserveStepsTaken = 0;
    // Last member: its thread uses the members above and ends before they go.
    std::unique_ptr<ConversionReadAhead> m_conversion;
};
}
