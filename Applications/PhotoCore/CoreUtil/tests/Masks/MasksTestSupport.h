#pragma once

// An engine over a picture in a private folder for the outline tests, and mask helpers.

#include "../BlocksTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace MasksTest
{
using namespace BlocksTest;
using namespace Korvel::PhotoCore;
using Point = Proc::Geometry::Point<int>;

// A GRAY8 mask holding `value` inside the rectangle and 0 elsewhere.
inline FramePtr RectangleMask(std::uint32_t width, std::uint32_t height, const Proc::CropInfo& rect,
                              std::uint8_t value = 90)
{
    return MakeFrame(PIX_FMT_GRAY8, width, height, [&](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return static_cast<std::uint8_t>(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom ? value : 0);
    });
}

// Bytes of plane 0 row by row, without the row padding.
inline std::vector<std::uint8_t> Pixels(const boost::intrusive_ptr<const Proc::IDataVideo>& frame)
{
    const auto plane = frame->GetPlane(0);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        bytes.insert(bytes.end(), plane.GetRow(y), plane.GetRow(y) + plane.GetRowWidth());
    return bytes;
}

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }

    void Open(const FramePtr& picture)
    {
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = folder.Path();
        init.frame = picture;
        init.filePath = "/pictures/outline.png";
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
    }

    // A picture whose pixels tell where they are.
    static FramePtr Picture(PixFmt format, std::uint32_t width, std::uint32_t height)
    {
        return MakeFrame(format, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            return static_cast<std::uint8_t>(x * 7 + y * 3 + b * 50 + 1);
        });
    }

    TemporaryFolder folder{"pic-core-masks"};
    IPhotoCore::Ptr engine;
};
}
