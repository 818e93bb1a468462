/*
 * Describes frames as plain pointers and strides, and converts or resizes between two such images
 * with swscale. Scale is the way in: it checks the sizes, then either shares a large picture among
 * threads or uses a single context on the calling thread. Each path keeps its own context and
 * reuses it while the shape, formats and flags stay the same, so a scaler holds state that changes
 * with each new shape. Images own nothing; the frames behind them must outlive their use. Failures
 * are thrown as filter errors.
 */
#include "ImageScaler.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace Korvel::Core::Details
{
namespace
{
// Callers need no return after it, since it always throws.
[[noreturn]] void Fail(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text) << Proc::TagTranscodingErrorCode(
                                                Proc::TRANSCODING_ERROR_FILTER_FAILURE)),
                           BOOST_CURRENT_LOCATION);
}

// Grey formats, with one component or two with alpha, do not count, nor does a format FFmpeg has
// no descriptor for.
bool IsYuv(AVPixelFormat format)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && !(descriptor->flags & AV_PIX_FMT_FLAG_RGB) && descriptor->nb_components >= 3;
}

// Source pixels from which a picture is worth sharing among threads.
constexpr long kThreadedScalePixels = 2000000;

// Does nothing on release, so dropping the last reference leaves the pixels alone. Without a
// callback FFmpeg would call its own free on memory it did not allocate.
void KeepMemory(void*, std::uint8_t*) {}

// A frame over the image's memory, counted as referenced so that swscale neither copies nor
// allocates it; the memory stays the image's.
Proc::SafeFrame FrameOver(const ImageRef& image)
{
    Proc::SafeFrame frame = Proc::AllocateFrame();
    frame->format = image.format;
    frame->width = image.width;
    frame->height = image.height;
    for (int plane = 0; plane < 4; ++plane)
    {
        frame->data[plane] = image.data[plane];
        frame->linesize[plane] = image.linesize[plane];
    }
    // One buffer on the first plane is enough to make the frame count as referenced. The max keeps
    // a negative stride, as in a bottom-up picture, from turning into an enormous unsigned size.
    frame->buf[0] = av_buffer_create(image.data[0], std::size_t(std::max(0, image.linesize[0])) * image.height,
                                     &KeepMemory, nullptr, 0);
    if (!frame->buf[0])
        Fail("Can't describe an image to the scaler");
    return frame;
}
}

ImageRef ImageOf(const Proc::IDataVideo& frame, const Rect& requested)
{
    const PixFmt format = frame.GetPixelFormat();
    const PixFmtDescription& description = PixFmtDescription::Find(format);
    const Conf::FrameInfo info = frame.GetFrameInfo();
    // The sums are made in 64 bits, so a start near the top of the 32-bit range cannot wrap and
    // pass as inside.
    if (requested.width == 0 || requested.height == 0
        || static_cast<std::uint64_t>(requested.x) + requested.width > info.width
        || static_cast<std::uint64_t>(requested.y) + requested.height > info.height)
        Fail("Rectangle outside the frame");

    const int shiftW = description.GetLog2ChromaW();
    const int shiftH = description.GetLog2ChromaH();
    // The start moves down to the chroma grid while the size stays: in 4:2:0, x = 351 becomes 350.
    // Moving towards zero cannot push the rectangle out of the frame checked above.
    const Rect rect{(requested.x >> shiftW) << shiftW, (requested.y >> shiftH) << shiftH, requested.width,
                    requested.height};

    ImageRef image;
    image.width = static_cast<int>(rect.width);
    image.height = static_cast<int>(rect.height);
    image.format = Proc::ToAVPixelFormat(format);
    for (int plane = 0; plane < description.GetPlanesCount() && plane < 4; ++plane)
    {
        const auto view = frame.GetPlane(static_cast<unsigned>(plane));
        // Planes 1 and 2 hold the chroma and use the shifted row, so y = 74 in 4:2:0 reads from
        // chroma row 37. Plane 3, the alpha, has full height like plane 0.
        const bool chroma = plane == 1 || plane == 2;
        const std::uint32_t row = chroma ? rect.y >> shiftH : rect.y;
        const std::uint32_t offset = description.GetPlanWidthSize(rect.x, plane);
        // The const is dropped because one image type serves as both source and destination; an
        // image made from a frame others still read must not be written to.
        image.data[plane] = const_cast<std::uint8_t*>(view.GetRow(row)) + offset;
        image.linesize[plane] = view.GetStride();
    }
    return image;
}

// An empty frame fails the rectangle check rather than giving an empty image.
ImageRef ImageOf(const Proc::IDataVideo& frame)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    return ImageOf(frame, Rect{0, 0, info.width, info.height});
}

ImageRef ImageOf(const AVFrame& frame)
{
    ImageRef image;
    for (int plane = 0; plane < 4; ++plane)
    {
        image.data[plane] = frame.data[plane];
        image.linesize[plane] = frame.linesize[plane];
    }
    image.width = frame.width;
    image.height = frame.height;
    image.format = static_cast<AVPixelFormat>(frame.format);
    return image;
}

ImageScaler::ImageScaler(int flags) : m_flags(flags) {}

// Compares everything the threaded context is set up with. A setting added to that context must be
// added here too, or a context built for the old value would be reused. Pointers and strides are
// left out because they are passed with each picture.
bool ImageScaler::ThreadedShape::operator==(const ThreadedShape& other) const
{
    const auto fields = [](const ThreadedShape& shape) {
        return std::tie(shape.sourceWidth, shape.sourceHeight, shape.sourceFormat, shape.destinationWidth,
                        shape.destinationHeight, shape.destinationFormat, shape.flags, shape.threads);
    };
    return fields(*this) == fields(other);
}

// Only the source's size counts: 1920x1080 has 2073600 pixels and is shared, 1280x720 has 921600
// and is not, however large the result.
bool ImageScaler::TakesThreads(const ImageRef& source, const ImageRef& destination) const
{
    // YUV destinations keep the one context whose colour range Scale sets.
    return m_threads > 1 && !IsYuv(destination.format)
           && static_cast<long>(source.width) * source.height >= kThreadedScalePixels;
}

void ImageScaler::ScaleInThreads(const ImageRef& source, const ImageRef& destination)
{
    const ThreadedShape shape{source.width,       source.height,      source.format, destination.width,
                              destination.height, destination.format, m_flags,       m_threads};
    if (!m_threadedContext || !(shape == m_threadedShape))
    {
        // The context is built by hand because sws_getCachedContext takes no thread count, and the
        // options have to be set before sws_init_context.
        m_threadedContext.reset(sws_alloc_context());
        SwsContext* context = m_threadedContext.get();
        if (!context)
            Fail("Can't allocate the scaler");
        const std::pair<const char*, std::int64_t> options[] = {
            {"srcw", shape.sourceWidth},       {"srch", shape.sourceHeight},      {"src_format", shape.sourceFormat},
            {"dstw", shape.destinationWidth},  {"dsth", shape.destinationHeight}, {"dst_format", shape.destinationFormat},
            {"sws_flags", shape.flags},        {"threads", shape.threads},
        };
        for (const auto& [name, value] : options)
            if (av_opt_set_int(context, name, value, 0) < 0)
                Fail(std::string("The scaler has no option ") + name);
        if (sws_init_context(context, nullptr, nullptr) < 0)
        {
            // With no context left, the next call builds a new one instead of using this half-made
            // one.
            m_threadedContext.reset();
            Fail(std::string("Can't convert ") + (av_get_pix_fmt_name(source.format) ? av_get_pix_fmt_name(source.format) : "?")
                 + " to " + (av_get_pix_fmt_name(destination.format) ? av_get_pix_fmt_name(destination.format) : "?")
                 + " on threads");
        }
        m_threadedShape = shape;
    }
    // These frames are only descriptions; their end at return frees no pixels.
    const Proc::SafeFrame from = FrameOver(source);
    const Proc::SafeFrame to = FrameOver(destination);
    const int result = sws_scale_frame(m_threadedContext.get(), to.get(), from.get());
    if (result < 0)
        Fail("The scaler failed (" + std::to_string(result) + ")");
}

void ImageScaler::Scale(const ImageRef& source, const ImageRef& destination)
{
    if (source.width <= 0 || source.height <= 0 || destination.width <= 0 || destination.height <= 0)
        Fail("Empty image for the scaler");
    if (TakesThreads(source, destination))
    {
        ScaleInThreads(source, destination);
        return;
    }
    // sws_getCachedContext takes over the old context and either returns it or frees it and makes
    // another. Releasing it first keeps m_context from freeing it a second time.
    SwsContext* context = sws_getCachedContext(m_context.release(), source.width, source.height, source.format,
                                               destination.width, destination.height, destination.format, m_flags,
                                               nullptr, nullptr, nullptr);
    m_context.reset(context);
    if (!context)
        Fail(std::string("Can't convert ") + (av_get_pix_fmt_name(source.format) ? av_get_pix_fmt_name(source.format) : "?")
             + " " + std::to_string(source.width) + "x" + std::to_string(source.height) + " to "
             + (av_get_pix_fmt_name(destination.format) ? av_get_pix_fmt_name(destination.format) : "?") + " "
             + std::to_string(destination.width) + "x" + std::to_string(destination.height));

    if (IsYuv(destination.format))
    {
        // The range is read back and set only when it differs, since a reused context may already
        // have it. The matrices, source range and picture adjustments are handed back unchanged.
        // If swscale cannot report them, its own range stays.
        int* inverseTable = nullptr;
        int* table = nullptr;
        int sourceRange = 0, destinationRange = 0, brightness = 0, contrast = 0, saturation = 0;
        if (sws_getColorspaceDetails(context, &inverseTable, &sourceRange, &table, &destinationRange, &brightness,
                                     &contrast, &saturation)
            >= 0)
        {
            const int wanted = m_destinationRange == YuvRange::Full ? 1 : 0;
            if (wanted != destinationRange)
                sws_setColorspaceDetails(context, inverseTable, sourceRange, table, wanted, brightness, contrast,
                                         saturation);
        }
    }

    // The whole picture goes in as one slice. The result is the number of rows written, so zero is
    // a failure as well.
    const int rows = sws_scale(context, source.data, source.linesize, 0, source.height, destination.data,
                               destination.linesize);
    if (rows <= 0)
        Fail("The scaler failed (" + std::to_string(rows) + ")");
}

// Any number other than 1, 2 or 3 means bilinear. FrameResizer tests for the two bilinear flags to
// decide whether it may average blocks, so a change here also changes that choice.
int ImageScaler::FlagsOfMethod(int method)
{
    switch (method)
    {
    case 1:
        return SWS_FAST_BILINEAR;
    case 2:
        return SWS_BICUBIC;
    case 3:
        return SWS_LANCZOS;
    default:
        return SWS_BILINEAR;
    }
}
}
