#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/FFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::ClientAPI::Details
{
// What a request asks of the preview (MediaSourceInfo keys).
struct PreviewRequest
{
    bool needed = false;
    std::int64_t boxWidth = 0;  // <= 0: the picture's own display width
    std::int64_t boxHeight = 0; // <= 0: the picture's own height
    std::int64_t percent = 0;
    std::int64_t timeLimit = INT64_MAX;

    static PreviewRequest FromParams(const Core::Property& params);
    // min(duration x percent / 100, limit), never negative.
    std::int64_t PositionFor(std::int64_t duration) const;
};

// Largest preview side; larger boxes are reduced to it.
constexpr int MAX_PREVIEW_SIDE = 4096;

// Output size of a width x height picture with pixel aspect `sar`, fitted into the request's box
// keeping the display aspect; each side at least 1.
void FitPreviewSize(int width, int height, AVRational sar, const PreviewRequest& request, int& outWidth,
                    int& outHeight);

// A picture of any FFmpeg pixel format scaled to the request's box as a new RGBA frame.
// ProcException (code 5) when the format cannot be converted.
boost::intrusive_ptr<Proc::DataVideoFF> ScaleToRgba(const std::uint8_t* const data[4], const int lineSizes[4],
                                                    AVPixelFormat format, int width, int height, AVRational sar,
                                                    const PreviewRequest& request);
// The same for a frame of the framework.
boost::intrusive_ptr<Proc::DataVideoFF> ScaleToRgba(const Proc::IDataVideo& frame, const PreviewRequest& request);
}
