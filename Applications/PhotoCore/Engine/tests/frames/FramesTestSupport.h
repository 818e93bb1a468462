#pragma once

// An engine over a picture, as the output tests use it: a drawable that renders the picture with
// a rectangle on it, as an embedding application would, and mask files written to the test's
// folder.

#include "../EngineTestSupport.h"

#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <string>

namespace FramesTest
{
using namespace EngineTest;

// The picture converted to BGRA with a filled rectangle drawn on it and, where the application
// erased, fully transparent pixels whose colour bytes are left as garbage.
class PictureDrawable final : public IDrawable
{
public:
    FramePtr Render(const Proc::CropInfo& region) override
    {
        ++renders;
        if (!picture)
            return nullptr;
        lastRegion = region;
        const auto info = picture->GetFrameInfo();
        FramePtr scene = MakeFrame(PIX_FMT_BGRA, info.width, info.height, [&](std::uint32_t x, std::uint32_t y,
                                                                              std::uint32_t b) -> std::uint8_t {
            if (Inside(erased, x, y))
                return b == 3 ? 0 : 77;
            if (Inside(rectangle, x, y))
                return b == 3 ? 255 : std::uint8_t(200 + b);
            // The picture is RGB24: red first.
            return b == 3 ? 255 : ByteAt(picture, x, y, 2 - b);
        });
        scene->Crop(region.left, region.top, info.width - region.left - region.right,
                    info.height - region.top - region.bottom);
        return scene->Copy(Proc::IDataVideo::COPY_DEEP);
    }

    static bool Inside(const Proc::CropInfo& r, std::uint32_t x, std::uint32_t y)
    {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }

    FramePtr picture;
    Proc::CropInfo rectangle{2, 6, 1, 4};
    Proc::CropInfo erased{0, 0, 0, 0};
    Proc::CropInfo lastRegion;
    int renders = 0;
};

// A GRAY8 PGM of the values, as the engine's own mask saving writes it.
inline std::string WritePgm(const std::string& path, const FramePtr& mask)
{
    const auto info = mask->GetFrameInfo();
    std::ofstream file(path, std::ios::binary);
    file << "P5\n" << info.width << " " << info.height << "\n255\n";
    const auto bytes = Pixels(mask);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

inline int ErrorCodeOf(const PhotoCoreException& e)
{
    const PhotoCoreError* code = GetPhotoCoreError(e);
    return code ? static_cast<int>(*code) : -1;
}

class FramesFixture : public EngineFixture
{
protected:
    void TearDown() override
    {
        if (engine)
            engine->SetDrawable(nullptr);
        EngineFixture::TearDown();
    }

    std::string File(const std::string& name) const { return folder.Path() + name; }

    std::vector<std::string> ThrowNames()
    {
        std::lock_guard<std::mutex> lock(handlers.mutex);
        return handlers.throwNames;
    }
};
}
