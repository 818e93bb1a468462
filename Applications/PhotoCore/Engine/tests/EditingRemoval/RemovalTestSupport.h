/*
 * Builds the inputs of a background removal and reads its results back from the engine. A test
 * opens a photo, selects a disc on it, wraps the removal settings into a step with a colour or a
 * picture behind it, and hands that step to the engine. OpenPhoto has to come first, since
 * selections and shapes go to the engine it creates. Results are read as active shapes and their
 * frames, while cut-outs sent as events gather in a handler that lives in the fixture.
 */
#pragma once

// An engine fixture for background removal: selections written as PGM files and loaded as masks,
// removal steps with their backgrounds, background pictures written by OpenCV, and a handler that
// keeps the cut-outs sent at once.

#include "../EngineTestSupport.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace RemovalTest
{
using namespace EngineTest;

struct Disc
{
    int x;
    int y;
    // Pixels on the rim count as inside, so a radius of 20 spans 2 * 20 + 1 = 41 pixels.
    int radius;
};

// A PGM selection of the size: 255 inside the disc, 0 elsewhere (no disc: all 0).
inline void WriteSelection(const std::string& path, std::uint32_t width, std::uint32_t height, const Disc* disc)
{
    // The pixels are raw bytes, so the stream must not translate any of them as line ends.
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            // The unsigned coordinates are made signed first; left of the centre, 40 - 60 would
            // otherwise wrap round instead of giving -20.
            const long dx = long(x) - (disc ? disc->x : 0), dy = long(y) - (disc ? disc->y : 0);
            // The null check comes first, so the radius is not read without a disc. With radius
            // 20, the offset (20, 0) gives 400 and is inside, while (20, 1) gives 401 and is
            // outside.
            out.put(disc && dx * dx + dy * dy <= long(disc->radius) * disc->radius ? char(255) : char(0));
        }
}

// Red, green, blue and alpha of a pixel of an RGB24, BGR24, BGRA or BGR0 frame.
inline Proc::Color ColourAt(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
{
    const auto byte = [&](std::uint32_t b) { return ByteAt(frame, x, y, b); };
    switch (frame->GetPixelFormat())
    {
    case PIX_FMT_RGB24: return Proc::Color(byte(0), byte(1), byte(2));
    case PIX_FMT_BGR24: return Proc::Color(byte(2), byte(1), byte(0));
    case PIX_FMT_BGRA: return Proc::Color(byte(2), byte(1), byte(0), byte(3));
    case PIX_FMT_BGR0: return Proc::Color(byte(2), byte(1), byte(0));
    // Marks the test as failed but lets it go on with a default colour.
    default: ADD_FAILURE() << "pixel format " << frame->GetPixelFormat(); return Proc::Color();
    }
}

inline bool Near(const Proc::Color& a, const Proc::Color& b, int tolerance)
{
    // The tolerance holds for each channel by itself, alpha included; differences are not added
    // up.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Keeps the cut-outs the engine sends at once.
class ForegroundEvents final : public IDrawerEventHandler
{
public:
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary&) override {}
    void HandleForeground(const DrawerEventForeground& event) override
    {
        // The same lock guards reading and clearing, so an event may arrive from another thread
        // meanwhile.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(event.frame);
    }
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
    }
    std::vector<FramePtr> Frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the caller can go through it while further events
        // arrive.
        return m_frames;
    }

private:
    std::mutex m_mutex;
    std::vector<FramePtr> m_frames;
};

class RemovalFixture : public EngineFixture
{
protected:
    void TearDown() override
    {
        // The handler must be taken off while the engine still exists, as the base class drops it.
        // The check lets tests call this by hand between cases.
        if (engine)
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&foregrounds);
        EngineFixture::TearDown();
    }

    void OpenPhoto(std::uint32_t width, std::uint32_t height)
    {
        photo = Picture(PIX_FMT_RGB24, width, height);
        Open(photo);
        // Each call creates a new engine, so the handler is registered anew.
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&foregrounds);
    }

    // The selection as the user's new mask; no disc clears it.
    void Select(const Disc* disc)
    {
        // A mask takes the size of the engine's present picture, which differs from the photo's
        // after a background of another size.
        const auto info = engine->GetVideoInfo(NO_INDEX);
        // The counter gives each selection a file of its own, so a later one does not overwrite a
        // mask loaded before.
        const std::string path = folder.Path() + "selection-" + std::to_string(++m_selections) + ".pgm";
        WriteSelection(path, info.width, info.height, disc);
        engine->LoadMask(path);
    }
    void Select(const Disc& disc) { Select(&disc); }

    static IEffectSettings::Ptr Removal(std::int32_t smooth = 0)
    {
        Proc::SettingsEffectRemoveBackground settings;
        settings.SetSmooth(smooth);
        return RemoveBackgroundSettings::Create(settings);
    }

    static SettingsCore WithColour(IEffectSettings::Ptr removal, const Proc::Color& colour)
    {
        SettingsCore step = Step({removal});
        step.background = new BackgroundSettings();
        step.background->color = colour;
        return step;
    }

    static SettingsCore WithPicture(IEffectSettings::Ptr removal, const std::string& file)
    {
        SettingsCore step = Step({removal});
        step.background = new BackgroundSettings();
        step.background->fileName = file;
        return step;
    }

    // A picture of one colour written by OpenCV; the extension names the format.
    std::string WritePicture(const std::string& name, int width, int height, const Proc::Color& colour) const
    {
        const std::string path = folder.Path() + name;
        // OpenCV takes rows before columns and keeps colours as blue, green, red.
        const cv::Mat picture(height, width, CV_8UC3, cv::Scalar(colour.blue(), colour.green(), colour.red()));
        EXPECT_TRUE(cv::imwrite(path, picture)) << path;
        return path;
    }

    std::vector<ShapeInfo> Foregrounds() const { return engine->GetShapeActiveItems(SHAPE_TYPE_FOREGROUND); }

    FramePtr ForegroundFrame(const ShapeInfo& shape) const
    {
        return engine->GetShapeItemVideo(Index(shape->GetIndex()), NO_INDEX);
    }

    // Shapes of two kinds, placed by the user.
    void AddShapes()
    {
        // The order matters: tests compare the rectangle first and the ellipse second. The last
        // argument marks a position as not default, which PlainShapes reports back.
        ShapeInfo rectangle(RectangleInfo::Create(IToolsId::NONE));
        rectangle->GetPosition() = PositionType(0.25, 0.5, 0.0, false);
        engine->SetShape(rectangle, nullptr);
        ShapeInfo ellipse(EllipseInfo::Create(IToolsId::NONE));
        ellipse->GetPosition() = PositionType(0.8, 0.1, 0.0, false);
        engine->SetShape(ellipse, nullptr);
    }

    // Kind, x and y of each active shape that is not a foreground.
    std::vector<std::tuple<ShapeType, double, double, bool>> PlainShapes() const
    {
        std::vector<std::tuple<ShapeType, double, double, bool>> shapes;
        // Clears the foreground bit from the mask of all kinds; the result is an integer and needs
        // the cast back.
        for (const ShapeInfo& shape : engine->GetShapeActiveItems(ShapeType(SHAPE_TYPE_ALL & ~SHAPE_TYPE_FOREGROUND)))
            shapes.emplace_back(shape->GetShapeType(), shape->GetPosition().GetX(), shape->GetPosition().GetY(),
                                shape->GetPosition().IsDefault());
        return shapes;
    }

    // Kept so that tests can compare pixels with what the engine was given.
    FramePtr photo;
    ForegroundEvents foregrounds;

private:
    int m_selections = 0;
};
}
