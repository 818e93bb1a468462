/*
 * Implements a video frame on top of an AVFrame, keeping pixel format, aspect ratio, time span and
 * optional extra planes beside it. Create allocates pixels, Wrap references an existing AVFrame,
 * and Copy either shares the buffers or duplicates them. Plane indexes run over the format's own
 * planes first and then over the extra ones, which are read-only. Fill makes shared pixels private
 * before writing, but GetPlane does not, so writing through its view on a shared copy changes the
 * pixels of the others too.
 */
#include "CutSpan.h"
#include "FrameBufferRecycler.h"

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Korvel::Proc
{
namespace
{
constexpr int FRAME_ALIGNMENT = 32;
// Spare bytes behind each separately allocated plane, so that a read running slightly past the
// last row stays inside the buffer.
constexpr int BUFFER_PADDING = 64;

[[noreturn]] void Fail(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(ProcException(text)), BOOST_CURRENT_LOCATION);
}

const PixFmtDescription& Describe(PixFmt format)
{
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(format);
    if (!description)
        Fail("Unsupported pixel format " + std::to_string(static_cast<int>(format)));
    return *description;
}

// Tells whether a plane's coordinates must be scaled down to the chroma grid. Plane 0 is full
// size, and planar RGB is excluded because its planes all are.
bool IsSubsampledPlane(const PixFmtDescription& description, int plane)
{
    const std::uint32_t flags = description.GetFlags();
    return plane > 0 && (flags & PixFmtDescription::FLAG_PLANAR) != 0 && (flags & PixFmtDescription::FLAG_RGB) == 0;
}

// Rounds up to a multiple of alignment, which must not be 0: 1922 with 32 gives 1953 / 32 = 61,
// times 32 = 1952. A value that is already a multiple stays.
std::uint32_t Align(std::uint32_t value, std::uint32_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Pairs a view with the object that holds its memory, so the memory lives as long as the entry or
// a copy of it.
struct ExtraPlane
{
    Details::PlaneTemplate<true> plane;
    boost::intrusive_ptr<const IData> owner;
};

// Clamping after rounding matters at the edges: pure blue in full range gives u = 128 + 127.5 =
// 255.5, which rounds to 256 and would wrap to 0 in the cast.
std::uint8_t ToByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}

struct DataVideoFF::Impl
{
    mutable RefCountImpl refCount;
    SafeFrame frame;
    PixFmt format = PIX_FMT_NONE;
    std::uint32_t aspectX = 1;
    std::uint32_t aspectY = 1;
    std::int64_t timeStamp = 0;
    std::int64_t duration = 0;
    std::vector<ExtraPlane> extras;

    const PixFmtDescription& Description() const { return PixFmtDescription::Find(format); }

    // The view points straight into the frame and is a snapshot: after Crop it still shows the old
    // rectangle, and after Fill it may refer to a buffer the frame has given up. It is writable
    // although the method is const, since constness of Impl doesn't reach the pixels.
    Details::PlaneTemplate<false> OwnPlane(unsigned plane) const
    {
        const PixFmtDescription& description = Description();
        return Details::PlaneTemplate<false>(frame->data[plane], frame->linesize[plane],
                                             description.GetPlanWidthSize(frame->width, plane),
                                             description.GetPlaneHeight(frame->height, plane),
                                             description.GetPlanWidthSize(1, plane));
    }

    // Repeats the pattern along every row of the plane, as many whole times as fit in a row.
    void FillRows(unsigned plane, const std::uint8_t* pattern, std::uint32_t patternSize) const
    {
        const auto view = OwnPlane(plane);
        // A remainder is left untouched: a row of 10 bytes with a pattern of 4 is filled up to
        // byte 8. The YUYV422 case in Fill relies on this and writes its tail itself.
        const std::uint32_t filled = view.GetRowWidth() / patternSize * patternSize;
        if (filled == 0 || view.GetRowCount() == 0)
            return;
        if (patternSize == 1)
        {
            for (std::uint32_t row = 0; row < view.GetRowCount(); ++row)
                std::memset(view.GetRow(row), pattern[0], filled);
            return;
        }
        // The first row doubles what it already holds; the other rows are copies of it.
        std::uint8_t* first = view.GetRow(0);
        std::memcpy(first, pattern, patternSize);
        for (std::uint32_t done = patternSize; done < filled;)
        {
            // The step never exceeds what is done, so source and target can't overlap, and done
            // stays a multiple of the pattern until the end, which keeps it in phase. A 3-byte
            // pattern in 15 bytes grows 3, 6, 12, and a last step of 3 completes it.
            const std::uint32_t step = std::min(done, filled - done);
            std::memcpy(first + done, first, step);
            done += step;
        }
        for (std::uint32_t row = 1; row < view.GetRowCount(); ++row)
            std::memcpy(view.GetRow(row), first, filled);
    }
};

DataVideoFF::DataVideoFF(Impl* impl) : m_impl(impl) {}

DataVideoFF::~DataVideoFF() = default;

boost::intrusive_ptr<DataVideoFF> DataVideoFF::Create(PixFmt format, const Conf::FrameInfo& info)
{
    // Called for its check alone: an unsupported format throws here, before anything is allocated.
    const PixFmtDescription& description = Describe(format);
    static_cast<void>(description);
    if (info.width == 0 || info.height == 0)
        Fail("Can't create a frame of size " + std::to_string(info.width) + "x" + std::to_string(info.height));
    auto impl = std::make_unique<Impl>();
    impl->frame = AllocateFrame();
    impl->format = format;
    impl->aspectX = info.aspectX;
    impl->aspectY = info.aspectY;
    AVFrame* frame = impl->frame.get();
    frame->format = ToAVPixelFormat(format);
    frame->width = static_cast<int>(info.width);
    frame->height = static_cast<int>(info.height);
    // If either part is 0, the AVFrame keeps the ratio it was allocated with, while impl still
    // reports the numbers as given.
    if (info.aspectX != 0 && info.aspectY != 0)
        frame->sample_aspect_ratio = AVRational{static_cast<int>(info.aspectX), static_cast<int>(info.aspectY)};
    // FFmpeg derives the buffer sizes from format, width and height, so these must be set before
    // this call.
    CheckFFmpegResult(av_frame_get_buffer(frame, FRAME_ALIGNMENT), "Can't allocate frame buffers",
                      TRANSCODING_ERROR_UNKNOWN);
    // The pages FFmpeg reserved are not touched yet: a large frame moves to a recycled buffer of
    // the same size and layout before they are.
    FrameBufferRecycler::Rehome(*frame);
    return boost::intrusive_ptr<DataVideoFF>(new DataVideoFF(impl.release()));
}

// Allocates each plane separately so that the caller can dictate its line size. A null lineSizes
// or a 0 entry selects the row size rounded up to FRAME_ALIGNMENT.
boost::intrusive_ptr<DataVideoFF> DataVideoFF::Create(PixFmt format, std::uint32_t width, std::uint32_t height,
                                                      std::uint32_t aspectX, std::uint32_t aspectY,
                                                      const int lineSizes[4])
{
    const PixFmtDescription& description = Describe(format);
    if (width == 0 || height == 0)
        Fail("Can't create a frame of size " + std::to_string(width) + "x" + std::to_string(height));
    auto impl = std::make_unique<Impl>();
    impl->frame = AllocateFrame();
    impl->format = format;
    impl->aspectX = aspectX;
    impl->aspectY = aspectY;
    AVFrame* frame = impl->frame.get();
    frame->format = ToAVPixelFormat(format);
    frame->width = static_cast<int>(width);
    frame->height = static_cast<int>(height);
    if (aspectX != 0 && aspectY != 0)
        frame->sample_aspect_ratio = AVRational{static_cast<int>(aspectX), static_cast<int>(aspectY)};
    for (int plane = 0; plane < description.GetPlanesCount(); ++plane)
    {
        const std::uint32_t rowBytes = description.GetPlanWidthSize(width, plane);
        const int given = lineSizes ? lineSizes[plane] : 0;
        // A line shorter than its row would make rows overlap: a 1920 pixel RGB24 row takes 5760
        // bytes, so 5760 passes and 5000 fails. Negative, bottom-up line sizes are refused too.
        if (given < 0 || (given > 0 && static_cast<std::uint32_t>(given) < rowBytes))
            Fail("Line size " + std::to_string(given) + " of plane " + std::to_string(plane)
                 + " is smaller than a row of " + std::to_string(rowBytes) + " bytes");
        // A given line size is used exactly as it is, even when it is not aligned.
        const std::uint32_t lineSize = given > 0 ? static_cast<std::uint32_t>(given) : Align(rowBytes, FRAME_ALIGNMENT);
        const std::size_t size = static_cast<std::size_t>(lineSize) * description.GetPlaneHeight(height, plane);
        frame->buf[plane] = FrameBufferRecycler::Acquire(size + BUFFER_PADDING);
        if (!frame->buf[plane])
            Fail("Can't allocate " + std::to_string(size) + " bytes for plane " + std::to_string(plane));
        frame->data[plane] = frame->buf[plane]->data;
        frame->linesize[plane] = static_cast<int>(lineSize);
    }
    // For video, FFmpeg expects extended_data to point at the data array.
    frame->extended_data = frame->data;
    return boost::intrusive_ptr<DataVideoFF>(new DataVideoFF(impl.release()));
}

// Makes a new frame that references the source's pixels; the source itself is not changed. If the
// source isn't reference counted, av_frame_ref allocates buffers and copies the pixels instead.
boost::intrusive_ptr<DataVideoFF> DataVideoFF::Wrap(const AVFrame& source, std::int64_t timeStamp, std::int64_t duration)
{
    auto impl = std::make_unique<Impl>();
    impl->format = FromAVPixelFormat(static_cast<AVPixelFormat>(source.format));
    if (impl->format == PIX_FMT_NONE || source.width <= 0 || source.height <= 0)
        Fail("Can't wrap a frame without format or size");
    impl->frame = AllocateFrame();
    CheckFFmpegResult(av_frame_ref(impl->frame.get(), &source), "Can't reference frame", TRANSCODING_ERROR_UNKNOWN);
    const AVRational aspect = source.sample_aspect_ratio;
    // FFmpeg expresses an unknown ratio with a numerator of 0; that or a negative part is reported
    // as square pixels, 1:1.
    const bool hasAspect = aspect.num > 0 && aspect.den > 0;
    impl->aspectX = hasAspect ? static_cast<std::uint32_t>(aspect.num) : 1;
    impl->aspectY = hasAspect ? static_cast<std::uint32_t>(aspect.den) : 1;
    auto result = boost::intrusive_ptr<DataVideoFF>(new DataVideoFF(impl.release()));
    // av_frame_ref has also copied the source's pts, so the setter is needed to bring it in line
    // with the given time.
    result->SetTimeStamp(timeStamp);
    result->SetDuration(duration);
    return result;
}

AVFrame* DataVideoFF::GetAVFrame()
{
    return m_impl->frame.get();
}

const AVFrame* DataVideoFF::GetAVFrame() const
{
    return m_impl->frame.get();
}

std::int64_t DataVideoFF::GetTimeStamp() const
{
    return m_impl->timeStamp;
}

void DataVideoFF::SetTimeStamp(std::int64_t timeStamp)
{
    // The time is held twice, here and as the AVFrame's pts. Every change has to come through this
    // method or the two drift apart.
    m_impl->timeStamp = timeStamp;
    m_impl->frame->pts = timeStamp;
}

std::int64_t DataVideoFF::GetDuration() const
{
    return m_impl->duration;
}

void DataVideoFF::SetDuration(std::int64_t duration)
{
    // Unlike the timestamp, the duration is not passed on to the AVFrame.
    m_impl->duration = duration;
}

void DataVideoFF::CutHead(std::int64_t duration)
{
    std::int64_t offset = 0;
    const std::int64_t cut = Details::ClipCut(m_impl->duration, offset, duration);
    if (cut <= 0)
        return;
    // Goes through the setter so that the pts follows. Time 1000 and duration 40 with a cut of 15
    // become 1015 and 25.
    SetTimeStamp(m_impl->timeStamp + cut);
    m_impl->duration -= cut;
}

void DataVideoFF::CutMiddle(std::int64_t offset, std::int64_t duration)
{
    m_impl->duration -= Details::ClipCut(m_impl->duration, offset, duration);
}

void DataVideoFF::CutTail(std::int64_t duration)
{
    std::int64_t offset = 0;
    // Only the length returned by ClipCut is used; the start of the frame stays, in contrast to
    // CutHead.
    m_impl->duration -= Details::ClipCut(m_impl->duration, offset, duration);
}

Conf::FrameInfo DataVideoFF::GetFrameInfo() const
{
    const AVFrame* frame = m_impl->frame.get();
    return Conf::FrameInfo{static_cast<std::uint32_t>(frame->width), static_cast<std::uint32_t>(frame->height),
                           m_impl->aspectX, m_impl->aspectY};
}

PixFmt DataVideoFF::GetPixelFormat() const
{
    return m_impl->format;
}

Details::PlaneTemplate<false> DataVideoFF::GetPlane(unsigned plane)
{
    const unsigned own = static_cast<unsigned>(m_impl->Description().GetPlanesCount());
    if (plane < own)
        return m_impl->OwnPlane(plane);
    // The subtraction can't wrap, as plane is at least own here. A YUV420P frame has 3 planes of
    // its own, so index 3 means extra plane 0. Asking for it on a non-const frame throws, while
    // the const overload returns it.
    if (plane - own < m_impl->extras.size())
        Fail("Extra plane " + std::to_string(plane - own) + " is read-only");
    throw std::out_of_range("Frame has no plane " + std::to_string(plane));
}

Details::PlaneTemplate<true> DataVideoFF::GetPlane(unsigned plane) const
{
    const unsigned own = static_cast<unsigned>(m_impl->Description().GetPlanesCount());
    if (plane < own)
        return m_impl->OwnPlane(plane);
    // The result can be an empty plane, if SetExtraPlane skipped this slot.
    if (plane - own < m_impl->extras.size())
        return m_impl->extras[plane - own].plane;
    throw std::out_of_range("Frame has no plane " + std::to_string(plane));
}

boost::intrusive_ptr<IDataVideo> DataVideoFF::Copy(int mode) const
{
    boost::intrusive_ptr<DataVideoFF> copy;
    // Both modes do the same: the new frame references the same buffers but has its own data
    // pointers and size, so a later Crop of one doesn't affect the other.
    if (mode == COPY_FOR_READING || mode == COPY_SHARED)
    {
        auto impl = std::make_unique<Impl>();
        impl->frame = AllocateFrame();
        CheckFFmpegResult(av_frame_ref(impl->frame.get(), m_impl->frame.get()), "Can't reference frame",
                          TRANSCODING_ERROR_UNKNOWN);
        impl->format = m_impl->format;
        impl->aspectX = m_impl->aspectX;
        impl->aspectY = m_impl->aspectY;
        copy = new DataVideoFF(impl.release());
    }
    else if (mode == COPY_DEEP)
    {
        copy = Create(m_impl->format, GetFrameInfo());
        const int planes = m_impl->Description().GetPlanesCount();
        // Copied plane by plane because the new buffers may have other line sizes than the source,
        // for example after a Crop or with caller-defined lines.
        for (int plane = 0; plane < planes; ++plane)
            CopyPlane(GetPlane(plane), copy->GetPlane(plane));
    }
    else
    {
        Fail("Unknown frame copy mode " + std::to_string(mode));
    }
    // Extra planes are shared in every mode, even COPY_DEEP: the copy gets the same views and a
    // reference to their owners.
    copy->m_impl->extras = m_impl->extras;
    // Needed in all modes, as a new Impl starts with time and duration 0.
    copy->SetTimeStamp(m_impl->timeStamp);
    copy->SetDuration(m_impl->duration);
    return copy;
}

// Moves no pixels: the plane pointers advance and the size shrinks, while line sizes and buffers
// stay. The rectangle is fully checked before the first change, so a rejected one leaves the frame
// as it was.
void DataVideoFF::Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
{
    AVFrame* frame = m_impl->frame.get();
    const PixFmtDescription& description = m_impl->Description();
    // Summed in 64 bits, because in 32 bits an x of 4294967295 with a width of 2 would wrap to 1
    // and pass the test.
    const std::uint64_t right = std::uint64_t(x) + width;
    const std::uint64_t bottom = std::uint64_t(y) + height;
    if (width == 0 || height == 0 || right > std::uint64_t(frame->width) || bottom > std::uint64_t(frame->height))
        Fail("Crop rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", "
             + std::to_string(height) + ") lies outside the frame " + std::to_string(frame->width) + "x"
             + std::to_string(frame->height));
    // The origin must fall on a whole chroma sample. With a log2 of 1 the step is 2, so x = 4 is
    // accepted and x = 3 is not.
    const std::uint32_t alignW = 1u << description.GetLog2ChromaW();
    const std::uint32_t alignH = 1u << description.GetLog2ChromaH();
    if (x % alignW != 0 || y % alignH != 0)
        Fail("Crop origin (" + std::to_string(x) + ", " + std::to_string(y) + ") is not on the chroma grid of "
             + description.GetName());

    for (int plane = 0; plane < description.GetPlanesCount(); ++plane)
    {
        const bool subsampled = IsSubsampledPlane(description, plane);
        const std::uint32_t column = subsampled ? x >> description.GetLog2ChromaW() : x;
        const std::uint32_t row = subsampled ? y >> description.GetLog2ChromaH() : y;
        // Cropping YUV420P at (16, 8) advances plane 0 by 8 lines and 16 bytes, and the chroma
        // planes by 4 lines and 8 bytes.
        frame->data[plane] += static_cast<std::ptrdiff_t>(row) * frame->linesize[plane]
                              + static_cast<std::ptrdiff_t>(column) * description.GetPlanWidthSize(1, plane);
    }
    for (ExtraPlane& extra : m_impl->extras)
    {
        // Extra planes get the rectangle unscaled, so they are taken to have the resolution of the
        // frame. Empty slots have nothing to cut.
        if (!extra.plane.IsEmpty())
            extra.plane = extra.plane.MakeSubplane(x, y, width, height, extra.plane.GetBytesPerPixel());
    }
    frame->width = static_cast<int>(width);
    frame->height = static_cast<int>(height);
}

void DataVideoFF::Fill(const Color& color)
{
    // Must come before any plane is touched: if the buffers are shared, this gives the frame its
    // own and changes the data pointers, so frames sharing the old ones keep their picture.
    CheckFFmpegResult(av_frame_make_writable(m_impl->frame.get()), "Can't make frame writable",
                      TRANSCODING_ERROR_UNKNOWN);
    const std::uint8_t r = color.red();
    const std::uint8_t g = color.green();
    const std::uint8_t b = color.blue();
    const std::uint8_t a = color.alpha();
    const Impl& impl = *m_impl;
    // The arguments are in memory order, lowest address first, independent of the machine's byte
    // order.
    auto fill4 = [&impl](std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
        const std::uint8_t pattern[4] = {b0, b1, b2, b3};
        impl.FillRows(0, pattern, 4);
    };
    auto fillYuv = [&](bool fullRange) {
        double y, u, v;
        if (fullRange)
        {
            // Full range: white gives y = 255 and black 0, with u and v at 128 for any gray.
            y = 0.299 * r + 0.587 * g + 0.114 * b;
            u = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b;
            v = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b;
        }
        else
        {
            // Limited range: the three weights add up to 219, so white gives y = 16 + 219 = 235
            // and black 16.
            y = 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0;
            u = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
            v = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
        }
        return std::array<std::uint8_t, 3>{ToByte(y), ToByte(u), ToByte(v)};
    };

    switch (m_impl->format)
    {
    case PIX_FMT_RGB24: {
        const std::uint8_t pattern[3] = {r, g, b};
        impl.FillRows(0, pattern, 3);
        break;
    }
    case PIX_FMT_BGR24: {
        const std::uint8_t pattern[3] = {b, g, r};
        impl.FillRows(0, pattern, 3);
        break;
    }
    case PIX_FMT_GRAY8: {
        const std::uint8_t pattern[1] = {color.GetLuminance()};
        impl.FillRows(0, pattern, 1);
        break;
    }
    case PIX_FMT_ARGB:
        fill4(a, r, g, b);
        break;
    case PIX_FMT_RGBA:
        fill4(r, g, b, a);
        break;
    case PIX_FMT_ABGR:
        fill4(a, b, g, r);
        break;
    case PIX_FMT_BGRA:
        fill4(b, g, r, a);
        break;
    case PIX_FMT_0RGB:
        // The byte without meaning is set to 255, so the pixel is opaque if it is ever read as
        // alpha.
        fill4(255, r, g, b);
        break;
    case PIX_FMT_RGB0:
        fill4(r, g, b, 255);
        break;
    case PIX_FMT_0BGR:
        fill4(255, b, g, r);
        break;
    case PIX_FMT_BGR0:
        fill4(b, g, r, 255);
        break;
    case PIX_FMT_GBRP: {
        // The planes are stored in the order green, blue, red, as the format name says.
        const std::uint8_t planes[3] = {g, b, r};
        for (unsigned plane = 0; plane < 3; ++plane)
            impl.FillRows(plane, &planes[plane], 1);
        break;
    }
    case PIX_FMT_YUV420P:
    case PIX_FMT_YUVJ420P: {
        // The two formats share their layout and differ in range: only YUVJ420P uses the full one.
        const auto yuv = fillYuv(m_impl->format == PIX_FMT_YUVJ420P);
        for (unsigned plane = 0; plane < 3; ++plane)
            impl.FillRows(plane, &yuv[plane], 1);
        break;
    }
    case PIX_FMT_NV12: {
        const auto yuv = fillYuv(false);
        impl.FillRows(0, &yuv[0], 1);
        // Plane 1 interleaves the chroma as U, V pairs, so it needs a 2-byte pattern rather than
        // two separate planes.
        const std::uint8_t pattern[2] = {yuv[1], yuv[2]};
        impl.FillRows(1, pattern, 2);
        break;
    }
    case PIX_FMT_YUYV422: {
        const auto yuv = fillYuv(false);
        // Four bytes describe two pixels, Y U Y V, which share one chroma pair.
        const std::uint8_t pattern[4] = {yuv[0], yuv[1], yuv[0], yuv[2]};
        impl.FillRows(0, pattern, 4);
        // A last odd pixel keeps its luma and chroma pair.
        const auto view = impl.OwnPlane(0);
        // At a width of 5 a row has 10 bytes: FillRows covers 8, and bytes 8 and 9 receive Y and U
        // here.
        if (view.GetRowWidth() % 4 != 0)
            for (std::uint32_t row = 0; row < view.GetRowCount(); ++row)
                std::memcpy(view.GetRow(row) + view.GetRowWidth() - 2, pattern, 2);
        break;
    }
    case PIX_FMT_NONE:
        Fail("Can't fill a frame without pixel format");
    }
}

// The index counts extra planes from 0, whereas GetPlane counts the format's own planes first.
// Setting a used slot again replaces the view and drops the reference to its former owner.
void DataVideoFF::SetExtraPlane(unsigned index, Details::PlaneTemplate<true> plane,
                                boost::intrusive_ptr<const IData> owner)
{
    // Skipped slots are created empty: setting index 2 on a frame without extras makes three
    // entries, and GetExtraPlanesCount then returns 3.
    if (m_impl->extras.size() <= index)
        m_impl->extras.resize(index + 1);
    m_impl->extras[index] = ExtraPlane{plane, std::move(owner)};
}

unsigned DataVideoFF::GetExtraPlanesCount() const
{
    return static_cast<unsigned>(m_impl->extras.size());
}

long DataVideoFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long DataVideoFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long DataVideoFF::Release() const
{
    const long count = m_impl->refCount.Release();
    // Frames that share the pixels hold buffer references of their own, so deleting this one
    // doesn't take the pixels from them.
    if (count == 0)
        delete this;
    return count;
}
}
