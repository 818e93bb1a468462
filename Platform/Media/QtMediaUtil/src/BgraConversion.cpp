#include "BgraConversion.h"

#include "Failures.h"
#include "PixelRows.h"

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/SafeFFmpeg.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <libyuv/convert_argb.h>

#include <string>

namespace Korvel::Util::Details
{
namespace
{
// Where the blue, green, red and alpha bytes of a packed pixel are; alpha -1: none (opaque).
struct PackedLayout
{
    PixFmt format;
    unsigned bytes;
    int blue;
    int green;
    int red;
    int alpha;
};

constexpr PackedLayout PACKED_LAYOUTS[] = {
    {PIX_FMT_BGRA, 4, 0, 1, 2, 3},  {PIX_FMT_RGBA, 4, 2, 1, 0, 3},  {PIX_FMT_ARGB, 4, 3, 2, 1, 0},
    {PIX_FMT_ABGR, 4, 1, 2, 3, 0},  {PIX_FMT_BGR0, 4, 0, 1, 2, -1}, {PIX_FMT_RGB0, 4, 2, 1, 0, -1},
    {PIX_FMT_0RGB, 4, 3, 2, 1, -1}, {PIX_FMT_0BGR, 4, 1, 2, 3, -1}, {PIX_FMT_RGB24, 3, 2, 1, 0, -1},
    {PIX_FMT_BGR24, 3, 0, 1, 2, -1}, {PIX_FMT_GRAY8, 1, 0, 0, 0, -1},
};

const PackedLayout* FindPackedLayout(PixFmt format)
{
    for (const PackedLayout& layout : PACKED_LAYOUTS)
        if (layout.format == format)
            return &layout;
    return nullptr;
}

void CheckPlane(const Proc::PlaneView& plane, std::uint32_t rowBytes, std::uint32_t rows, unsigned index)
{
    if (plane.GetData() == nullptr || plane.GetRowWidth() < rowBytes || plane.GetRowCount() < rows)
        ThrowConversionFailure("Frame plane " + std::to_string(index) + " is smaller than the picture");
}

void Reorder(const Proc::IDataVideo& frame, const PackedLayout& layout, std::uint8_t* destination,
             std::ptrdiff_t stride)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    const Proc::PlaneView plane = frame.GetPlane(0);
    CheckPlane(plane, info.width * layout.bytes, info.height, 0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        const std::uint8_t* in = plane.GetRow(y);
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::uint32_t x = 0; x < info.width; ++x, in += layout.bytes, out += 4)
        {
            out[0] = in[layout.blue];
            out[1] = in[layout.green];
            out[2] = in[layout.red];
            out[3] = layout.alpha < 0 ? 0xff : in[layout.alpha];
        }
    }
}

// Limited-range BT.601 4:2:0 of even sizes, what decoders give most: libyuv's vector rows with
// the colour differences interpolated between their samples, in the colours the scaler gives it
// (its default matrix and range) within a step of rounding. The scaler's exact rounding with full
// chroma interpolation takes many times as long: a player showing 1080p at 60 frames a second
// spends its whole frame period on it.
bool ConvertYuv420(const Proc::IDataVideo& frame, std::uint8_t* destination, std::ptrdiff_t stride)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    // At odd sizes libyuv places the colour differences of the last half sample apart from the
    // scaler; those pictures (never a recording's) take the scaler's road.
    if (frame.GetPixelFormat() != PIX_FMT_YUV420P || ((info.width | info.height) & 1) != 0)
        return false;
    const PixFmtDescription& description = PixFmtDescription::Find(PIX_FMT_YUV420P);
    Proc::PlaneView planes[3] = {frame.GetPlane(0), frame.GetPlane(1), frame.GetPlane(2)};
    for (unsigned index = 0; index < 3; ++index)
        CheckPlane(planes[index], description.GetPlanWidthSize(info.width, static_cast<int>(index)),
                   description.GetPlaneHeight(info.height, static_cast<int>(index)), index);
    return libyuv::I420ToARGBMatrixFilter(planes[0].GetData(), planes[0].GetStride(), planes[1].GetData(),
                                          planes[1].GetStride(), planes[2].GetData(), planes[2].GetStride(),
                                          destination, static_cast<int>(stride), &libyuv::kYuvI601Constants,
                                          static_cast<int>(info.width), static_cast<int>(info.height),
                                          libyuv::kFilterBilinear)
           == 0;
}

void Scale(const Proc::IDataVideo& frame, std::uint8_t* destination, std::ptrdiff_t stride)
{
    const PixFmt format = frame.GetPixelFormat();
    const PixFmtDescription& description = PixFmtDescription::Find(format);
    const AVPixelFormat source = Proc::ToAVPixelFormat(format);
    const Conf::FrameInfo info = frame.GetFrameInfo();

    const std::uint8_t* data[4] = {nullptr, nullptr, nullptr, nullptr};
    int lineSizes[4] = {0, 0, 0, 0};
    for (int index = 0; index < description.GetPlanesCount() && index < 4; ++index)
    {
        const Proc::PlaneView plane = frame.GetPlane(static_cast<unsigned>(index));
        CheckPlane(plane, description.GetPlanWidthSize(info.width, index), description.GetPlaneHeight(info.height, index),
                   static_cast<unsigned>(index));
        data[index] = plane.GetData();
        lineSizes[index] = plane.GetStride();
    }

    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    Proc::SafeSwsContext scaler(sws_getContext(width, height, source, width, height, AV_PIX_FMT_BGRA,
                                               SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                                               nullptr, nullptr));
    if (!scaler)
        ThrowConversionFailure(std::string("Can not convert pixel format ") + description.GetName() + " to bgra");
    std::uint8_t* const target[4] = {destination, nullptr, nullptr, nullptr};
    const int targetLineSizes[4] = {static_cast<int>(stride), 0, 0, 0};
    if (sws_scale(scaler.get(), data, lineSizes, 0, height, target, targetLineSizes) != height)
        ThrowConversionFailure(std::string("Conversion of pixel format ") + description.GetName() + " to bgra failed");
}
}

void ConvertToBgra(const Proc::IDataVideo& frame, std::uint8_t* destination, std::ptrdiff_t stride)
{
    if (const PackedLayout* layout = FindPackedLayout(frame.GetPixelFormat()))
        Reorder(frame, *layout, destination, stride);
    else if (!ConvertYuv420(frame, destination, stride))
        Scale(frame, destination, stride);
}
}
