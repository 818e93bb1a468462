// The engine's questions about the painted area, growing and shrinking it as an undoable mask
// step, and the colour pick.

#include "SelectionTestSupport.h"

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <limits>

namespace SelectionTest
{
namespace
{
// TransparencyOfTheImage writes 10 + x as alpha, so the width may not exceed 246 or the ramp would
// wrap past 255. The shapes drawn below also have to fit in 90 x 70.
constexpr std::uint32_t WIDTH = 90;
constexpr std::uint32_t HEIGHT = 70;

// A selection of two values: a block of 90 and a ring of 91.
cv::Mat TwoValueSelection()
{
    cv::Mat mask = cv::Mat::zeros(int(HEIGHT), int(WIDTH), CV_8UC1);
    mask(cv::Rect(10, 12, 25, 20)).setTo(BrushIndex::INDEX_SELECT_FOREGROUND);
    // The ring spans about x 43 to 77, clear of the block, which ends at x 34. Grown by 3 pixels
    // each, the two still don't touch.
    cv::circle(mask, cv::Point(60, 40), 15, cv::Scalar(BrushIndex::INDEX_SELECT_BACKGROUND), 4);
    return mask;
}

ShapeInfo Lasso(const std::vector<cv::Point>& points, bool minus)
{
    LassoInfoDetails::Lasso item;
    for (const cv::Point& p : points)
        item.points.emplace_back(p.x, p.y, false);
    // With minus set, the polygon is taken out of the selection instead of added to it.
    item.isMinus = minus;
    LassoInfo shape(IToolsId::NONE);
    shape.Settings().lassos = {item};
    return ShapeInfo(shape);
}

class PicCoreSelectionQueries : public SelectionFixture
{
protected:
    // Returns a copy made while the lock is held, so the caller can compare it without holding the
    // mutex.
    std::vector<std::string> ThrowNames()
    {
        std::lock_guard<std::mutex> lock(handlers.mutex);
        return handlers.throwNames;
    }
};
}

TEST_F(PicCoreSelectionQueries, ResizingGrowsAndShrinksACopyAsAnUndoableStep)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const cv::Mat original = TwoValueSelection();
    Select(original);
    const Index first = MaskIndex();

    const struct
    {
        int amount;
        int operation;
    } cases[] = {{3, cv::MORPH_DILATE}, {-3, cv::MORPH_ERODE}};
    for (const auto& c : cases)
    {
        engine->ResizePaintedArea(c.amount);
        ASSERT_NE(MaskIndex(), first) << c.amount;
        cv::Mat expected;
        // An amount n matches an ellipse of 2 * |n| + 1 pixels, here 7 for both signs. Dilation
        // takes the highest value under the ellipse and erosion the lowest: the block's columns 10
        // to 34 become 7 to 37 or 13 to 31, and the thin ring vanishes when shrunk.
        cv::morphologyEx(original, expected, c.operation, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7)));
        EXPECT_TRUE(Same(StoredMask(), expected)) << c.amount;
        // Guards the comparison above: if the expected mask equalled the original, a resize that
        // changed nothing would pass too.
        ASSERT_FALSE(Same(expected, original));

        // Each case has to start from the original selection, not from the previous case's result.
        engine->Undo();
        EXPECT_EQ(MaskIndex(), first);
        EXPECT_TRUE(Same(StoredMask(), original)) << c.amount << ": the earlier mask comes back byte-exact";
    }
    // No amount still stores a step, of the same selection.
    engine->ResizePaintedArea(0);
    EXPECT_NE(MaskIndex(), first);
    EXPECT_TRUE(Same(StoredMask(), original));
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreSelectionQueries, ResizingByTheLargestAmountsClearsOrFillsThePicture)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const cv::Mat original = TwoValueSelection();
    double highest = 0;
    cv::minMaxLoc(original, nullptr, &highest);
    // Both ends of int: 2 * amount + 1 overflows for either, and the smallest int has no positive
    // counterpart to negate to.
    for (const int amount : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    {
        // The previous pass left its resized mask current, so the selection is stored afresh.
        Select(original);
        const Index before = MaskIndex();
        engine->ResizePaintedArea(amount);
        ASSERT_EQ(MaskIndex(), before + 1) << amount;
        const FramePtr resized = Undo()->GetMask(NO_INDEX);
        // Growing takes the highest value in reach, so the ring's value also replaces the block's
        // lower one.
        if (amount > 0)
            EXPECT_TRUE(Same(StoredMask(), cv::Mat(int(HEIGHT), int(WIDTH), CV_8UC1, cv::Scalar(highest))))
                << "grown by the largest amount, the selection's highest value covers the picture";
        else
            EXPECT_TRUE(!resized || cv::countNonZero(StoredMask()) == 0)
                << "shrunk by the smallest int, nothing is left";
    }
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreSelectionQueries, ResizingWithoutAMaskIsReportedOnce)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const Index before = MaskIndex();
    const bool undoBefore = engine->IsUndoEnabled();
    EXPECT_NO_THROW(engine->ResizePaintedArea(3));
    // The failure reaches the handlers instead of the caller. Comparing the whole list also
    // catches a second report.
    EXPECT_EQ(ThrowNames(), std::vector<std::string>{"RESIZE_MASK"});
    EXPECT_EQ(MaskIndex(), before);
    EXPECT_EQ(engine->IsUndoEnabled(), undoBefore);
    EXPECT_FALSE(engine->GetMask());
}

TEST_F(PicCoreSelectionQueries, PaintedAreaByValue)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    EXPECT_FALSE(engine->HasPaintedArea({BrushIndex::INDEX_SELECT_FOREGROUND}));
    Select(TwoValueSelection());
    EXPECT_TRUE(engine->HasPaintedArea({BrushIndex::INDEX_SELECT_FOREGROUND}));
    // One listed value present in the mask is enough: there is no refine edge here, but there is
    // background.
    EXPECT_TRUE(engine->HasPaintedArea({BrushIndex::INDEX_SELECT_REFINE_EDGE, BrushIndex::INDEX_SELECT_BACKGROUND}));
    EXPECT_FALSE(engine->HasPaintedArea({BrushIndex::INDEX_SELECT_REFINE_EDGE}));
    // An empty list matches nothing, even with a selection stored.
    EXPECT_FALSE(engine->HasPaintedArea({}));
}

TEST_F(PicCoreSelectionQueries, LassoSelectsOnlyWhatIsVisibleWhenAsked)
{
    const std::vector<cv::Point> box{{10, 10}, {40, 10}, {40, 30}, {10, 30}};
    // Fully transparent, partly transparent, and without alpha.
    const struct
    {
        const char* what;
        FramePtr picture;
        bool visible;
    } cases[] = {
        {"transparent", MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT,
                                  [](std::uint32_t, std::uint32_t, std::uint32_t b) { return std::uint8_t(b < 3 ? 200 : 0); }),
         false},
        {"opaque under the lasso", MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT,
                                             [](std::uint32_t x, std::uint32_t, std::uint32_t b) {
                                                 // Only column 25, inside the box, has alpha, and
                                                 // just 1 of 255: the faintest opacity already counts
                                                 // as visible.
                                                 return std::uint8_t(b < 3 ? 200 : x == 25 ? 1 : 0);
                                             }),
         true},
        {"no alpha", Picture(PIX_FMT_RGB24, WIDTH, HEIGHT), true},
    };
    for (const auto& c : cases)
    {
        // A new engine for each picture, so that the last case's lasso is gone before the check
        // without one.
        engine.reset();
        Open(c.picture);
        EXPECT_FALSE(engine->HasLassoSelectedArea(false)) << c.what << ": no lasso";
        engine->SetShape(Lasso(box, false), nullptr);
        EXPECT_TRUE(engine->HasLassoSelectedArea(false)) << c.what;
        EXPECT_EQ(engine->HasLassoSelectedArea(true), c.visible) << c.what;
    }
    // A lasso that only subtracts selects everything outside its polygon.
    engine->RemoveShapeAll(SHAPE_TYPE_ALL);
    engine->SetShape(Lasso(box, true), nullptr);
    EXPECT_TRUE(engine->HasLassoSelectedArea(false));
}

TEST_F(PicCoreSelectionQueries, TransparencyOfTheImage)
{
    Open(MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT, [](std::uint32_t x, std::uint32_t, std::uint32_t b) {
        return std::uint8_t(b < 3 ? 50 : 10 + x);
    }));
    // Packed by bytes: 1 in the lowest, then the smallest alpha, 10, then the largest, 10 + 89 =
    // 99.
    EXPECT_EQ(engine->GetTransparentAreaInfo(), 1u | 10u << 8 | (10u + WIDTH - 1) << 16);
    engine.reset();
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    // Without an alpha channel the smallest alpha reads 255 and the other bytes stay 0.
    EXPECT_EQ(engine->GetTransparentAreaInfo(), 255u << 8);
}

// Pixel (3, 2) holds bytes 10, 20, 30, 17 in every format (10, 20, 30 in the three-byte ones).
TEST_F(PicCoreSelectionQueries, PipettePicksEveryFormatInItsChannelOrder)
{
    const struct
    {
        PixFmt format;
        // Red, green, blue, alpha. Where the fourth byte is not alpha, 255 is expected: {20, 30,
        // 17, 255} skips the pixel's first byte, while {20, 30, 17, 10} takes it as alpha.
        Proc::Color colour;
    } cases[] = {
        {PixFmt(2), {10, 20, 30, 255}},  {PixFmt(3), {30, 20, 10, 255}},   {PixFmt(26), {10, 20, 30, 17}},
        {PixFmt(28), {30, 20, 10, 17}},  {PixFmt(25), {20, 30, 17, 10}},   {PixFmt(27), {17, 30, 20, 10}},
        {PixFmt(121), {10, 20, 30, 255}}, {PixFmt(123), {30, 20, 10, 255}}, {PixFmt(120), {20, 30, 17, 255}},
        {PixFmt(122), {17, 30, 20, 255}},
    };
    Open(Picture(PIX_FMT_RGB24, 6, 4));
    for (const auto& c : cases)
    {
        const FramePtr picture = MakeFrame(c.format, 6, 4, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            // Bytes 0 to 2 give 10, 20, 30, and byte 3 gives 40 - 23 = 17. All differ, so a
            // swapped channel shows, and the 99 around them reveals a wrong position.
            return std::uint8_t(x == 3 && y == 2 ? 10 * (b + 1) - (b == 3 ? 23 : 0) : 99);
        });
        Undo()->Add(SettingsCore(), picture, nullptr, Info());
        // Had the undo store converted the picture, the pick would no longer test this format.
        ASSERT_EQ(Undo()->GetVideo(NO_INDEX)->GetPixelFormat(), c.format);
        const Proc::Color picked = engine->Pipette(3, 2);
        EXPECT_EQ(picked, c.colour) << int(c.format) << ": " << int(picked.red()) << ", " << int(picked.green())
                                    << ", " << int(picked.blue()) << ", " << int(picked.alpha());
        // Columns run from 0 to 5 and rows from 0 to 3, so these two points lie just past the
        // edges.
        EXPECT_EQ(engine->Pipette(6, 0), Proc::Color::Black(1)) << int(c.format);
        EXPECT_EQ(engine->Pipette(0, 4), Proc::Color::Black(1)) << int(c.format);
    }
    // The last pixel of a three-byte picture.
    Undo()->Add(SettingsCore(), MakeFilled(PIX_FMT_RGB24, 6, 4, 99), nullptr, Info());
    // This pixel takes bytes 15 to 17 of the last row's 18, so reading four bytes for it would run
    // past the pixels.
    EXPECT_EQ(engine->Pipette(5, 3), (Proc::Color{99, 99, 99, 255}));
}
}
