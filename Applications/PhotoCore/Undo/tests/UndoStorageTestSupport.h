/*
 * Builds small GRAY8 masks for tests and turns their contents into strings that compare byte for
 * byte. BlankMask gives the zeroed start, SetPixel and Paint write into the shared frame in place,
 * and Copy preserves a state before later painting changes it. Bytes then snapshots plane 0, so
 * equal strings mean equal pixels.
 */
#pragma once

// Masks with known pixels and their bytes for exact comparison.

#include <Korvel/PhotoCore/MaskInfo.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UndoStorageTest
{
using FramePtr = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;
using Korvel::Proc::CropInfo;

// An all-zero GRAY8 mask.
inline FramePtr BlankMask(std::uint32_t width, std::uint32_t height)
{
    FramePtr mask = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, Korvel::Conf::FrameInfo{width, height, 1, 1});
    mask->Fill(Korvel::Proc::Color::Black(0));
    return mask;
}

inline void SetPixel(const FramePtr& mask, std::uint32_t x, std::uint32_t y, std::uint8_t value)
{
    // Unlike in Paint, x and y are not clipped here, so the caller must keep them inside the mask.
    mask->GetPlane(0).GetRow(y)[x] = value;
}

// The rectangle (clipped to the mask) painted with a value that changes with the position and
// the seed, never 0.
inline void Paint(const FramePtr& mask, const CropInfo& area, std::uint32_t seed)
{
    const auto plane = mask->GetPlane(0);
    // For x=2, y=1, seed=3 the sum is 14+13+93=120, so the pixel becomes 121; the remainder is at
    // most 254, which keeps the result within 1 to 255.
    for (std::uint32_t y = area.top; y < area.bottom && y < plane.GetRowCount(); ++y)
        for (std::uint32_t x = area.left; x < area.right && x < plane.GetRowWidth(); ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>(1 + (x * 7 + y * 13 + seed * 31) % 255);
}

inline FramePtr Copy(const FramePtr& frame)
{
    return frame ? frame->Copy(Korvel::Proc::IDataVideo::COPY_DEEP) : nullptr;
}

// Every row byte of plane 0, or "<null>".
inline std::string Bytes(const FramePtr& frame)
{
    if (!frame)
        return "<null>";
    const auto plane = static_cast<const Korvel::Proc::IDataVideo&>(*frame).GetPlane(0);
    std::string bytes;
    for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
        bytes.append(reinterpret_cast<const char*>(plane.GetRow(row)), plane.GetRowWidth());
    return bytes;
}

inline CropInfo Rect(std::uint32_t left, std::uint32_t top, std::uint32_t right, std::uint32_t bottom)
{
    // CropInfo takes both horizontal edges first, hence the reordering; right and bottom are
    // exclusive in Paint.
    return CropInfo{left, right, top, bottom};
}

inline Korvel::PhotoCore::MaskInfo Info(const CropInfo& bounds)
{
    using Korvel::PhotoCore::Blender::IBlender;
    return Korvel::PhotoCore::MaskInfo(
        bounds, Korvel::PhotoCore::MaskInfo::MaskInfoEx(
                    IBlender::Initializer(IBlender::Initializer::MASK_TYPE_PALETTE, Korvel::Proc::Color::Black(0))));
}

// "frame-0", "frame-1", ...
inline std::function<std::string()> Names()
{
    // Copies of the returned function share this counter, so they never repeat each other's names;
    // each Names() call starts again at 0.
    auto counter = std::make_shared<std::atomic<int>>(0);
    return [counter] { return "frame-" + std::to_string((*counter)++); };
}

}
