// A stroke on the engine: its painter comes from the painter factory with the engine's brush, and
// it ends with the engine.

#include "PaintersTestSupport.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <opencv2/imgcodecs.hpp>

namespace PaintersTest
{
namespace
{
// Keeps the temporary frames and ignores the other six events, so the size of `frames` tells how
// often the display was handed a picture during the test.
class TemporaryFrames final : public IDrawerEventHandler
{
public:
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    // Only the pointer is kept, not a copy of the pixels: good for counting, not for comparing
    // content later.
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override { frames.push_back(event.frame); }
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    std::vector<FramePtr> frames;
};
}

class EnginePainting : public PainterFixture
{
};

TEST_F(EnginePainting, AStrokePaintsWithTheEngineBrushAndEndsWithoutSaving)
{
    Open(Picture(PIX_FMT_RGB24, 60, 40));
    TemporaryFrames temporary;
    engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&temporary);

    EXPECT_THROW(engine->PaintStart(5, 5), PhotoCoreException) << "no painter settings yet";
    // Both elements are wrapped in ISettingsPainter::Ptr because a braced list in a range-for
    // needs one common element type.
    for (const ISettingsPainter::Ptr& settings : {ISettingsPainter::Ptr(new SettingsPainterClone),
                                                  ISettingsPainter::Ptr(new SettingsPainterColorBrush)})
    {
        engine->PaintInit(settings, nullptr);
        EXPECT_FALSE(engine->PaintStart(5, 5).frame) << "no brush yet: nothing is painted";
        EXPECT_FALSE(engine->Paint(9, 9).frame);
    }
    // The first brush comes from a bare picture and has no settings; the second replaces it and is
    // the one the stroke uses. Its 91 is the value read back from the mask below.
    engine->SetBrush(MakeFilled(PIX_FMT_GRAY8, 3, 3, 91));
    EXPECT_FALSE(engine->GetBrushSettings()) << "a brush from a picture has no settings";
    engine->SetBrush(Brush(5, 0, 91));
    ASSERT_TRUE(engine->GetBrushSettings());
    EXPECT_EQ(engine->GetBrushSettings()->size, 5u);

    engine->PaintInit(new SettingsPainterSelBrush, nullptr);
    const auto first = engine->PaintStart(10, 10);
    ASSERT_TRUE(first.frame);
    // The order is left, right, top, bottom with exclusive ends. A brush of 5 at (10, 10) starts
    // at 10 - 2 = 8 and ends before 8 + 5 = 13.
    EXPECT_EQ(first.rect, (Proc::CropInfo{8, 13, 8, 13}));
    EXPECT_TRUE(engine->Paint(30, 10).frame);
    EXPECT_FALSE(engine->IsPaintStopSlow());

    // A new stroke saves the running one first.
    const Index masks = engine->GetCurrentMaskIndex();
    // MAX_POS in both coordinates starts a stroke without a first point, so no patch comes back
    // while the earlier stroke is still stored.
    EXPECT_FALSE(engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS).frame);
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1);
    // No call named (20, 10): it lies halfway between the points (10, 10) and (30, 10), so the
    // line joining them must have been painted.
    EXPECT_EQ(ByteAt(engine->GetMask(), 20, 10), 91);

    engine->Paint(40, 30);
    engine->PaintStopWithoutSaving(false);
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1) << "nothing saved";
    ASSERT_EQ(temporary.frames.size(), 1u) << "the display gets the current picture back";
    EXPECT_FALSE(engine->Paint(50, 30).frame) << "no stroke, no patch";
    // No stroke is running any more, and with true the display gets no second picture: the count
    // stays at one.
    engine->PaintStopWithoutSaving(true);
    EXPECT_EQ(temporary.frames.size(), 1u);
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&temporary);
}

TEST_F(EnginePainting, ReleasingTheEngineMidStrokeFreesBoth)
{
    Open(Picture(PIX_FMT_RGB24, 60, 40));
    // The engine is released further down, so the handlers are taken off while it still exists.
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
    engine->UnregisterCoreEventHandler(&handlers);
    engine->SetBrush(Brush(7));
    engine->PaintInit(new SettingsPainterSelBrush, MakeFilled(PIX_FMT_GRAY8, 60, 40, 0));
    engine->PaintStart(10, 10);
    engine->Paint(40, 30);

    // These two pointers outlive the engine. After the reset a count of 1 means that only the
    // local pointer is left; a painter and an engine keeping each other alive would leave a higher
    // count.
    const IPhotoCoreUndo::Ptr undo = Undo();
    const boost::intrusive_ptr<IPhotoCoreBrush> brushOfEngine = engine->GetBrush();
    engine.reset();
    EXPECT_EQ(undo->GetRefCount(), 1) << "the engine and its painter have let go of the undo storage";
    EXPECT_EQ(brushOfEngine->GetRefCount(), 1);
}

// A JPEG opens as RGB24: a colour-brush stroke on it shows the colour in its patches and, once
// the next stroke starts, stores it as a new image step.
TEST_F(EnginePainting, TheColourBrushPaintsOnAJpeg)
{
    // The matrix takes rows before columns, so the picture is 60 wide and 40 high; the colour is
    // in the order blue, green, red that imwrite expects.
    cv::Mat photo(40, 60, CV_8UC3, cv::Scalar(90, 140, 60));
    const std::string path = folder.Path() + "photo.jpg";
    ASSERT_TRUE(cv::imwrite(path, photo));
    IPhotoCore::Initializer init;
    init.temporaryDir = folder.Path();
    init.filePath = path;
    // The lambda is mutable because it counts up its own n: swap1, swap2 and so on, a new name for
    // each call.
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    engine = IPhotoCore::Create(init);
    // Without this registration the check of throwNames at the end would pass whatever happened.
    engine->RegisterCoreEventHandler(&handlers);
    engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&handlers);
    // The comparison picture is what the engine decoded, since JPEG is lossy and need not give
    // back the exact colour written.
    const FramePtr original = Undo()->GetVideo(NO_INDEX);
    ASSERT_EQ(original->GetPixelFormat(), PIX_FMT_RGB24);

    engine->SetBrush(Brush(9));
    SettingsPainterColorBrush* settings = new SettingsPainterColorBrush;
    settings->color = Proc::Color(255, 0, 0);
    settings->opacity = 100;
    engine->PaintInit(settings, nullptr);
    const auto first = engine->PaintStart(20, 20);
    ASSERT_TRUE(first.frame);
    ASSERT_TRUE(engine->Paint(40, 20).frame);

    const Index step = engine->GetCurrentIndex();
    engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
    ASSERT_EQ(engine->GetCurrentIndex(), step + 1);
    const FramePtr painted = Undo()->GetVideo(NO_INDEX);
    ASSERT_EQ(painted->GetPixelFormat(), PIX_FMT_RGB24);
    // 20 and 40 are the points of the stroke, 30 lies on the line between them. In RGB24 byte 0 is
    // red.
    for (const std::uint32_t x : {20u, 30u, 40u})
    {
        EXPECT_EQ(ByteAt(painted, x, 20, 0), 255) << x;
        EXPECT_EQ(ByteAt(painted, x, 20, 1), 0) << x;
        EXPECT_EQ(ByteAt(painted, x, 20, 2), 0) << x;
    }
    for (const std::uint32_t b : {0u, 1u, 2u})
        EXPECT_EQ(ByteAt(painted, 5, 35, b), ByteAt(original, 5, 35, b)) << "far from the stroke";
    EXPECT_TRUE(handlers.throwNames.empty());
}
}
