// The magnifier and the picker sight on a scene, with a grabber that gives a two-colour picture;
// the still below the canvas built from a grabber.

#include "FakeCanvas.h"

#include "AreaSelector/MagnifierSight.h"
#include "AreaSelector/ScreenshotTakerBelowCanvas.h"

#include "../src/SightItems.h"

#include "AreaSelector/DesktopAreaSelector.h"
#include "Native/Services.h"
#include "Native/Testing/FakeFrameGrabber.h"
#include "Native/Testing/FakeScreens.h"
#include "Native/Testing/FakeWindowComposer.h"

#include "Korvel/Testing/Settings/LogCapture.h"

#include <QTest>

#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

// Red left of x = 1000, blue from there on, in the requested rectangle's coordinates.
class TwoColourTaker : public Korvel::Rv::IScreenshotTaker
{
public:
    QImage TakeScreenshot(const QRect& rect) const override
    {
        ++grabs;
        lastRect = rect;
        if (failing)
            return QImage();
        QImage image(rect.size(), QImage::Format_RGB32);
        // Column x of the image is desktop column rect.left() + x: for a grab starting at 990,
        // columns 0..9 are red and the rest blue.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, rect.left() + x < 1000 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        return image;
    }
    bool CanTakeScreenshotWithoutAppWindows() const override { return true; }

    mutable int grabs = 0;
    mutable QRect lastRect;
    bool failing = false;
};

class MagnifierTest : public testing::Test
{
protected:
    MagnifierTest() { scene.setSceneRect(0, 0, 1280, 800); }

    // The cast is unchecked, and GetItem() is null before PrepareSight() and after ResetSight(),
    // so use the result only in between.
    MagnifierSightItem* Item() const { return static_cast<MagnifierSightItem*>(sight.GetItem()); }

    // Draws the scene one unit to one pixel on a transparent ground, so scene coordinates can be
    // used as pixel positions and an alpha of 0 means that nothing was painted there.
    QImage Render()
    {
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 1280, 800), QRectF(0, 0, 1280, 800));
        return image;
    }

    std::shared_ptr<TwoColourTaker> taker = std::make_shared<TwoColourTaker>();
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>();
    MagnifierSight sight{taker, canvas};
    // Goes before the sight, being declared after it, and deletes an item still on it; tests that
    // end without ResetSight() rely on the sight standing that.
    QGraphicsScene scene;
};

TEST_F(MagnifierTest, NothingBeforePrepareAndAfterReset)
{
    sight.UpdateSight(QPoint(10, 10));
    EXPECT_EQ(sight.GetItem(), nullptr);
    sight.PrepareSight(&scene);
    ASSERT_NE(sight.GetItem(), nullptr);
    EXPECT_FALSE(sight.GetItem()->isVisible());
    sight.ResetSight();
    EXPECT_EQ(sight.GetItem(), nullptr);
    sight.UpdateSight(QPoint(10, 10));
    EXPECT_THROW(MagnifierSight(nullptr, canvas), std::logic_error);
}

TEST_F(MagnifierTest, GuidesReachTheEdgesAndAimMarksSitApart)
{
    sight.PrepareSight(&scene);
    sight.UpdateSight(QPoint(600, 400));
    ASSERT_TRUE(Item()->isVisible());
    const auto& guides = Item()->Guides();
    // The guides run up, down, left and right from the cursor, leaving 10 free pixels on each
    // side: 400 - 11 = 389 and 400 + 11 = 411. The ends are inclusive, so 800 rows end at 799.
    EXPECT_EQ(guides[0]->GetLine(), QLine(600, 0, 600, 389));
    EXPECT_EQ(guides[1]->GetLine(), QLine(600, 411, 600, 799));
    EXPECT_EQ(guides[2]->GetLine(), QLine(0, 400, 589, 400));
    EXPECT_EQ(guides[3]->GetLine(), QLine(611, 400, 1279, 400));
    const auto* aim = static_cast<SightLineItem*>(guides[3]->childItems().at(0));
    EXPECT_EQ(aim->GetLine(), QLine(650, 400, 756, 400));
}

TEST_F(MagnifierTest, GlassMovesToAnotherCornerNearTheEdges)
{
    sight.PrepareSight(&scene);
    struct Case
    {
        QPoint cursor;
        QPoint glassTopLeft;
    };
    // Below a cursor at row 780 the glass would cover rows 811..910, past the screen's end, so it
    // goes above and covers 651..750. At column 20 the left place would start at -109, so it moves
    // right to 20 + 31 = 51.
    const Case cases[] = {
        {{600, 400}, {471, 431}},  // below-left: 30 left of and 31 below the cursor
        {{600, 780}, {471, 651}},  // near the bottom: above-left
        {{20, 400}, {51, 431}},    // near the left edge: below-right
        {{20, 780}, {51, 651}},    // near the bottom-left corner: above-right
    };
    for (const Case& c : cases)
    {
        sight.UpdateSight(c.cursor);
        EXPECT_EQ(Item()->MagnifierRect(), QRect(c.glassTopLeft, QSize(100, 100))) << c.cursor.x() << "," << c.cursor.y();
    }
    // No place fits a screen smaller than the glass: below-left anyway, with a warning that names
    // the function like every other line.
    canvas->screens = {QRect(0, 0, 120, 120)};
    Korvel::Testing::LogCapture log;
    sight.UpdateSight(QPoint(60, 60));
    EXPECT_EQ(Item()->MagnifierRect(), QRect(QPoint(-69, 91), QSize(100, 100)));
    // How often the place is worked out is left open: equal counts show that each warning carries
    // the function's name, and the lower bound of 1 keeps two zero counts from passing.
    const int warnings = log.Count("Unable to determine best position for magnifier");
    EXPECT_EQ(log.Count("MagnifierSightItem::MagnifierRect() const: Unable to determine best position for magnifier"),
              warnings);
    EXPECT_GE(warnings, 1);
}

TEST_F(MagnifierTest, GlassShowsFiveByFiveBlocksWithAGridAndACrosshair)
{
    sight.PrepareSight(&scene);
    sight.UpdateSight(QPoint(1000, 400)); // the cursor sits on the first blue column
    const QImage shown = Render();
    // Ten pixels on either side of the cursor: 21 x 21, which at five to one gives 105 scaled
    // columns, of which the picture takes 100.
    EXPECT_EQ(taker->lastRect, QRect(QPoint(990, 390), QPoint(1010, 410)));
    const QImage& picture = Item()->GetMagnifiedPicture();
    ASSERT_EQ(picture.size(), QSize(100, 100));
    // Grabbed columns 0..9 are red: 50 scaled columns, from which the picture starts at 3.
    EXPECT_EQ(picture.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(60, 20), qRgb(0, 0, 255));
    // The last red scaled column is 49, picture column 46. Column 47 is a grid line, so blue is
    // first checked at 48.
    EXPECT_EQ(picture.pixel(46, 20), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(48, 21), qRgb(0, 0, 255));
    // Grid lines every 5 scaled pixels: picture columns and rows 2, 7, 12, ...
    EXPECT_NE(picture.pixel(22, 20), qRgb(255, 0, 0));
    EXPECT_NE(picture.pixel(20, 27), qRgb(255, 0, 0));
    // The glass is drawn below-left of the cursor with the picture inside and the crosshair at
    // its centre.
    EXPECT_EQ(Item()->MagnifierRect(), QRect(871, 431, 100, 100));
    // The glass is painted one pixel up and left of the rectangle MagnifierRect() gives; the pixel
    // positions below count from the painted one.
    const QRect glass(870, 430, 100, 100); // centred on (920, 480)
    EXPECT_EQ(shown.pixel(glass.left() + 20, glass.top() + 20), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(glass.left() + 70, glass.top() + 20), qRgb(0, 0, 255));
    // Ten columns right of the centre and, on the next line, 35 rows above it: one point on either
    // bar of the crosshair.
    EXPECT_EQ(QColor(shown.pixel(930, 480)), QColor(0xfb, 0xb8, 0x4b));
    EXPECT_EQ(QColor(shown.pixel(920, 445)), QColor(0xfb, 0xb8, 0x4b));
    // The corner is about 69 pixels from the centre, 49 in either direction, beyond a radius of
    // 50.
    EXPECT_EQ(qAlpha(shown.pixel(glass.left() + 1, glass.top() + 1)), 0); // outside the round glass
    shown.copy(glass.adjusted(-20, -40, 60, 20)).save(QStringLiteral("/tmp/lumetra-magnifier-unit.png"));
}

TEST_F(MagnifierTest, AFailedGrabLeavesTheGlassOut)
{
    taker->failing = true;
    sight.PrepareSight(&scene);
    sight.UpdateSight(QPoint(600, 400));
    const QImage shown = Render();
    EXPECT_TRUE(Item()->GetMagnifiedPicture().isNull());
    // The centre of where the glass would be, 80 left of and 80 below the cursor; the crosshair
    // must be missing too, not just the picture.
    EXPECT_EQ(qAlpha(shown.pixel(520, 480)), 0);
    EXPECT_NE(qAlpha(shown.pixel(600, 100)), 0); // the guides are still drawn
}

TEST(PickerSightTest, FollowsTheCursorUntilReset)
{
    QGraphicsScene scene;
    PickerSight sight;
    sight.UpdateSight(QPoint(5, 5));
    EXPECT_EQ(sight.GetItem(), nullptr);
    sight.PrepareSight(&scene);
    sight.UpdateSight(QPoint(300, 200));
    ASSERT_NE(sight.GetItem(), nullptr);
    EXPECT_TRUE(sight.GetItem()->isVisible());
    EXPECT_EQ(sight.GetItem()->pos(), QPointF(300, 200));
    // The bounds are in the item's own coordinates, centred on its origin, which pos() puts on the
    // cursor.
    EXPECT_EQ(sight.GetItem()->boundingRect(), QRectF(-155, -155, 310, 310));
    sight.ResetSight();
    EXPECT_EQ(sight.GetItem(), nullptr);
}

TEST(ScreenshotTakerBelowCanvasTest, BuiltFromAGrabberPassesStillsThrough)
{
    auto taker = std::make_shared<TwoColourTaker>();
    ScreenshotTakerBelowCanvas below(taker);
    below.PrepareScreenshot();
    below.ResetScreenshot();
    EXPECT_FALSE(below.IsSnapshotMode());
    EXPECT_TRUE(below.CanTakeScreenshotWithoutAppWindows());
    const QImage still = below.TakeScreenshot(QRect(990, 0, 20, 10));
    EXPECT_EQ(still, taker->TakeScreenshot(QRect(990, 0, 20, 10)));
    // The typed null picks the constructor that takes a grabber over the one that takes a desktop
    // view.
    EXPECT_THROW(ScreenshotTakerBelowCanvas(std::shared_ptr<Korvel::Rv::IScreenshotTaker>()), std::logic_error);
}

// Where stills would show this program's windows, the canvas hides while the magnifier starts
// and comes back 250 ms later: only to the selector that still owns it.
TEST(ScreenshotTakerBelowCanvasTest, TheCanvasComesBackOnlyToTheSelectorThatStillOwnsIt)
{
    auto composer = std::make_shared<Native::Testing::FakeWindowComposer>(1.0, qRgb(1, 2, 3));
    composer->SetAvailable(false);
    Native::Services::SetWindowComposer(composer);
    auto screens = std::make_shared<Native::Testing::FakeScreens>();
    screens->SetScreens({{1, QRect(0, 0, 1280, 800), "A", true, 1.0}});
    Native::Services::SetScreens(screens);
    Native::Services::SetFrameGrabberFactory([] { return std::make_unique<Native::Testing::FakeFrameGrabber>(1); });

    auto canvas = std::make_shared<FakeCanvas>();
    auto selector = std::make_shared<DesktopAreaSelector>(canvas);
    auto other = std::make_shared<DesktopAreaSelector>(canvas);
    struct Case
    {
        const char* name;
        std::function<void()> meanwhile;
        bool shownAgain;
    };
    const Case cases[] = {
        {"still the owner", [] {}, true},
        {"hidden", [&] { selector->SetEnabled(false); }, false},
        {"taken by another", [&] { other->SetEnabled(true); }, false},
    };
    for (const Case& c : cases)
    {
        // Makes the selector the owner again, whatever the round before did to it.
        selector->SetEnabled(true);
        ScreenshotTakerBelowCanvas below(std::static_pointer_cast<Korvel::Rv::Service::DesktopCanvas::IDesktopView>(canvas));
        ASSERT_TRUE(below.IsSnapshotMode()) << c.name;
        below.PrepareScreenshot();
        EXPECT_FALSE(canvas->visible) << c.name;
        c.meanwhile();
        // Written straight into the fake, so ownership is untouched: another selector taking over
        // may have shown the canvas, and from here only the delayed return can set it to true.
        canvas->visible = false;
        // Runs the event loop past the 250 ms, without which the delayed return could not fire.
        QTest::qWait(400);
        EXPECT_EQ(canvas->visible, c.shownAgain) << c.name;
    }
    Native::Services::Reset();
}
}
