#pragma once

// Pixel-format conversion and scaling of images with libswscale.

#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <cstdint>

namespace Korvel::Core::Details
{
struct Rect
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Plane pointers and strides of an image (or of a rectangle inside one) in FFmpeg's terms.
struct ImageRef
{
    std::uint8_t* data[4] = {nullptr, nullptr, nullptr, nullptr};
    int linesize[4] = {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
};

// The rectangle `rect` of a frame. For subsampled formats x and y are rounded down to the chroma
// grid. A rectangle outside the frame throws ProcException.
ImageRef ImageOf(const Proc::IDataVideo& frame, const Rect& rect);
ImageRef ImageOf(const Proc::IDataVideo& frame);
// A whole FFmpeg frame.
ImageRef ImageOf(const AVFrame& frame);

// Colour range of the YUV side of a conversion.
enum class YuvRange
{
    Limited, // 16..235 (video)
    Full,    // 0..255 (JPEG)
};

// One swscale context, rebuilt only when sizes, formats or flags change.
class ImageScaler
{
public:
    // `flags`: SWS_BILINEAR, SWS_BICUBIC ...
    explicit ImageScaler(int flags = SWS_BILINEAR);

    void SetFlags(int flags) { m_flags = flags; }
    // The range of YUV destinations (sources are read with the range their format implies).
    void SetDestinationRange(YuvRange range) { m_destinationRange = range; }
    // Threads among which swscale may share the rows of a large picture with an RGB destination
    // (1, the default: the calling thread alone). The result is the same byte for byte.
    void SetThreads(int threads) { m_threads = threads < 1 ? 1 : threads; }

    // Converts and scales `source` into `destination` (sizes and formats as the refs say).
    // Failures throw ProcException with TRANSCODING_ERROR_FILTER_FAILURE.
    void Scale(const ImageRef& source, const ImageRef& destination);

    // swscale flags of a SettingsResizer resize method (0 bilinear, 1 fast bilinear, 2 bicubic,
    // 3 lanczos; other values bilinear).
    static int FlagsOfMethod(int method);

private:
    // What a context shared among threads was made for.
    struct ThreadedShape
    {
        int sourceWidth, sourceHeight, sourceFormat, destinationWidth, destinationHeight, destinationFormat, flags,
            threads;
        bool operator==(const ThreadedShape& other) const;
    };

    bool TakesThreads(const ImageRef& source, const ImageRef& destination) const;
    void ScaleInThreads(const ImageRef& source, const ImageRef& destination);

    int m_flags;
    YuvRange m_destinationRange = YuvRange::Limited;
    int m_threads = 1;
    Proc::SafeSwsContext m_context;
    Proc::SafeSwsContext m_threadedContext;
    ThreadedShape m_threadedShape{};
};
}
