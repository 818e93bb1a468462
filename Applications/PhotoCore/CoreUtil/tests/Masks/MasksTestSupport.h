#pragma once

// An engine over a picture in a private folder for the outline tests, and mask helpers.

#include "../BlocksTestSupport.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>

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

// The scene an embedding application draws: here just the picture, cut to the region asked.
class PictureScene final : public IDrawable
{
public:
    explicit PictureScene(IPhotoCore::Ptr& engine) : m_engine(engine) {}
    FramePtr Render(const Proc::CropInfo& region) override
    {
        const FramePtr picture = m_engine ? m_engine->GetVideoPure() : nullptr;
        if (!picture)
            return nullptr;
        const auto info = picture->GetFrameInfo();
        FramePtr scene = picture->Copy(Proc::IDataVideo::COPY_DEEP);
        scene->Crop(region.left, region.top, info.width - region.left - region.right,
                    info.height - region.top - region.bottom);
        return scene->Copy(Proc::IDataVideo::COPY_DEEP);
    }

private:
    IPhotoCore::Ptr& m_engine;
};

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }
    void TearDown() override
    {
        if (engine)
            engine->SetDrawable(nullptr);
    }

    void Open(const FramePtr& picture)
    {
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = folder.Path();
        init.frame = picture;
        init.filePath = "/pictures/outline.png";
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
        // Pictures leave the engine in the formats it keeps them in, to compare with the given one.
        engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter(Const::CorePixelFormats(), true));
        engine->SetDrawable(&scene);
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
    PictureScene scene{engine};
};
}
