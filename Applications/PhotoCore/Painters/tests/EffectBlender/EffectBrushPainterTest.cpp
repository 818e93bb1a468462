// The effect brush on an engine: the package applied over the whole image or in the brush's
// square around the last point, accumulating call by call, and stored as one editing step.

#include "EffectPaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBrush.h>

namespace EffectPaintersTest
{
namespace
{
boost::intrusive_ptr<SettingsPainterEffectBrush> BrushSettings(bool applyLocal, bool singleEffect)
{
    boost::intrusive_ptr<SettingsPainterEffectBrush> settings(new SettingsPainterEffectBrush);
    settings->SetCurrentTool(IToolsId::EFFECTS);
    settings->packageName = "Sharpen";
    settings->applyLocal = applyLocal;
    settings->singleEffect = singleEffect;
    return settings;
}

FramePtr Photo(std::uint32_t width, std::uint32_t height)
{
    return MakeFrame(PIX_FMT_RGB24, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return static_cast<std::uint8_t>((x * 3 + y * 2 + b * 10) % 150);
    });
}

// The picture with 40 added to every byte of the pixels inside the rectangle.
std::vector<std::uint8_t> RaisedIn(const FramePtr& picture, const Proc::CropInfo& rect)
{
    FramePtr copy = picture->Copy(Proc::IDataVideo::COPY_DEEP);
    auto plane = copy->GetPlane(0);
    for (std::uint32_t y = rect.top; y < rect.bottom; ++y)
        for (std::uint32_t x = rect.left * 3; x < rect.right * 3; ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] + 40);
    return Pixels(copy);
}

unsigned Coordinate(int value)
{
    return static_cast<unsigned>(value);
}
}

class EffectBrush : public EffectPainterFixture
{
};

// Where the 20 x 20 brush square around the last point lies decides what is processed: the part
// inside the picture only, padded to the brush's size on the way; a square that ends exactly at
// the left or top edge misses the picture like one farther out.
TEST_F(EffectBrush, TheLocalModeProcessesTheBrushSquareInsideThePicture)
{
    struct Case
    {
        const char* name;
        std::uint32_t width, height;
        int x, y;
        Proc::CropInfo written; // all zero: nothing
    };
    const Case cases[] = {
        {"top-left corner", 60, 40, 0, 0, {0, 10, 0, 10}},
        {"inside", 60, 40, 30, 20, {20, 40, 10, 30}},
        {"bottom-right corner", 60, 40, 59, 39, {49, 60, 29, 40}},
        {"a brush wider than the picture", 8, 6, 4, 3, {0, 8, 0, 6}},
        {"ends at the left edge", 60, 40, -10, 20, {}},
        {"ends at the top edge", 60, 40, 30, -10, {}},
        {"farther out", 60, 40, -40, 20, {}},
        {"past the right edge", 60, 40, 70, 20, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const FramePtr picture = Photo(c.width, c.height);
        OpenPicture(picture);
        engine->SetBrush(Brush(20));
        engine->PaintInit(BrushSettings(true, false), nullptr);
        engine->PaintStart(Coordinate(c.x), Coordinate(c.y));
        engine->Paint(Package({new AddFortySettings}), false);
        const auto shown = display.Pictures();
        ASSERT_EQ(shown.size(), 1u) << "the result is shown also when nothing was processed";
        EXPECT_EQ(shown[0].thread, std::this_thread::get_id());
        EXPECT_EQ(shown[0].pixels, RaisedIn(picture, c.written));
        EXPECT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
        EXPECT_EQ(engine->GetCurrentIndex(), 1u);
        EXPECT_EQ(Pixels(engine->GetVideo()), RaisedIn(picture, c.written));
        EXPECT_TRUE(handlers.throwNames.empty());
    }
}

// Each package handed over applies on top of the last result, over the whole picture with the
// mask as second input, or with the one cached effect of the single-effect mode.
TEST_F(EffectBrush, TheWholeImageModeAccumulatesAndIsStoredAsOneStep)
{
    for (const bool single : {false, true})
    {
        SCOPED_TRACE(single ? "single effect" : "package");
        TearDown();
        SetUp();
        const FramePtr picture = Photo(30, 20);
        OpenPicture(picture);
        engine->SetBrush(Brush(5));
        engine->PaintInit(BrushSettings(false, single), nullptr);
        engine->PaintStart(10, 10);
        engine->Paint(Package({new AddFortySettings}), false);
        engine->Paint(Package({new AddFortySettings}), false);
        ASSERT_EQ(display.Pictures().size(), 2u);
        EXPECT_EQ(display.Pictures()[1].pixels, Mapped(picture, [](int v) { return v + 80; }));
        EXPECT_EQ(AddForty::runs, 2);
        const Index masks = engine->GetCurrentMaskIndex();
        ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
        EXPECT_EQ(engine->GetCurrentIndex(), 1u);
        EXPECT_EQ(engine->GetCurrentMaskIndex(), masks) << "the painted mask is not stored";
        EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 80; }));
        const EffectsSettingsPackage& package = Undo()->GetSettings(NO_INDEX).effects.package;
        EXPECT_EQ(package.name, "Sharpen");
        EXPECT_EQ(package.GetCurrentToolID(), IToolsId::EFFECTS);
        engine->Undo();
        EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    }
}

// The single-effect mode takes the first effect of the package; a package without effects
// leaves everything as it was.
TEST_F(EffectBrush, AnEmptyPackageInSingleEffectModeDoesNothing)
{
    const FramePtr picture = Photo(30, 20);
    OpenPicture(picture);
    engine->SetBrush(Brush(5));
    for (const bool local : {false, true})
    {
        engine->PaintInit(BrushSettings(local, true), nullptr);
        engine->PaintStart(10, 10);
        EXPECT_NO_THROW(engine->Paint(Package({}), false));
        EXPECT_TRUE(display.Pictures().empty());
        EXPECT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
        EXPECT_EQ(engine->GetCurrentIndex(), 0u) << "no result, nothing stored";
    }
    EXPECT_TRUE(handlers.throwNames.empty());
}
}
