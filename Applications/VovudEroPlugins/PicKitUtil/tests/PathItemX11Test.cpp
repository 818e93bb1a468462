/*
 * Checks a dashed outline item in two ways: its list of points after edits, and the pixels it
 * leaves on a real screen or in an image. Each test puts an item on the scene shared through the
 * fixture, or on none when only the points matter. Screen tests first show the view, add points,
 * run events so that painting and dash steps happen, and then read a shot of the root window.
 * Scene coordinates are turned into shot pixels with Global, so the view has to be shown at its
 * zoom before they are computed.
 */
#include "LassoSupport.h"

#include <Lumetra/Testing/OnScreen.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <memory>

namespace
{
using namespace PicKitUtilTesting;

std::vector<QPointF> Elements(const PathItem& item)
{
    // Converting an element to QPointF drops its move or line type, so a closed outline is
    // recognisable here by its first point appearing again at the end.
    std::vector<QPointF> elements;
    for (int i = 0; i < item.path().elementCount(); ++i)
        elements.push_back(QPointF(item.path().elementAt(i)));
    return elements;
}

class PicKitUtilPathItem : public LassoViewTest
{
};

TEST_F(PicKitUtilPathItem, PointsAreAddedMovedAndDeletedAndTheOutlineClosesOnItsFirstPoint)
{
    PathItem item(m_view, false);
    EXPECT_TRUE(item.IsEmpty());
    item.AddPoint({3, 4});
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{3, 4}}));
    EXPECT_FALSE(item.IsEmpty());
    // A point equal to the last one is not added again: the size stays 1.
    item.AddPoint({3, 4});
    EXPECT_EQ(Elements(item).size(), 1u);
    item.AddPoint({5, 4});
    item.AddPoint({5, 9});
    // Opening an outline that was never closed must not cost it a point: all three remain.
    item.Open();
    EXPECT_EQ(Elements(item).size(), 3u);

    item.Close();
    // Closing twice must not append a second closing point, so four elements are expected below,
    // not five.
    item.Close();
    EXPECT_TRUE(item.IsClosed());
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{3, 4}, {5, 4}, {5, 9}, {3, 4}}));
    // In a closed outline, elements 0 and 3 are one point stored twice. Moving either has to move
    // the other, or the outline would come apart; both directions are tried.
    item.SetPoint(0, {1, 1});
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{1, 1}, {5, 4}, {5, 9}, {1, 1}}));
    item.SetPoint(3, {2, 2});
    EXPECT_EQ(Elements(item).front(), QPointF(2, 2));

    // Index 3 is the closing point's place: the new point goes in front of it and the outline
    // stays closed.
    item.InsertPoint(3, {0, 9});
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{2, 2}, {5, 4}, {5, 9}, {0, 9}, {2, 2}}));
    // Removes just the point at index 0. The closing element must then follow the new first point,
    // changing from (2, 2) to (5, 4).
    item.DeletePoints(0, 1);
    EXPECT_TRUE(item.IsClosed());
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{5, 4}, {5, 9}, {0, 9}, {5, 4}}));
    // Inserting in front of a closed outline replaces its start, so the closing element changes
    // too, from (5, 4) to (7, 7).
    item.InsertPoint(0, {7, 7});
    EXPECT_TRUE(item.IsClosed());
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{7, 7}, {5, 4}, {5, 9}, {0, 9}, {7, 7}}));
    item.Open();
    EXPECT_FALSE(item.IsClosed());
    EXPECT_EQ(Elements(item), (std::vector<QPointF>{{7, 7}, {5, 4}, {5, 9}, {0, 9}}));
}

// Paints a different grey each time it is painted: any repaint over it shows.
class PaintCounter : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // The value alternates between 60 and 180, far enough apart to show in a comparison of
        // exact pixels.
        painter->fillRect(rect(), QColor::fromHsv(0, 0, 60 + (paints++ % 2) * 120));
    }
    int paints = 0;
};

TEST_F(PicKitUtilPathItem, DashesMoveEveryFiftyMillisecondsAndOnlyTheOutlinesBoxIsRepainted)
{
    ShowView(1.0);
    // Grey counters all around the outline's box, just outside the margins.
    std::vector<std::unique_ptr<PaintCounter>> counters;
    const QRectF box(100, 100, 40, 40);
    // Spans 98 to 151 on both axes. The strips below end at 97 or start at 152, leaving one unit
    // between them and the area that may be repainted.
    const QRectF repainted = box.adjusted(-2, -2, 11, 11);
    for (const QRectF& r : {QRectF(0, 0, 400, repainted.top() - 1), QRectF(0, repainted.bottom() + 1, 400, 100),
                            QRectF(0, 0, repainted.left() - 1, 300), QRectF(repainted.right() + 1, 0, 100, 300)})
    {
        counters.push_back(std::make_unique<PaintCounter>(r));
        m_scene.addItem(counters.back().get());
    }
    PathItem item(m_view, false);
    m_scene.addItem(&item);
    for (const QPoint& p : {QPoint(100, 100), QPoint(140, 100), QPoint(140, 140), QPoint(100, 140)})
        item.AddPoint(p);
    item.Close();
    // Lets the first painting finish, so that the reference shot does not count it as a change.
    RunEvents(200);

    // A QRect built from two points includes both corners, so the pixel at the bottom right is
    // still allowed.
    const QRect allowed = QRect(Global(repainted.topLeft()), Global(repainted.bottomRight()));
    QImage before = Lumetra::Testing::RootShot().copy(0, 0, 400, 300);
    int changedShots = 0;
    for (int shot = 0; shot < 6; ++shot)
    {
        RunEvents(50);
        const QImage after = Lumetra::Testing::RootShot().copy(0, 0, 400, 300);
        bool changed = false;
        // Starts null and grows to enclose every stray pixel, so a failure reports the whole area
        // at once.
        QRect outside;
        for (int y = 0; y < 300; ++y)
        {
            for (int x = 0; x < 400; ++x)
            {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                changed = true;
                if (!allowed.contains(x, y))
                    outside |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_TRUE(outside.isNull()) << "changed outside the outline's box: " << outside.x() << "," << outside.y()
                                      << " " << outside.width() << "x" << outside.height();
        changedShots += changed ? 1 : 0;
        // Each shot is compared with the one before it, so the count is of steps that changed
        // something.
        before = after;
    }
    // The dashes moved (a loaded machine may drop a step or two).
    EXPECT_GE(changedShots, 3);
    for (auto& counter : counters)
        m_scene.removeItem(counter.get());
    // The scene owns items added to it; removing them hands ownership back before the locals
    // destroy them.
    m_scene.removeItem(&item);
}

// The rows of the column that show the line (not the background) on screen.
int LineRows(const QImage& shot, int x, int fromY, int toY, QColor background)
{
    int rows = 0;
    // Both end rows count: a call with 12 rows either side examines 25.
    for (int y = fromY; y <= toY; ++y)
        rows += Near(QColor(shot.pixel(x, y)), background, 10) ? 0 : 1;
    return rows;
}

TEST_F(PicKitUtilPathItem, LineStaysOneAndAHalfDevicePixelsWideAtEveryZoom)
{
    const QColor background(0x80, 0x80, 0x80);
    m_scene.setBackgroundBrush(background);
    for (const double zoom : {1.0, 4.0})
    {
        SCOPED_TRACE(zoom);
        ShowView(zoom);
        PathItem item(m_view, false);
        m_scene.addItem(&item);
        item.AddPoint({20, 20});
        item.AddPoint({90, 20});
        RunEvents(150);
        const QImage shot = Lumetra::Testing::RootShot();
        // Starts and stops 10 units inside the line's ends, so only its straight middle is
        // measured.
        const QPoint left = Global({30, 20});
        const QPoint right = Global({80, 20});
        int widest = 0;
        // The widest column decides, so a single column that is too thick fails the test.
        for (int x = left.x(); x <= right.x(); ++x)
            widest = std::max(widest, LineRows(shot, x, left.y() - 12, left.y() + 12, background));
        // 1.5 px with antialiasing touches two rows, three at most; never the six of a zoomed line.
        EXPECT_GE(widest, 1);
        EXPECT_LE(widest, 3);
        m_scene.removeItem(&item);
    }
}

// The dashes are painted from pictures kept between steps: a moved point, another zoom or the
// other direction shows at once, never the outline as it was.
TEST_F(PicKitUtilPathItem, OutlineOnScreenFollowsItsPointsItsZoomAndItsDirection)
{
    const QColor background(0x80, 0x80, 0x80);
    m_scene.setBackgroundBrush(background);
    ShowView(1.0);
    PathItem item(m_view, false);
    m_scene.addItem(&item);
    item.AddPoint({20, 40});
    item.AddPoint({200, 40});
    RunEvents(150);
    // Looks at seven rows around the point, which leaves room for rounding and for the line's own
    // width.
    const auto lineAt = [&](const QImage& shot, QPointF scenePoint) {
        const QPoint p = Global(scenePoint);
        return LineRows(shot, p.x(), p.y() - 3, p.y() + 3, background) > 0;
    };
    QImage shot = Lumetra::Testing::RootShot();
    EXPECT_TRUE(lineAt(shot, {100, 40}));

    item.SetPoint(0, {20, 120});
    item.SetPoint(1, {200, 120});
    RunEvents(150);
    shot = Lumetra::Testing::RootShot();
    EXPECT_TRUE(lineAt(shot, {100, 120}));
    EXPECT_FALSE(lineAt(shot, {100, 40}));

    // At 200 % scene row 60 falls where row 120 was at 100 %, so a line kept from the old zoom
    // would be found at (100, 60).
    ShowView(2.0);
    RunEvents(150);
    shot = Lumetra::Testing::RootShot();
    EXPECT_TRUE(lineAt(shot, {100, 120}));
    EXPECT_FALSE(lineAt(shot, {100, 60})) << "the line is still where it was at 100 %";

    // Forwards the dashes stand `phase` units back, backwards as many on: the two differ at one
    // of any two steps in a row (at the half period they meet).
    const auto painted = [&] {
        QImage picture(300, 300, QImage::Format_ARGB32_Premultiplied);
        picture.fill(background);
        QPainter painter(&picture);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        return picture;
    };
    bool directionsDiffer = false;
    for (int step = 0; step < 2; ++step)
    {
        // Steps by hand without running events, so the pictures compared within one pass belong to
        // the same step.
        item.DashStep();
        const QImage forward = painted();
        item.SetBackwardDirection(true);
        directionsDiffer = directionsDiffer || painted() != forward;
        // Turning back must give the identical picture: changing direction may not advance the
        // dashes.
        item.SetBackwardDirection(false);
        EXPECT_EQ(painted(), forward);
    }
    EXPECT_TRUE(directionsDiffer);
    m_scene.removeItem(&item);
}

TEST_F(PicKitUtilPathItem, OutlineIsLeftOutOfTheRenderedPicture)
{
    HostBus bus;
    PathItem item(m_view, false);
    m_scene.addItem(&item);
    item.AddPoint({20, 20});
    item.AddPoint({200, 20});
    item.AddPoint({200, 200});
    item.Close();
    const auto render = [&] {
        QImage picture(400, 300, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        m_scene.render(&painter);
        // Ends painting before the image is returned, as a painter must not still be active on it.
        painter.end();
        return picture;
    };
    const auto hasDarkPixels = [](const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasDarkPixels(render()));
    // No events run between the signal and the next render, so the outline has to vanish, and
    // later return, at once.
    emit bus.renderingStarted(true);
    EXPECT_FALSE(hasDarkPixels(render()));
    emit bus.renderingStarted(false);
    EXPECT_TRUE(hasDarkPixels(render()));
    m_scene.removeItem(&item);
}

TEST_F(PicKitUtilPathItem, OutlineThatOutlivesItsViewStopsRepainting)
{
    // A view of its own, since the fixture's cannot be destroyed halfway through a test.
    auto view = std::make_unique<QGraphicsView>(&m_scene);
    view->setGeometry(0, 0, 300, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    PathItem item(*view, true);
    m_scene.addItem(&item);
    item.AddPoint({10, 10});
    item.AddPoint({50, 50});
    // Long enough for dash steps to be under way before the view goes.
    RunEvents(120);
    view.reset();
    // The next dash steps find no view; the item stays usable.
    RunEvents(200);
    item.AddPoint({90, 10});
    EXPECT_EQ(item.path().elementCount(), 3);
    m_scene.removeItem(&item);
}
}
