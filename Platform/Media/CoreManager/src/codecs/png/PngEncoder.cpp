/*
 * Pulls frames from a video stream, gives them a place on the frame grid and returns the accepted
 * ones as packets, each a complete PNG file. The constructor fixes size, level, density and grid
 * once and declares the output format; Read then fetches frames until the grid takes one, and
 * Encode turns it into a packet. DirectLayout decides whether a frame's own rows go to EncodePng
 * or the scaler first fills m_converted. ColourOf builds on the same table, so the declared format
 * and the written colour follow one rule.
 */
#include "PngEncoder.h"

#include "PngWriter.h"
#include "codecs/CodecErrors.h"
#include "codecs/VideoEncoderSettings.h"

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFTables.h>

#include <climits>
#include <stdexcept>
#include <thread>

namespace Korvel::Core::Details
{
namespace
{
const std::string CODEC_ID = Conf::IFormatCodecVideo::CODEC_ID_PNG;
const std::string OPTION_DOTS_PER_METRE = "dpm";
const std::string OPTION_LEVEL = "compression_level";

struct Layout
{
    PngColour colour;
    PngSourceOrder order;
};

// The file's colour and the rows' order of a frame format written as it is.
std::optional<Layout> DirectLayout(PixFmt format)
{
    switch (format)
    {
    case PIX_FMT_GRAY8:
        return Layout{PngColour::Grey, PngSourceOrder::Same};
    case PIX_FMT_RGB24:
        return Layout{PngColour::Rgb, PngSourceOrder::Same};
    case PIX_FMT_BGR24:
        return Layout{PngColour::Rgb, PngSourceOrder::Bgr};
    case PIX_FMT_0RGB:
        return Layout{PngColour::Rgb, PngSourceOrder::Xrgb};
    case PIX_FMT_RGB0:
        return Layout{PngColour::Rgb, PngSourceOrder::Rgbx};
    case PIX_FMT_BGR0:
        return Layout{PngColour::Rgb, PngSourceOrder::Bgrx};
    case PIX_FMT_0BGR:
        return Layout{PngColour::Rgb, PngSourceOrder::Xbgr};
    case PIX_FMT_RGBA:
        return Layout{PngColour::Rgba, PngSourceOrder::Same};
    case PIX_FMT_BGRA:
        return Layout{PngColour::Rgba, PngSourceOrder::Bgra};
    case PIX_FMT_ARGB:
        return Layout{PngColour::Rgba, PngSourceOrder::Argb};
    case PIX_FMT_ABGR:
        return Layout{PngColour::Rgba, PngSourceOrder::Abgr};
    default:
        // No layout means that the rows cannot be written from this format; Encode then converts
        // the frame.
        return std::nullopt;
    }
}

// The file's colour of a frame format: its own, or that of the conversion.
PngColour ColourOf(PixFmt format)
{
    if (const auto direct = DirectLayout(format))
        return direct->colour;
    // A format without a description gets RGBA, so that alpha it may have is not lost; one known
    // to have no alpha gets RGB.
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(format);
    return !description || description->HasAlpha() ? PngColour::Rgba : PngColour::Rgb;
}

PixFmt PixelFormatOf(PngColour colour)
{
    switch (colour)
    {
    case PngColour::Grey:
        return PIX_FMT_GRAY8;
    case PngColour::Rgb:
        return PIX_FMT_RGB24;
    case PngColour::Rgba:
        break;
    }
    return PIX_FMT_RGBA;
}

// Accepts a whole number from 0 to `maximum` and nothing after it: for "12x" stoll returns 12 but
// uses two of the three characters, so the value is refused. What stoll throws for text or an
// overflow is swallowed, so that every bad value ends in the same codec error below.
std::uint32_t ReadCount(const std::string& key, const std::string& value, std::uint32_t maximum)
{
    try
    {
        std::size_t used = 0;
        const long long number = std::stoll(value, &used);
        if (used == value.size() && number >= 0 && static_cast<unsigned long long>(number) <= maximum)
            return static_cast<std::uint32_t>(number);
    }
    catch (const std::exception&)
    {
    }
    ThrowCodecUnavailable(CODEC_ID, "Bad value '" + value + "' of the png option " + key);
}

[[noreturn]] void FailEncoding(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException("Can't encode the png picture: " + text)
                                            << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_ENCODER_FAILURE)
                                            << Proc::TagCodecID(CODEC_ID)),
                           BOOST_CURRENT_LOCATION);
}
}

// The base class is initialised before m_video, so `input` is passed on before it is moved from.
PngEncoder::PngEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& description,
                       bool multithreading)
    : EncoderStream(input, MEDIA_TYPE_VIDEO, CODEC_ID, description), m_video(std::move(input)),
      m_multithreading(multithreading)
{
    const auto inputFormat = m_video ? m_video->GetFormatCodec() : nullptr;
    if (!inputFormat)
        ThrowCodecUnavailable(CODEC_ID, "The video stream has no format description");
    const VideoEncoderSettings settings = ReadVideoEncoderSettings(description, *inputFormat);
    m_width = settings.width;
    m_height = settings.height;
    std::string unknown;
    // "dpi" and "dpm" set the same field, so the one that comes later in otherOptions wins, and a
    // 0 clears it, which leaves out the pHYs chunk. Unknown keys are gathered, so that one error
    // names them all.
    for (const auto& [key, value] : settings.otherOptions)
    {
        if (key == Conf::IFormatCodecVideo::TAG_DPI)
        {
            const std::uint32_t dpi = ReadCount(key, value, 0x10000);
            m_pixelsPerMetre = dpi > 0 ? std::optional<std::uint32_t>(PngPixelsPerMetre(dpi)) : std::nullopt;
        }
        else if (key == OPTION_DOTS_PER_METRE)
        {
            const std::uint32_t dpm = ReadCount(key, value, 0x10000);
            m_pixelsPerMetre = dpm > 0 ? std::optional<std::uint32_t>(dpm) : std::nullopt;
        }
        else if (key == OPTION_LEVEL)
            m_level = static_cast<int>(ReadCount(key, value, 9));
        else
            unknown += (unknown.empty() ? "" : ", ") + key;
    }
    if (!unknown.empty())
        ThrowCodecUnavailable(CODEC_ID, "The encoder png does not know the options " + unknown);
    // The grid counts in frames: a rate of 25/1 gives a time base of 1/25.
    m_grid.emplace(av_inv_q(settings.frameRate));

    auto output = inputFormat->Clone();
    output->SetCodecId(CODEC_ID);
    output->InitByPixelAspect(m_width, m_height, static_cast<std::uint32_t>(settings.sampleAspect.num),
                              static_cast<std::uint32_t>(settings.sampleAspect.den));
    output->SetFrameRate(settings.frameRate.num, settings.frameRate.den);
    // Declares the format of the pixels in the file, not that of the input: BGRA input is declared
    // as RGBA, BGR24 as RGB24.
    output->SetPixelFormat(PixelFormatOf(ColourOf(inputFormat->GetPixelFormat())));
    (*output)[Conf::IFormatCodec::TAG_GLOBAL_HEADER] = settings.globalHeader;
    // RGB and grey pictures carry no colour matrix.
    Proc::SetColourTags(*output, AVCOL_RANGE_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED, AVCOL_PRI_UNSPECIFIED,
                        AVCOL_TRC_UNSPECIFIED);
    output->SetPrivateData({});
    SetOutput(output);
}

// A frame the grid gives no time stamp is dropped and the next one is read. m_ended keeps the end
// of the input for good, so later calls return null without reading the stream again.
boost::intrusive_ptr<Proc::IDataPacket> PngEncoder::Read()
{
    while (!Terminated() && !m_ended)
    {
        const boost::intrusive_ptr<Proc::IDataVideo> frame = m_video->Read();
        if (!frame)
        {
            m_ended = true;
            break;
        }
        if (const std::optional<std::int64_t> pts = m_grid->Next(frame->GetTimeStamp(), frame->GetDuration()))
            return Encode(*frame, *pts);
    }
    return nullptr;
}

boost::intrusive_ptr<Proc::IDataPacket> PngEncoder::Encode(const Proc::IDataVideo& frame, std::int64_t pts)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    const PixFmt format = frame.GetPixelFormat();
    // The frame's own format decides here, not the one the input stream declared.
    const std::optional<Layout> direct = DirectLayout(format);
    PngPicture picture;
    picture.width = m_width;
    picture.height = m_height;
    // EncodePng reads m_width by m_height pixels from the plane, so a frame of another size must
    // go through the scaler even when its layout fits.
    if (direct && info.width == m_width && info.height == m_height)
    {
        const auto plane = frame.GetPlane(0);
        // The picture only points into the frame, with no copy; the caller holds the frame until
        // Encode returns, and EncodePng has finished with the rows by then.
        picture.firstRow = plane.GetRow(0);
        picture.stride = plane.GetStride();
        picture.colour = direct->colour;
        picture.order = direct->order;
    }
    else
    {
        picture.colour = ColourOf(format);
        const AVPixelFormat target = Proc::ToAVPixelFormat(PixelFormatOf(picture.colour));
        // The format alone is compared, since width and height do not change after construction.
        if (!m_converted || m_converted->format != target)
        {
            m_converted = Proc::AllocateFrame();
            // av_frame_get_buffer sizes the buffer from the format, width and height, so these
            // three must be set before it is called.
            m_converted->format = target;
            m_converted->width = static_cast<int>(m_width);
            m_converted->height = static_cast<int>(m_height);
            CheckEncode(av_frame_get_buffer(m_converted.get(), 0), CODEC_ID, "Can't allocate the picture to encode");
        }
        m_scaler.Scale(ImageOf(frame), ImageOf(*m_converted.get()));
        picture.firstRow = m_converted->data[0];
        picture.stride = m_converted->linesize[0];
    }

    PngSettings settings;
    settings.level = m_level;
    settings.pixelsPerMetre = m_pixelsPerMetre;
    // The product starts in size_t, so that a large picture does not overflow 32 bits. A 3840x2160
    // RGBA picture has 33177600 bytes, which makes 7 bands where there are enough processors.
    const std::size_t bytes = std::size_t{m_width} * m_height * PngBytesPerPixel(picture.colour);
    settings.bands = m_multithreading ? PngBands(bytes, std::thread::hardware_concurrency()) : 1;
    std::optional<PngFile> file;
    try
    {
        file = EncodePng(picture, settings);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory leaves as it is; this handler must come before the one for
        // std::exception, which would turn it into an encoder failure.
        throw;
    }
    catch (const std::exception& error)
    {
        FailEncoding(error.what());
    }

    const std::size_t size = file->GetSize();
    // av_new_packet takes the size as an int and adds the padding to it, so the sum has to fit.
    if (size > static_cast<std::size_t>(INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE))
        FailEncoding("the file would take " + std::to_string(size) + " bytes");
    Proc::SafePacket packet = Proc::AllocatePacket();
    CheckEncode(av_new_packet(packet.get(), static_cast<int>(size)), CODEC_ID, "Can't allocate the packet");
    file->CopyTo(packet->data);
    const AVRational timeBase = m_grid->GetTimeBase();
    // Grid units become microseconds: with a time base of 1/25, time stamp 3 becomes 120000 and
    // the duration 40000.
    packet->pts = av_rescale_q(pts, timeBase, AV_TIME_BASE_Q);
    // Each picture stands alone and none is reordered, so decoding and presentation times agree
    // and every packet is a key frame.
    packet->dts = packet->pts;
    packet->duration = av_rescale_q(1, timeBase, AV_TIME_BASE_Q);
    packet->time_base = AV_TIME_BASE_Q;
    packet->flags |= AV_PKT_FLAG_KEY;
    CountFrame();
    CountPacket();
    SetPosition(packet->pts + packet->duration);
    return Proc::DataPacketFF::Adopt(packet.get());
}
}
