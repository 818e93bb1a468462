/*
 * Turns request parameters into a preview position and box, and converts one picture to an RGBA
 * frame that fits the box. FromParams fills a PreviewRequest from a property tree, and PositionFor
 * maps its percentage onto a duration. The ScaleToRgba overload for framework frames gathers
 * planes, strides and pixel aspect and hands them to the overload for raw planes, which asks
 * FitPreviewSize for the output size and lets swscale do the conversion. Pictures that cannot be
 * converted end in a ProcException carrying the decoder failure code.
 */
#include "PreviewPicture.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <Korvel/ClientAPI/MediaSourceInfo.h>

#include <boost/throw_exception.hpp>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace Korvel::ClientAPI::Details
{
namespace
{
// A node that holds a plain value has no children to search, so it counts as a missing key and
// gives the fallback.
std::int64_t ReadInt(const Core::Property& params, const std::string& key, std::int64_t fallback)
{
    const auto found = params.IsValue() ? params.end() : params.FindChild(key);
    return found == params.end() ? fallback : found->GetInt64();
}

[[noreturn]] void FailConversion(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text)
                                            << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_DECODER_FAILURE)),
                           BOOST_CURRENT_LOCATION);
}
}

PreviewRequest PreviewRequest::FromParams(const Core::Property& params)
{
    PreviewRequest request;
    const auto needed = params.IsValue() ? params.end() : params.FindChild(MediaSourceInfo::PREVIEW_NEEDED);
    request.needed = needed != params.end() && needed->GetBool();
    request.boxWidth = ReadInt(params, MediaSourceInfo::PREVIEW_WIDTH, 0);
    request.boxHeight = ReadInt(params, MediaSourceInfo::PREVIEW_HEIGHT, 0);
    request.percent = ReadInt(params, MediaSourceInfo::PREVIEW_TIMEPERCENT, 0);
    // Without a limit key the largest integer is used, so the minimum in PositionFor leaves the
    // position as it is.
    request.timeLimit = ReadInt(params, MediaSourceInfo::PREVIEW_TIMELIMIT, INT64_MAX);
    return request;
}

// With duration 2000000, percent 75 and limit 300000, the rescale gives 1500000 and the limit
// reduces it to 300000. A percentage above 100 counts as 100.
std::int64_t PreviewRequest::PositionFor(std::int64_t duration) const
{
    if (duration <= 0 || percent <= 0)
        return 0;
    // av_rescale keeps the intermediate product from overflowing 64 bits for long durations.
    const std::int64_t position = av_rescale(duration, std::min<std::int64_t>(percent, 100), 100);
    return std::max<std::int64_t>(0, std::min(position, timeLimit));
}

// A 320x240 picture with square pixels in an 80x80 box gets scale min(0.25, 0.33) and becomes
// 80x60. A side that is not set gives a ratio of at most 1, so a picture is enlarged only when
// both box sides exceed it.
void FitPreviewSize(int width, int height, AVRational sar, const PreviewRequest& request, int& outWidth,
                    int& outHeight)
{
    double displayWidth = width;
    // An aspect with a zero or negative part is unknown and treated as square. With 16:15, a width
    // of 720 is displayed as 768.
    if (sar.num > 0 && sar.den > 0)
        displayWidth = width * static_cast<double>(sar.num) / sar.den;
    const double boxWidth = request.boxWidth > 0 ? std::min<double>(request.boxWidth, MAX_PREVIEW_SIDE)
                                                 : std::min<double>(displayWidth, MAX_PREVIEW_SIDE);
    const double boxHeight = request.boxHeight > 0 ? std::min<double>(request.boxHeight, MAX_PREVIEW_SIDE)
                                                   : std::min<double>(height, MAX_PREVIEW_SIDE);
    const double scale = std::min(boxWidth / displayWidth, boxHeight / height);
    // Very flat or narrow pictures could round to zero: 1000x2 in a 100x100 box gives a height of
    // 0.2, which is raised to 1.
    outWidth = std::max(1, static_cast<int>(std::lround(displayWidth * scale)));
    outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    outWidth = std::min(outWidth, MAX_PREVIEW_SIDE);
    outHeight = std::min(outHeight, MAX_PREVIEW_SIDE);
}

boost::intrusive_ptr<Proc::DataVideoFF> ScaleToRgba(const std::uint8_t* const data[4], const int lineSizes[4],
                                                    AVPixelFormat format, int width, int height, AVRational sar,
                                                    const PreviewRequest& request)
{
    // Must come before FitPreviewSize, which divides by both sides.
    if (width <= 0 || height <= 0)
        FailConversion("Preview frame has no size");
    if (sws_isSupportedInput(format) <= 0)
        FailConversion(std::string("Preview frame format is not supported: ")
                       + (av_get_pix_fmt_name(format) ? av_get_pix_fmt_name(format) : "unknown"));
    int outWidth = 0;
    int outHeight = 0;
    FitPreviewSize(width, height, sar, request, outWidth, outHeight);

    Proc::SafeSwsContext scaler(sws_getContext(width, height, format, outWidth, outHeight, AV_PIX_FMT_RGBA,
                                               SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler)
        FailConversion("Can not create the preview scaler");

    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(outWidth);
    info.height = static_cast<std::uint32_t>(outHeight);
    // The pixel aspect is already part of outWidth, so the result has square pixels. Passing on
    // the source aspect would stretch the picture twice.
    info.aspectX = 1;
    info.aspectY = 1;
    auto preview = Proc::DataVideoFF::Create(PIX_FMT_RGBA, info);
    AVFrame* target = preview->GetAVFrame();
    // The whole picture goes in as one slice, so a complete conversion reports exactly outHeight
    // rows.
    const int rows = sws_scale(scaler.get(), data, lineSizes, 0, height, target->data, target->linesize);
    if (rows != outHeight)
        FailConversion("Can not scale the preview frame");
    return preview;
}

boost::intrusive_ptr<Proc::DataVideoFF> ScaleToRgba(const Proc::IDataVideo& frame, const PreviewRequest& request)
{
    const AVPixelFormat format = Proc::ToAVPixelFormat(frame.GetPixelFormat());
    const std::uint8_t* data[4] = {nullptr, nullptr, nullptr, nullptr};
    int lineSizes[4] = {0, 0, 0, 0};
    // The count is negative for a format FFmpeg does not know, so this check also covers an
    // invalid format.
    const int planeCount = av_pix_fmt_count_planes(format);
    if (planeCount <= 0)
        FailConversion("Preview frame has no pixel format");
    const unsigned planes = std::min(4u, static_cast<unsigned>(planeCount));
    // Entries beyond the format's planes stay null with stride 0, since swscale takes arrays of
    // four.
    for (unsigned plane = 0; plane < planes; ++plane)
    {
        const auto view = frame.GetPlane(plane);
        data[plane] = view.GetData();
        lineSizes[plane] = view.GetStride();
    }
    const Conf::FrameInfo info = frame.GetFrameInfo();
    const AVRational sar{static_cast<int>(info.aspectX), static_cast<int>(info.aspectY)};
    return ScaleToRgba(data, lineSizes, format, static_cast<int>(info.width), static_cast<int>(info.height), sar,
                       request);
}
}
