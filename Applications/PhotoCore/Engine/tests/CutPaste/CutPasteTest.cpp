// Cut and paste on the engine, and the selection outlines the drawing tools ask it for.

#include "../EngineTestSupport.h"

#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <boost/exception/diagnostic_information.hpp>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <climits>
#include <string>
#include <typeinfo>

namespace
{
using namespace EngineTest;
using Point = Proc::Geometry::Point<int>;
using Polygon = std::vector<Point>;

// Selection() walks exactly this size, so it suits only tests that open a WIDTH x HEIGHT picture;
// the paste test with moving shapes uses 800 x 600 instead.
constexpr std::uint32_t WIDTH = 40;
constexpr std::uint32_t HEIGHT = 30;

// Blue, green, red and alpha of a pixel of an RGB24, BGR24, BGR0 or BGRA frame.
std::array<int, 4> Bgra(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
{
    // Brings the formats to one channel order, so an RGB24 picture can be compared with the BGRA
    // picture a cut makes of it. Formats without alpha report 255, the value an opaque BGRA pixel
    // has.
    switch (frame->GetPixelFormat())
    {
    case PIX_FMT_RGB24:
        return {ByteAt(frame, x, y, 2), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 0), 255};
    case PIX_FMT_BGR24:
    case PIX_FMT_BGR0:
        return {ByteAt(frame, x, y, 0), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 2), 255};
    case PIX_FMT_BGRA:
        return {ByteAt(frame, x, y, 0), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 2), ByteAt(frame, x, y, 3)};
    default:
        // The failure is not fatal: the test goes on with four zeros for this pixel.
        ADD_FAILURE() << "pixel format " << int(frame->GetPixelFormat());
        return {};
    }
}

template <class Kind>
ShapeInfo Shape(IToolsId::Value tool, double x, double y)
{
    // Kind has to be constructible from a tool, give a position that can be assigned to, and
    // convert to ShapeInfo.
    Kind shape(tool);
    shape.GetPosition() = PositionType(x, y, 0.0, false);
    return ShapeInfo(shape);
}

// Every pixel: selected by the outline or not.
std::vector<bool> Selection(const IMaskContours& contours)
{
    // Filled row by row, so the pixel (x, y) is at y * WIDTH + x; the cut test indexes it that
    // way.
    std::vector<bool> selected;
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
            selected.push_back(contours.GetIsInside(Point{int(x), int(y)}));
    return selected;
}

// The rectangle of an outline, as its room to move tells it: {left, right, top, bottom}.
std::array<std::int64_t, 4> RectOf(const IMaskContours& contours, const Conf::FrameInfo& size)
{
    // Asks for shifts far larger than the picture, so that CheckShift answers with the furthest
    // one that keeps the outline inside. For a rectangle {7, 12, 0, 1} in a 40 x 30 picture, back
    // is (-7, 0) and forth is (28, 29), which gives left 7, right 40 - 28 = 12, top 0 and bottom
    // 30 - 29 = 1. Right and bottom are exclusive.
    const Point back = contours.CheckShift(Point{-100000, -100000});
    const Point forth = contours.CheckShift(Point{100000, 100000});
    return {-back.x, std::int64_t(size.width) - forth.x, -back.y, std::int64_t(size.height) - forth.y};
}

// Adds to the engine fixture the means to look at what the engine reported, throw events and usage
// events, and a source of pictures that went through a real file and decoder.
class PicCoreEditingCutPaste : public EngineFixture
{
protected:
    std::vector<std::string> ThrowNames()
    {
        // The names are copied while the lock is held, so the caller can compare them without it.
        std::lock_guard<std::mutex> lock(handlers.mutex);
        return handlers.throwNames;
    }
    // What the last throw event carried, for failure messages.
    std::string LastFailure()
    {
        std::lock_guard<std::mutex> lock(handlers.mutex);
        // Without a throw event the text is empty; back() must not be called on an empty list.
        return handlers.throwExceptions.empty() ? std::string()
                                                : boost::diagnostic_information(handlers.throwExceptions.back());
    }
    std::size_t UsageEvents(const std::string& name)
    {
        // Counts the events since the statistics began, so a test that cares about one operation
        // compares the count before and after it.
        std::size_t count = 0;
        for (const auto& event : statistics.Events())
            count += event.name == name ? 1 : 0;
        return count;
    }

    // A PNG of the size with colour blocks, decoded as the application decodes pictures.
    FramePtr DecodedPicture(int width, int height)
    {
        cv::Mat bgr(height, width, CV_8UC3);
        // The integer divisions make blocks of 100 x 100 pixels: x 999 gives blue 9 * 25 = 225 and
        // y 599 gives green 5 * 40 = 200. The values fit a byte up to a width of 1100 and a height
        // of 700; beyond that blocks would repeat colours.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(std::uint8_t(x / 100 * 25), std::uint8_t(y / 100 * 40), 200);
        // Only the width is in the name, so a second picture of the same width in the same folder
        // replaces the first.
        const std::string path = folder.Path() + "pasted-" + std::to_string(width) + ".png";
        if (!cv::imwrite(path, bgr))
            ADD_FAILURE() << "cannot write " << path;
        Core::PerformanceTimer timer;
        // The converter is given BGR24 and BGRA, both of which Bgra() can read back.
        PhotoUtil::ImageLoader loader(timer, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
        PhotoUtil::ImageLoader::FormatCodec codec;
        return loader.LoadFrame(nullptr, ioPath(path), codec, nullptr);
    }
};

// A cut makes the selection transparent and leaves every other pixel as it was, whatever made
// the selection; a selection of nothing stores the picture itself, made BGRA. One undo brings the
// picture back.
TEST_F(PicCoreEditingCutPaste, CutMakesTheSelectionTransparent)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    engine->SetCurrentTool(IToolsId::OBJECT_ERASE);
    // Serves as the reference for all the cases, which works because each one ends with an undo.
    const FramePtr before = engine->GetVideoPure();
    struct Case
    {
        const char* name;
        std::function<IPhotoCoreDrawerContour::MaskContoursPtr()> select;
        std::size_t fewest;
        std::size_t most;
    };
    // A polygon includes its outline, so x 5 to 20 and y 5 to 15 give 16 * 11 pixels, while a
    // rectangle leaves out its right and bottom ends: 38 - 30 by 29 - 20. The triangle's area is
    // 28 * 23 / 2 = 322; the range above it leaves room for the pixels along the slanted edge. The
    // last rectangle lies wholly outside the picture and still gives an outline, one that selects
    // nothing.
    const std::vector<Case> cases{
        {"polygon", [&] { return engine->GetContours(Polygon{{5, 5}, {20, 5}, {20, 15}, {5, 15}, {5, 5}}); }, 16 * 11,
         16 * 11},
        {"triangle", [&] { return engine->GetContours(Polygon{{2, 2}, {30, 2}, {2, 25}, {2, 2}}); }, 322, 420},
        {"rectangle", [&] { return engine->GetContours(Proc::CropInfo{30, 38, 20, 29}); }, 8 * 9, 8 * 9},
        {"nothing", [&] { return engine->GetContours(Proc::CropInfo{100, 110, 100, 110}); }, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The outline is made here and not in the table, so that it comes from the picture as it
        // is after the previous case's undo.
        const auto contours = c.select();
        ASSERT_TRUE(contours);
        const std::vector<bool> selected = Selection(*contours);
        const auto count = std::size_t(std::count(selected.begin(), selected.end(), true));
        EXPECT_GE(count, c.fewest);
        EXPECT_LE(count, c.most);

        const Index index = engine->GetCurrentIndex();
        engine->Cut(CutSettings::Create(contours));
        ASSERT_EQ(engine->GetCurrentIndex(), index + 1);
        const FramePtr cut = engine->GetVideoPure();
        ASSERT_EQ(cut->GetPixelFormat(), PIX_FMT_BGRA);
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = 0; x < WIDTH; ++x)
            {
                auto expected = Bgra(before, x, y);
                // Only the alpha differs: the colour of a cut pixel has to survive under its
                // transparency.
                expected[3] = selected[y * WIDTH + x] ? 0 : 255;
                ASSERT_EQ(Bgra(cut, x, y), expected) << x << ", " << y;
            }

        // NO_INDEX stands for the current step, so the settings have to be checked before the
        // undo. The tool in the step is the engine's current one, set at the top of the test,
        // although the package carries the copy and paste name.
        const SettingsCore& step = engine->GetSettings(NO_INDEX);
        EXPECT_EQ(step.effects.package.name, IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_COPYPASTE);
        EXPECT_EQ(step.effects.statisticSettings.name, IStatisticsEventHandler::NAME_COPYPASTE_APPLIED);
        EXPECT_EQ(step.effects.package.GetCurrentToolID(), IToolsId::OBJECT_ERASE);
        ASSERT_EQ(step.effects.effects.size(), 1u);
        EXPECT_EQ(step.effects.effects[0]->GetClassId(), CutSettingsStub::CLASS_ID);

        // Going back also readies the next case, which expects to cut the untouched picture.
        engine->Undo();
        EXPECT_EQ(engine->GetCurrentIndex(), index);
        EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(before));
    }
    EXPECT_TRUE(ThrowNames().empty());
}

// A picture with alpha keeps its alpha outside the selection.
TEST_F(PicCoreEditingCutPaste, CutKeepsThePicturesOwnAlpha)
{
    Open(MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        // No value wraps: the alpha reaches 39 * 6 = 234 and the colours 39 + 58 + 80 = 177. From
        // column 10 on the alpha is 60 or more and never 255, so a pixel wrongly cut or wrongly
        // made opaque shows.
        return static_cast<std::uint8_t>(b == 3 ? x * 6 : x + y * 2 + b * 40);
    }));
    const FramePtr before = engine->GetVideoPure();
    ASSERT_EQ(before->GetPixelFormat(), PIX_FMT_BGRA);
    // The right end is exclusive, so columns 0 to 9 are cut over the full height.
    const auto contours = engine->GetContours(Proc::CropInfo{0, 10, 0, HEIGHT});
    engine->Cut(CutSettings::Create(contours));
    const FramePtr cut = engine->GetVideoPure();
    ASSERT_EQ(cut->GetPixelFormat(), PIX_FMT_BGRA);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            auto expected = Bgra(before, x, y);
            expected[3] = x < 10 ? 0 : int(x * 6);
            ASSERT_EQ(Bgra(cut, x, y), expected) << x << ", " << y;
        }
}

// Cut settings without a selection, or settings of another effect, fail to the caller and store
// nothing.
TEST_F(PicCoreEditingCutPaste, CutWithoutSelectionFails)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const Index index = engine->GetCurrentIndex();
    // Written out instead of EXPECT_THROW because the error code inside the exception is checked
    // too.
    try
    {
        engine->Cut(CutSettings::Create(nullptr));
        ADD_FAILURE() << "a cut without a selection was stored";
    }
    catch (const PhotoCoreException& e)
    {
        // The code is reached through a pointer, so a missing one has to end the test before it is
        // dereferenced.
        ASSERT_NE(GetPhotoCoreError(e), nullptr);
        EXPECT_EQ(*GetPhotoCoreError(e), PhotoCoreError::MaskMissing);
    }
    EXPECT_THROW(engine->Cut(CutSettings::CreateBase()), PhotoCoreException);
    // Settings of another effect and null settings both fail as std::bad_cast, not as
    // PhotoCoreException, so a caller that catches only the latter misses them.
    EXPECT_THROW(engine->Cut(new TestEffectSettings<1, 0>()), std::bad_cast);
    EXPECT_THROW(engine->Cut(nullptr), std::bad_cast);
    // The index alone would not show a step that was stored and then stepped back from, hence the
    // undo check as well.
    EXPECT_EQ(engine->GetCurrentIndex(), index);
    EXPECT_FALSE(engine->IsUndoEnabled());
}

// A pasted picture of another size than the canvas moves every shape into the new canvas: from
// x -200 when the pasted item reaches beyond the left edge, from 0 otherwise; one of the canvas's
// size moves nothing. The step holds the pasted picture, the pasted item is stored hidden, one
// usage event tells of it, and one undo takes the step, the item and the moves back together.
TEST_F(PicCoreEditingCutPaste, PasteMovesTheShapesOntoTheNewCanvas)
{
    struct Case
    {
        int width;
        double pastedX;
        int regionX;
        bool moves;
    };
    // The 1000 wide picture is 200 wider than the canvas, so its region starts at 800 - 1000 =
    // -200 or at 0. In the last case the sizes are equal; the shapes are then compared with their
    // old positions and the region has no part in the result.
    for (const Case& c : {Case{1000, -0.1, -200, true}, Case{1000, 0.3, 0, true}, Case{800, -0.1, 0, false}})
    {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", x " + std::to_string(c.pastedX));
        // Called by hand so that no round sees the steps and shapes of the one before. It also
        // runs before the first Open and once more when the test ends, so the fixture's TearDown
        // has to bear repeated calls.
        TearDown();
        Open(Picture(PIX_FMT_RGB24, 800, 600));
        const Conf::FrameInfo canvas = engine->GetVideoInfo(NO_INDEX);
        engine->SetDrawableFrameInfo(canvas);
        engine->SetShape(Shape<RectangleInfo>(IToolsId::SHAPE_FRAME, 0.25, 0.5), nullptr);
        engine->SetShape(Shape<EllipseInfo>(IToolsId::SHAPE_FRAME, 0.75, 0.2), nullptr);
        const std::vector<ShapeInfo> drawn = engine->GetShapeActiveItems(SHAPE_TYPE_ALL);
        ASSERT_EQ(drawn.size(), 2u);
        // Kept as plain numbers, because a ShapeInfo can share its shape with the engine and would
        // then change along with it.
        std::vector<double> drawnX;
        for (const ShapeInfo& shape : drawn)
            drawnX.push_back(shape->GetPosition().GetX());
        const FramePtr original = engine->GetVideoPure();
        const Index index = engine->GetCurrentIndex();
        const std::size_t usageBefore = UsageEvents(IStatisticsEventHandler::NAME_PASTE_APPLIED);

        const FramePtr picture = DecodedPicture(c.width, 600);
        ShapeInfo pasted = Shape<PixmapInfo>(IToolsId::COPYPASTE, c.pastedX, 0.5);
        engine->Paste(pasted, picture);
        // Paste reports a failure as a throw event and not to its caller, so this is checked
        // before anything that relies on the step.
        ASSERT_TRUE(ThrowNames().empty()) << LastFailure();

        EXPECT_EQ(engine->GetCurrentIndex(), index + 1);
        const FramePtr step = engine->GetVideoPure();
        ASSERT_EQ(step->GetFrameInfo().width, std::uint32_t(c.width));
        // The four points lie in blocks of different colours, (150, 250) for one has blue 25 and
        // green 80, so a picture pasted with an offset does not pass easily.
        for (const auto& [x, y] : {std::pair<int, int>{0, 0}, {150, 250}, {c.width - 1, 599}, {c.width / 2, 420}})
            EXPECT_EQ(Bgra(step, x, y), Bgra(picture, x, y)) << x << ", " << y;
        const SettingsCore& settings = engine->GetSettings(NO_INDEX);
        EXPECT_EQ(settings.effects.package.name, IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_COPYPASTE);
        EXPECT_EQ(settings.effects.package.GetCurrentToolID(), IToolsId::COPYPASTE);
        // A paste stores its picture without an effect, unlike a cut, whose step holds one.
        EXPECT_TRUE(settings.effects.effects.empty());

        EXPECT_FALSE(pasted->IsVisible()) << "the caller's shape shares the stored one";
        // GetShapeItems also returns hidden shapes, which GetShapeActiveItems leaves out. The
        // pasted item comes last, after the two drawn ones.
        const std::vector<ShapeInfo> items = engine->GetShapeItems(SHAPE_TYPE_ALL);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[2]->GetShapeType(), SHAPE_TYPE_PIXMAP);
        EXPECT_FALSE(items[2]->IsVisible());
        const ROI region{c.regionX, 0, c.width, 600};
        for (std::size_t i = 0; i < drawn.size(); ++i)
        {
            // The new position has to be the one a crop of the old canvas to the region gives;
            // with a negative start the region reaches beyond the canvas's left edge.
            const double expected = c.moves ? drawn[i].Crop(canvas, region)->GetPosition().GetX() : drawnX[i];
            EXPECT_NEAR(items[i]->GetPosition().GetX(), expected, 1e-9) << "shape " << i;
        }
        if (c.moves)
        {
            // Crop supplies the expected value above, so this check makes sure that the shape
            // moved at all.
            EXPECT_NE(items[0]->GetPosition().GetX(), drawnX[0]);
        }
        EXPECT_EQ(UsageEvents(IStatisticsEventHandler::NAME_PASTE_APPLIED), usageBefore + 1);

        engine->Undo();
        EXPECT_EQ(engine->GetCurrentIndex(), index);
        EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(original));
        // Two active shapes alone could hide a failed restore, so their positions are compared
        // with the numbers noted before the paste.
        const std::vector<ShapeInfo> back = engine->GetShapeActiveItems(SHAPE_TYPE_ALL);
        ASSERT_EQ(back.size(), 2u) << "the pasted item goes with the step";
        for (std::size_t i = 0; i < back.size(); ++i)
            EXPECT_DOUBLE_EQ(back[i]->GetPosition().GetX(), drawnX[i]);
    }
}

// A paste that fails once it stored its picture leaves nothing behind: one "COPYPASTE" throw
// event, no usage event, the picture, shapes and undo history as they were. A paste after it
// works as one undo step and keeps pixels of its own.
TEST_F(PicCoreEditingCutPaste, FailingPasteLeavesNothing)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    engine->SetDrawableFrameInfo(engine->GetVideoInfo(NO_INDEX));
    const FramePtr original = engine->GetVideoPure();
    const Index index = engine->GetCurrentIndex();
    // Ten pixels wider than the canvas, and 90 in every byte, which the last part of the test
    // looks for.
    const FramePtr other = MakeFilled(PIX_FMT_RGB24, WIDTH + 10, HEIGHT, 90);

    struct Case
    {
        const char* name;
        ShapeInfo shape;
        FramePtr frame;
    };
    // Each case leaves out one of the two arguments and passes a usable other one.
    for (const Case& c : {Case{"no shape", ShapeInfo(), other},
                          Case{"no picture", Shape<PixmapInfo>(IToolsId::COPYPASTE, 0.5, 0.5), nullptr}})
    {
        SCOPED_TRACE(c.name);
        // The events add up over the cases, so each one is held against its own start.
        const std::size_t throwsBefore = ThrowNames().size();
        engine->Paste(c.shape, c.frame);
        const std::vector<std::string> names = ThrowNames();
        ASSERT_EQ(names.size(), throwsBefore + 1);
        EXPECT_EQ(names.back(), "COPYPASTE");
        EXPECT_EQ(UsageEvents(IStatisticsEventHandler::NAME_PASTE_APPLIED), 0u);
        EXPECT_EQ(engine->GetCurrentIndex(), index);
        EXPECT_FALSE(engine->IsUndoEnabled());
        // A rolled back paste must not stay behind as a step that redo could bring back.
        EXPECT_FALSE(engine->IsRedoEnabled());
        // This count includes hidden shapes, so a pasted item left in the list would show here.
        EXPECT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), 0u);
        EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(original));
    }

    engine->Paste(Shape<PixmapInfo>(IToolsId::COPYPASTE, 0.5, 0.5), other);
    // Still the two events of the failing cases: the good paste adds none.
    EXPECT_EQ(ThrowNames().size(), 2u) << LastFailure();
    // The step keeps its own pixels when the caller goes on with its frame.
    auto plane = other->GetPlane(0);
    // Fills row by row, each over its own width, so nothing is assumed about how the rows follow
    // one another in memory.
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        std::fill(plane.GetRow(y), plane.GetRow(y) + plane.GetRowWidth(), std::uint8_t(255));
    const std::vector<std::uint8_t> pasted = Pixels(engine->GetVideoPure());
    // Had the step shared the caller's frame, the bytes would now be 255.
    EXPECT_EQ(pasted, std::vector<std::uint8_t>(pasted.size(), 90));
    EXPECT_EQ(engine->GetCurrentIndex(), index + 1);
    EXPECT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u) << "the pasted item is hidden";
    EXPECT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), 1u);
    engine->Undo();
    EXPECT_EQ(engine->GetCurrentIndex(), index);
    EXPECT_FALSE(engine->IsUndoEnabled());
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(original));
}

// Outlines of polygons: none without an area or outside the picture, the polygon's pixels
// (outline and inside) otherwise.
TEST_F(PicCoreEditingCutPaste, PolygonOutlines)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    struct Case
    {
        const char* name;
        Polygon points;
        bool outline;
        std::vector<Point> inside;
        std::vector<Point> outside;
    };
    // The first four have no area, whether or not the last point returns to the first. The
    // triangle's slanted edge runs along x + y = 20: (15, 5) lies on it and (9, 10) just within,
    // both selected, while (14, 14) is beyond. The last polygon is cut at column 0 and keeps its
    // own right and bottom edges, so (10, 8) is selected and (11, 5) and (0, 9) are not.
    const std::vector<Case> cases{
        {"collinear on one column", {{5, 2}, {5, 8}, {5, 15}}, false, {}, {}},
        {"one pixel each way", {{3, 3}, {4, 4}, {3, 3}}, false, {}, {}},
        {"one row", {{3, 3}, {20, 3}, {3, 3}}, false, {}, {}},
        {"no point", {}, false, {}, {}},
        {"outside the picture", {{100, 100}, {120, 100}, {120, 130}, {100, 100}}, false, {}, {}},
        {"triangle of size 10", {{5, 5}, {15, 5}, {5, 15}, {5, 5}}, true, {{5, 5}, {7, 7}, {15, 5}, {5, 15}, {9, 10}},
         {{4, 5}, {14, 14}, {16, 5}, {30, 20}}},
        {"across the left edge", {{-10, 2}, {10, 2}, {10, 8}, {-10, 8}, {-10, 2}}, true, {{0, 2}, {10, 8}},
         {{11, 5}, {0, 9}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto contours = engine->GetContours(c.points);
        // A polygon that selects nothing gives a null outline, so the checks below are left out
        // for it.
        ASSERT_EQ(bool(contours), c.outline);
        if (!contours)
            continue;
        for (const Point& p : c.inside)
            EXPECT_TRUE(contours->GetIsInside(p)) << p.x << ", " << p.y;
        for (const Point& p : c.outside)
            EXPECT_FALSE(contours->GetIsInside(p)) << p.x << ", " << p.y;
        EXPECT_FALSE(contours->GetMaskContours(0, 0, 0).empty()) << "the outline is traced";
    }
}

// Outlines of rectangles: one empty in one direction is widened by a pixel inside the picture's
// edge, one empty both ways gives none.
TEST_F(PicCoreEditingCutPaste, RectangleOutlines)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const Conf::FrameInfo size = engine->GetVideoInfo(NO_INDEX);
    struct Case
    {
        Proc::CropInfo rect;
        bool outline;
        std::array<std::int64_t, 4> widened;
    };
    // The values are left, right, top and bottom. The empty direction grows towards 0: columns 5
    // to 5 become 4 to 5. At 0 there is no room for that, so the far end moves instead and 0 to 0
    // becomes 0 to 1.
    for (const Case& c : {Case{{5, 5, 3, 8}, true, {4, 5, 3, 8}}, Case{{0, 0, 0, 0}, false, {}},
                          Case{{0, 0, 2, 4}, true, {0, 1, 2, 4}}, Case{{3, 9, 6, 6}, true, {3, 9, 5, 6}},
                          Case{{7, 12, 0, 0}, true, {7, 12, 0, 1}}, Case{{6, 6, 9, 9}, false, {}}})
    {
        SCOPED_TRACE(std::to_string(c.rect.left) + " " + std::to_string(c.rect.right) + " " +
                     std::to_string(c.rect.top) + " " + std::to_string(c.rect.bottom));
        const auto contours = engine->GetContours(c.rect);
        ASSERT_EQ(bool(contours), c.outline);
        if (!contours)
            continue;
        EXPECT_EQ(RectOf(*contours, size), c.widened);
        std::size_t selected = 0;
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = 0; x < WIDTH; ++x)
            {
                // Left and top belong to the rectangle, right and bottom do not, so {4, 5, 3, 8}
                // holds one column of five pixels.
                const bool inside = x >= c.widened[0] && x < c.widened[1] && y >= c.widened[2] && y < c.widened[3];
                EXPECT_EQ(contours->GetIsInside(Point{int(x), int(y)}), inside) << x << ", " << y;
                selected += inside ? 1 : 0;
            }
        // Counts the expected pixels, so a mistaken entry in the table cannot pass by expecting
        // nothing.
        EXPECT_GT(selected, 0u);
    }
}

// Polygon points far outside the picture select the pixels the polygon cut at the picture's edge
// selects, at once, up to the ends of the 32-bit range.
TEST_F(PicCoreEditingCutPaste, FarPolygonPointsSelectAsTheirPartOnThePicture)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const Conf::FrameInfo size = engine->GetVideoInfo(NO_INDEX);
    // Fits a 32-bit int, but the distance from -far to far, 4000000000, does not, so a width
    // computed in 32 bits would overflow.
    const int far = 2000000000;
    struct Case
    {
        const char* name;
        Polygon far;
        Polygon near;
    };
    // Both polygons of a case cover the same part of the picture. The near one ends 5 pixels
    // beyond the edge, so its sides out there do not add pixels either.
    const std::vector<Case> cases{
        {"band", {{-far, 10}, {far, 10}, {far, 20}, {-far, 20}, {-far, 10}},
         {{-5, 10}, {WIDTH + 5, 10}, {WIDTH + 5, 20}, {-5, 20}, {-5, 10}}},
        {"column", {{12, -far}, {25, -far}, {25, far}, {12, far}, {12, -far}},
         {{12, -5}, {25, -5}, {25, HEIGHT + 5}, {12, HEIGHT + 5}, {12, -5}}},
        {"band at the ends of the range", {{INT_MIN, 4}, {INT_MAX, 4}, {INT_MAX, 9}, {INT_MIN, 9}, {INT_MIN, 4}},
         {{-5, 4}, {WIDTH + 5, 4}, {WIDTH + 5, 9}, {-5, 9}, {-5, 4}}},
        {"corner", {{-far, -far}, {20, -far}, {20, 15}, {-far, 15}, {-far, -far}},
         {{-5, -5}, {20, -5}, {20, 15}, {-5, 15}, {-5, -5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the far outline is timed. The bound is wide for a 40 x 30 picture and is meant to
        // catch work that grows with the polygon's size.
        const auto start = std::chrono::steady_clock::now();
        const auto farContours = engine->GetContours(c.far);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0) << "the far parts of the polygon are not walked";
        const auto nearContours = engine->GetContours(c.near);
        ASSERT_TRUE(nearContours);
        ASSERT_TRUE(farContours);
        EXPECT_EQ(Selection(*farContours), Selection(*nearContours));
        // The room to move has to agree as well: it must follow the part on the picture, not the
        // far points.
        EXPECT_EQ(RectOf(*farContours, size), RectOf(*nearContours, size));
    }
}

// The outline of the current mask comes from the engine's cache: the same object for the same
// mask and values until the mask changes; none without a mask.
TEST_F(PicCoreEditingCutPaste, MaskOutlinesComeFromTheCache)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    EXPECT_FALSE(engine->GetMaskContours({128}));

    cv::Mat mask(HEIGHT, WIDTH, CV_8UC1, cv::Scalar(0));
    // The rectangle is x, y, width and height: columns 10 to 21 and rows 5 to 12 are selected.
    mask(cv::Rect(10, 5, 12, 8)).setTo(128);
    const std::string path = folder.Path() + "mask.pgm";
    ASSERT_TRUE(cv::imwrite(path, mask));
    engine->LoadMask(ioPath(path));
    ASSERT_TRUE(ThrowNames().empty());
    ASSERT_TRUE(engine->GetMask());

    const auto first = engine->GetMaskContours({128});
    ASSERT_TRUE(first);
    // Compares the pointers, so an equal outline that was traced anew would fail.
    EXPECT_EQ(engine->GetMaskContours({128}), first);
    const auto& traced = first->GetMaskContours(0, 0, 0);
    ASSERT_EQ(traced.size(), 1u);
    // Starting at the opposite ends of the range lets the first point set all four values.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const Point& p : traced[0])
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The traced points lie on the selected pixels themselves, so the far ends are inclusive: 10 +
    // 12 - 1 = 21 and 5 + 8 - 1 = 12.
    EXPECT_EQ((std::array<int, 4>{minX, maxX, minY, maxY}), (std::array<int, 4>{10, 21, 5, 12}));
    // The values are part of what the cache goes by: another list must not return the outline kept
    // for 128.
    EXPECT_NE(engine->GetMaskContours({90}), first);

    // Loading the mask was one undo step, and taking it back has to drop the kept outline along
    // with the mask.
    engine->Undo();
    EXPECT_FALSE(engine->GetMaskContours({128})) << "no mask after the undo";
}
}

namespace
{
// Shapes are stored with the engine's current tool, whatever tool they carried; the caller's
// shape stays as it was. The picture's size is the current step's.
TEST_F(PicCoreEditingCutPaste, StoredShapesCarryTheEnginesTool)
{
    Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
    const Conf::FrameInfo size = engine->GetVideoInfo(NO_INDEX);
    EXPECT_EQ(size.width, WIDTH);
    EXPECT_EQ(size.height, HEIGHT);

    engine->SetCurrentTool(IToolsId::SHAPE_ARROW);
    ShapeInfo shape = Shape<RectangleInfo>(IToolsId::SHAPE_FRAME, 0.3, 0.3);
    // The shape is given a tool different from both its first one and the engine's, so the checks
    // below can tell which of the three was stored.
    shape->SetCurrentTool(IToolsId::TEXT);
    engine->SetShape(shape, nullptr);
    EXPECT_EQ(engine->GetShapeItemInfo(0, NO_INDEX)->GetCurrentToolID(), IToolsId::SHAPE_ARROW);
    EXPECT_EQ(shape->GetCurrentToolID(), IToolsId::TEXT);
    // The caller's shape also gets no index, so SetShape stored a copy; Paste, by contrast, shares
    // the caller's shape.
    EXPECT_EQ(shape->GetIndex(), -1);

    engine->SetCurrentTool(IToolsId::SHAPE_MARKER);
    engine->SetShapes({Shape<EllipseInfo>(IToolsId::SHAPE_FRAME, 0.5, 0.5), Shape<LineInfo>(IToolsId::SHAPE_LINE, 0.1, 0.9)});
    ASSERT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), 3u);
    EXPECT_EQ(engine->GetShapeItemInfo(1, NO_INDEX)->GetCurrentToolID(), IToolsId::SHAPE_MARKER);
    EXPECT_EQ(engine->GetShapeItemInfo(2, NO_INDEX)->GetCurrentToolID(), IToolsId::SHAPE_MARKER);
    // One undo takes both shapes of SetShapes and leaves the one set before them.
    engine->Undo();
    EXPECT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 1u) << "the shapes set together go together";
}
}
