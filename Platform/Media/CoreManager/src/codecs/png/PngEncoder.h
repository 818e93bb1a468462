#pragma once

// The codec factory's png encoder: each frame of the input stream becomes one packet holding a
// whole PNG file (PngWriter.h), written with zlib rather than FFmpeg's png encoder, which offers
// neither run-length deflating nor threads. Frames in RGB24, RGBA and GRAY8 are written as they
// are, the other byte orders of 8-bit RGB (BGRA, ARGB, BGR24, BGR0 ...) row by row in the file's
// order, so that a picture keeps its alpha exactly when its format has one; any other format,
// and a frame of another size than the encoder's, is converted first (libswscale) to RGBA when
// it has alpha, else to RGB24. Time stamps lie on the frame grid, as those of the video encoders.
// With multithreading the rows of a large picture are deflated on several threads (PngBands).

#include "codecs/EncoderStream.h"
#include "codecs/FrameGrid.h"
#include "video/ImageScaler.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Korvel::Core::Details
{
class PngEncoder final : public EncoderStream
{
public:
    // Reads the description as the video encoders do (size and rate from it, else from the
    // input's format); its encoder options may be TAG_DPI ("dpi", the pHYs chunk), "dpm" (dots
    // per metre) and "compression_level" (zlib's 0 to 9, 1 unless given). Other options, bad
    // values and a missing input format throw CodecFactoryException (code 10, codec id "png").
    PngEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& description,
               bool multithreading);

    // The next frame's file; null once the input ended or after Terminate(). A failure to
    // encode throws ProcException (TRANSCODING_ERROR_ENCODER_FAILURE, codec id).
    boost::intrusive_ptr<Proc::IDataPacket> Read() override;

private:
    boost::intrusive_ptr<Proc::IDataPacket> Encode(const Proc::IDataVideo& frame, std::int64_t pts);

    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    int m_level = 1;
    std::optional<std::uint32_t> m_pixelsPerMetre;
    bool m_multithreading;
    std::optional<FrameGrid> m_grid;
    ImageScaler m_scaler;
    Proc::SafeFrame m_converted; // a frame converted for the file, reused while its format fits
    bool m_ended = false;
};
}
