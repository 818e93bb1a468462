/*
 * Checks how a lasso outline keeps its points, its anchors (the points that carry a handle) and
 * its drawn path in step while it is built, corrected, trimmed, dragged or stored. Polygons put
 * their handles and path into the fixture's one scene, so results are read both from the polygon
 * and from the items found there. Handles report to the fixture's callback, which the drag test
 * wires back into the polygon. The last two tests put several polygons into a set and check when
 * it announces changes and which point it finds at a position.
 */
#include "LassoSupport.h"

#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygonsHelper.h>

#include <Korvel/Core/Property.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <QSignalSpy>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace
{
using namespace PicKitUtilTesting;
using Korvel::VovudEro::LassoPolygon;
using Korvel::VovudEro::LassoPolygonsHelper;

QPolygon Poly(std::initializer_list<QPoint> points)
{
    return QPolygon(QVector<QPoint>(points));
}

// Points 0 .. n-1 along a line, one every `step` scene units.
QPolygon Line(int n, QPoint from = QPoint(20, 20), QPoint step = QPoint(10, 0))
{
    QPolygon points;
    for (int i = 0; i < n; ++i)
        points.append(from + step * i);
    return points;
}

// Indexes of the points that carry a handle, in outline order. ToPolygon(true) gives the anchors
// as positions; this form is for checks where the place in the list matters.
std::vector<int> AnchorIndexes(const LassoPolygon& polygon)
{
    std::vector<int> indexes;
    for (int i = 0; i < polygon.GetCount(); ++i)
    {
        if (polygon.at(i).button)
            indexes.push_back(i);
    }
    return indexes;
}

// The test bodies hold their polygons as locals, so these are destroyed before the scene, the view
// and the callback they were given, which are members of the fixture.
class PicKitUtilLassoPolygon : public LassoViewTest
{
protected:
    // Null unless exactly one path item is in the scene, so a test that calls this must have a
    // single polygon alive at that moment. That is why some tests give each polygon its own block
    // or loop pass.
    PathItem* ShownPath()
    {
        const auto paths = ItemsOf<PathItem>();
        return paths.size() == 1 ? paths.front() : nullptr;
    }

    RecordingCallback m_callback;
};

TEST_F(PicKitUtilLassoPolygon, AnchorsComeEverySeventhPointAndWhereAsked)
{
    // Fifteen points at x = 20, 30 .. 160 and no anchor asked for: counting in sevens gives points
    // 0, 7 and 14, at x = 20, 90 and 160.
    LassoPolygon polygon(m_view, m_callback, false, Line(15), QPolygon());
    EXPECT_EQ(AnchorIndexes(polygon), (std::vector<int>{0, 7, 14}));
    // Counted before the second polygon is made, because its handles go into the same scene.
    EXPECT_EQ(int(ItemsOf<PointButtonItem>().size()), 3);
    EXPECT_EQ(polygon.ToPolygon(true), Poly({{20, 20}, {90, 20}, {160, 20}}));

    // The anchor asked for, (40, 20), is point 2, and the count of seven starts again from it: the
    // next anchor is 2 + 7 = 9, and point 7 gets none.
    LassoPolygon forced(m_view, m_callback, false, Line(10), Poly({{40, 20}}));
    EXPECT_EQ(AnchorIndexes(forced), (std::vector<int>{0, 2, 9}));
    // A repeated point is added once.
    forced.Clear();
    forced.AddPoint({1, 1}, false);
    forced.AddPoint({1, 1}, false);
    EXPECT_EQ(forced.GetCount(), 1);
}

TEST_F(PicKitUtilLassoPolygon, ClosingDropsARepeatedFirstPointAndSetsThePathDirection)
{
    // This outline repeats its first point at the end, the other one does not; both must come out
    // with four points.
    const QPolygon clockwise({{10, 10}, {100, 10}, {100, 100}, {10, 100}, {10, 10}});
    const QPolygon counterClockwise({{10, 10}, {10, 100}, {100, 100}, {100, 10}});
    struct Case
    {
        const char* name;
        QPolygon points;
        bool minus;
        bool backward;
    };
    // Winding and the minus flag work together like an exclusive or: an added outline is drawn
    // clockwise and a cut-out one counter-clockwise, so the path is backward when the points as
    // given run the other way.
    const Case cases[] = {
        {"clockwise, added", clockwise, false, false},
        {"clockwise, cut out", clockwise, true, true},
        {"counter-clockwise, added", counterClockwise, false, true},
        {"counter-clockwise, cut out", counterClockwise, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LassoPolygon polygon(m_view, m_callback, c.minus, c.points, QPolygon());
        EXPECT_EQ(polygon.GetCount(), 4);
        EXPECT_NE(polygon.ToPolygon(false).last(), polygon.ToPolygon(false).first());
        EXPECT_TRUE(polygon.IsClosed());
        // The orientation is that of the points alone, true for clockwise with y growing
        // downwards; the minus flag does not change it.
        EXPECT_EQ(polygon.GetOrientation(), c.points == clockwise);
        ASSERT_NE(ShownPath(), nullptr);
        EXPECT_EQ(ShownPath()->IsBackwardDirection(), c.backward);
        // Four corners plus the closing line back to the first.
        EXPECT_EQ(ShownPath()->path().elementCount(), 5);
    }
    // A single point closes into nothing.
    LassoPolygon single(m_view, m_callback, false, Poly({{5, 5}}), QPolygon());
    EXPECT_TRUE(single.isEmpty());
    EXPECT_TRUE(single.ToPolygon(false).isEmpty());
}

TEST_F(PicKitUtilLassoPolygon, CorrectKeepsTheAnchorsAndIgnoresTheSameOutlineInAnotherOrder)
{
    // The anchors are point 0 and (60, 20), which is point 4. The next one by count would be 4 + 7
    // = 11, past the last index 9.
    LassoPolygon polygon(m_view, m_callback, false, Line(10), Poly({{60, 20}}));
    const QPolygon anchorsBefore = polygon.ToPolygon(true);
    ASSERT_EQ(anchorsBefore, Poly({{20, 20}, {60, 20}}));

    QPolygon reordered = polygon.ToPolygon(false);
    // Points 2 and 5 are (40, 20) and (70, 20). Swapping them leaves the same set of positions, so
    // Correct reports no change.
    std::swap(reordered[2], reordered[5]);
    EXPECT_FALSE(polygon.Correct(reordered, QPolygon()));
    EXPECT_FALSE(polygon.Correct(polygon.ToPolygon(false), QPolygon()));
    EXPECT_EQ(polygon.ToPolygon(true), anchorsBefore);

    // One point added between, the last one dropped, one new anchor asked for.
    QPolygon corrected = polygon.ToPolygon(false);
    // Index 4 is where the anchor (60, 20) sits, so the insertion moves it to index 5. It has to
    // be recognised by its position, not by its index.
    corrected.insert(4, QPoint(55, 30));
    corrected.removeLast();
    // With (110, 20) dropped, the new anchor (100, 20) is the last point of the outline.
    EXPECT_TRUE(polygon.Correct(corrected, Poly({{100, 20}})));
    EXPECT_EQ(polygon.ToPolygon(false), corrected);
    EXPECT_EQ(polygon.ToPolygon(true), Poly({{20, 20}, {60, 20}, {100, 20}}));
    EXPECT_TRUE(polygon.IsClosed());
}

TEST_F(PicKitUtilLassoPolygon, DeletingTheFirstPointsKeepsTheOutlineClosedAndStartingAtAnAnchor)
{
    // 12 points, anchors at 0, 4 and 8.
    const QPolygon points = Line(12);
    const QPolygon anchors({points[0], points[4], points[8]});
    {
        LassoPolygon polygon(m_view, m_callback, false, points, anchors);
        QSignalSpy changed(&polygon, &LassoPolygon::changed);
        // Takes points 0 and 1, and with them the front anchor. The outline is then turned to
        // begin at the next anchor, so points 2 and 3, which lay before it, move to the end: 4 ..
        // 11, 2, 3. All of this is told with one signal.
        polygon.DeletePoints(0, 2, true);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(polygon.IsClosed());
        EXPECT_EQ(polygon.ToPolygon(false), points.mid(4) + points.mid(2, 2));
        EXPECT_TRUE(polygon.front().button);
        // The path shows the same outline, closed on its new first point.
        const QPainterPath path = ShownPath()->path();
        ASSERT_EQ(path.elementCount(), polygon.GetCount() + 1);
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(points[4]));
        EXPECT_EQ(QPointF(path.elementAt(path.elementCount() - 1)), QPointF(points[4]));
    }
    {
        // The only anchor at the front is kept, but the change is still told.
        LassoPolygon polygon(m_view, m_callback, false, Line(5), QPolygon());
        // Five points are too few for a second anchor by count, so point 0 is the only one.
        ASSERT_EQ(polygon.CountButtons(), 1);
        QSignalSpy changed(&polygon, &LassoPolygon::changed);
        polygon.DeletePoints(0, 1, true);
        EXPECT_EQ(polygon.GetCount(), 5);
        EXPECT_EQ(changed.count(), 1);
    }
    {
        // Deleting every anchor from the front leaves the path open.
        LassoPolygon polygon(m_view, m_callback, false, Line(6), Poly({{30, 20}}));
        ASSERT_EQ(polygon.CountButtons(), 2);
        // Both anchors, points 0 and 1, go. No anchor is left to turn the outline to, so the other
        // four points keep their order.
        polygon.DeletePoints(0, 2, false);
        EXPECT_EQ(polygon.CountButtons(), 0);
        EXPECT_FALSE(polygon.IsClosed());
        EXPECT_EQ(polygon.ToPolygon(false), Line(6).mid(2));
    }
}

TEST_F(PicKitUtilLassoPolygon, DrawingBackTowardsTheLastAnchorTrimsTheTailAndInsertedPointsBecomeAnchors)
{
    // An outline being drawn: nothing given at construction, points added one by one.
    LassoPolygon polygon(m_view, m_callback, false, QPolygon(), QPolygon());
    EXPECT_FALSE(polygon.IsClosed());
    // Six points at x = 10 .. 60. The first becomes an anchor at once; the next by count would be
    // index 7.
    for (const QPoint& p : Line(6, {10, 10}))
        polygon.AddPoint(p, false);
    ASSERT_EQ(AnchorIndexes(polygon), (std::vector<int>{0}));

    // The cursor is 25 from the anchor: the points farther out go.
    EXPECT_EQ(polygon.RemoveExcessPoints({35, 10}), QPoint(30, 10));
    // The points lie 0, 10, 20, 30, 40 and 50 from the anchor, so with the cursor 25 away those at
    // x = 10, 20 and 30 stay. The call returns the last one kept.
    EXPECT_EQ(polygon.ToPolygon(false), Line(3, {10, 10}));
    // The outline is still open, so the path has one element for each point and no closing line.
    EXPECT_EQ(ShownPath()->path().elementCount(), 3);
    // Back on the anchor itself: everything after it goes.
    EXPECT_EQ(polygon.RemoveExcessPoints({10, 10}), QPoint(10, 10));
    EXPECT_EQ(polygon.GetCount(), 1);

    for (const QPoint& p : {QPoint(60, 10), QPoint(60, 60), QPoint(10, 60)})
        polygon.AddPoint(p, false);
    polygon.Close();
    // The new point takes index 2 and pushes (60, 60) on to index 3, where the next insertion
    // meets it.
    polygon.InsertPoint(2, {70, 40});
    EXPECT_EQ(polygon.ToPolygon(false), Poly({{10, 10}, {60, 10}, {70, 40}, {60, 60}, {10, 60}}));
    EXPECT_EQ(AnchorIndexes(polygon), (std::vector<int>{0, 2}));
    // At a point's own position it only becomes an anchor.
    polygon.InsertPoint(3, {60, 60});
    EXPECT_EQ(polygon.GetCount(), 5);
    EXPECT_EQ(AnchorIndexes(polygon), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(QPointF(ShownPath()->path().elementAt(2)), QPointF(70, 40));
    EXPECT_TRUE(polygon.IsClosed());
}

TEST_F(PicKitUtilLassoPolygon, DraggingAnAnchorReSpacesThePointsToItsNeighboursOnScreen)
{
    // At zoom 1 one scene unit is one screen pixel, so the drag of 40 pixels right and 40 up below
    // moves the anchor by just as many units.
    ShowView(1.0);
    // A 12-point square outline, anchors at its corners 0, 4 and 8.
    QPolygon points;
    for (int i = 0; i < 4; ++i)
        points.append(QPoint(100 + 25 * i, 100));
    for (int i = 0; i < 4; ++i)
        points.append(QPoint(200, 100 + 25 * i));
    for (int i = 0; i < 4; ++i)
        points.append(QPoint(200 - 25 * i, 200));
    // The left side has no points of its own: the closing line runs from (125, 200) to (100, 100).
    // The anchors are four points apart, so the count of seven adds none.
    LassoPolygon polygon(m_view, m_callback, false, points, Poly({points[0], points[4], points[8]}));
    ASSERT_EQ(AnchorIndexes(polygon), (std::vector<int>{0, 4, 8}));
    // The drag reaches the polygon through this function: the handle reports a delta, its button
    // is turned into a point index, and MovePoint does the move. Without it the callback would
    // just record the delta.
    m_callback.onMove = [&](const QPointF& delta, PointButtonItem* button) {
        polygon.MovePoint(polygon.GetButtonIndex(button), delta);
    };
    RunEvents(100);
    Drag(Global({200, 100}), Global({240, 60}), 8);

    const QPoint moved(240, 60);
    EXPECT_EQ(polygon.at(4).position, moved);
    // From (100, 100) to (240, 60) is (140, -40), a quarter of which is (35, -10), so points 1 to
    // 3 land on (135, 90), (170, 80) and (205, 70).
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(polygon.at(i).position, QPoint(100, 100) + (moved - QPoint(100, 100)) * i / 4) << i;
    for (int i = 5; i <= 7; ++i)
    {
        // Here a quarter is (-10, 35), which gives (230, 95), (220, 130) and (210, 165). The
        // middle one is the place looked at on screen below.
        const QPointF expected = QPointF(moved) + (QPointF(200, 200) - QPointF(moved)) * (i - 4) / 4.0;
        EXPECT_EQ(polygon.at(i).position, QPoint(qRound(expected.x()), qRound(expected.y()))) << i;
    }
    // On screen: the handle sits at the new corner, the old corner is background again and the
    // outline runs along the new edges.
    EXPECT_TRUE(WaitForPixel(Global(QPointF(moved)), QColor(Qt::white), 24));
    EXPECT_TRUE(WaitForPixel(Global({200, 100}), QColor(Qt::white), 8));
    const QImage shot = Lumetra::Testing::RootShot();
    const QPoint midEdge = Global({220, 130});
    bool lineNear = false;
    // The edge is slanted, so two pixels to either side are searched as well; a grey value under
    // 200 counts as outline against the white background.
    for (int dx = -2; dx <= 2; ++dx)
        lineNear = lineNear || qGray(shot.pixel(midEdge + QPoint(dx, 0))) < 200;
    EXPECT_TRUE(lineNear) << "no outline near the middle of the new right edge";
}

TEST_F(PicKitUtilLassoPolygon, MovedPointsAreClampedToTheScene)
{
    // All three points are anchors, so an index means the same whether points or handles are
    // counted.
    LassoPolygon polygon(m_view, m_callback, false, Poly({{10, 10}, {50, 10}, {50, 50}}),
                         Poly({{10, 10}, {50, 10}, {50, 50}}));
    // (50, 10) plus the delta is (1050, -990). The scene is 400 x 300, and the largest position
    // allowed is (399, 299), one less than its size.
    polygon.MoveButton(1, {1000, -1000});
    EXPECT_EQ(polygon.at(1).position, QPoint(399, 0));
    polygon.MovePoint(2, {-1000.4, 1000.6});
    EXPECT_EQ(polygon.at(2).position, QPoint(0, 299));
    EXPECT_EQ(QPointF(ShownPath()->path().elementAt(2)), QPointF(0, 299));
}

TEST_F(PicKitUtilLassoPolygon, StoredLassoRoundTripsThroughTheSerializer)
{
    QPolygon points = Line(9, {30, 30}, {7, 3});
    points.append(QPoint(20, 80));
    // Point 3, (51, 39), is an anchor besides point 0. The next by count would be index 10, past
    // the last one, so point 4 must be stored without a button.
    LassoPolygon polygon(m_view, m_callback, true, points, Poly({points[3]}));
    const LassoPolygon::Lasso lasso = polygon.CreateOutputSettings();
    ASSERT_EQ(lasso.points.size(), 10u);
    EXPECT_TRUE(lasso.isMinus);
    EXPECT_TRUE(lasso.points[3].isButton);
    EXPECT_FALSE(lasso.points[4].isButton);

    using namespace Korvel;
    PhotoCore::LassoInfo stored(PhotoCore::IToolsId::Value{});
    stored.Settings().lassos = {lasso};
    // Both infos work on this one property: the first writes its lassos into it and the second
    // reads them back.
    Core::Property root("root");
    stored.Serialize(PhotoUtil::SerializerProperty::Create(root));
    PhotoCore::LassoInfo read(PhotoCore::IToolsId::Value{});
    read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
    ASSERT_EQ(read.Settings().lassos.size(), 1u);

    // Starts with other points, other anchors and no minus flag, so a field lost on the way would
    // show in the comparisons.
    LassoPolygon other(m_view, m_callback, false, Line(4), QPolygon());
    QSignalSpy changed(&other, &LassoPolygon::changed);
    other.SetSettings(read.Settings().lassos.front());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(other.isMinus());
    EXPECT_EQ(other.ToPolygon(false), points);
    EXPECT_EQ(other.CreateOutputSettings(), lasso);
    // The same settings again change nothing.
    other.SetSettings(lasso);
    EXPECT_EQ(changed.count(), 1);
}

class PicKitUtilLassoPolygonSet : public PicKitUtilLassoPolygon
{
protected:
    void Add(LassoPolygonsHelper& set, const QPolygon& points)
    {
        set.Add(m_view, m_callback, false, points, QPolygon());
    }
};

TEST_F(PicKitUtilLassoPolygonSet, ChangesWhileLockedAreAnnouncedOnceAndWhileDisabledNever)
{
    LassoPolygonsHelper set;
    QSignalSpy announced(&set, &LassoPolygonsHelper::applyChanges);
    Add(set, Line(5));
    EXPECT_EQ(announced.count(), 1);

    // Under the lock an added polygon, a deleted point and even a direct Notify stay pending
    // together, and unlocking announces them as one.
    set.LockNotifications(true);
    Add(set, Line(5, {20, 60}));
    set[0].DeletePoint(2, true);
    set.Notify();
    EXPECT_EQ(announced.count(), 1);
    set.LockNotifications(false);
    EXPECT_EQ(announced.count(), 2);
    // Nothing is pending any more, so a second unlock is silent.
    set.LockNotifications(false);
    EXPECT_EQ(announced.count(), 2);

    // Changes made while disabled are dropped, not held back: neither enabling, Notify nor
    // unlocking brings them up later, although the polygon is really removed.
    set.EnableNotifications(false);
    set[1].DeletePoint(2, true);
    set.Remove(0, true);
    set.EnableNotifications(true);
    set.Notify();
    set.LockNotifications(false);
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(set.Polygons().size(), 1u);

    // Clear announces itself when there was something to remove; on the empty set it stays silent.
    set.Clear(true);
    EXPECT_EQ(announced.count(), 3);
    EXPECT_TRUE(ItemsOf<PointButtonItem>().empty());
    set.Clear(true);
    EXPECT_EQ(announced.count(), 3);
}

TEST_F(PicKitUtilLassoPolygonSet, FindCurrentPointFallsBackToTheLastPointOfTheLastPolygon)
{
    LassoPolygonsHelper set;
    // With no polygon to fall back on, the result is a null pointer and index -1, which a caller
    // has to check before using it.
    const auto none = set.FindCurrentPoint({0, 0});
    EXPECT_TRUE(none.first.isNull());
    EXPECT_EQ(none.second, -1);

    Add(set, Line(5));
    Add(set, Line(6, {20, 60}));
    const auto inSecond = set.FindCurrentPoint({40, 60});
    EXPECT_EQ(inSecond.first, set.Polygons()[1]);
    EXPECT_EQ(inSecond.second, 2);
    const auto inFirst = set.FindCurrentPoint({20, 20});
    EXPECT_EQ(inFirst.first, set.Polygons()[0]);
    EXPECT_EQ(inFirst.second, 0);
    // (300, 300) lies on neither outline, so the answer is the last polygon and its last index, 6
    // - 1 = 5. The result alone does not tell such a miss from a hit on that point.
    const auto nowhere = set.FindCurrentPoint({300, 300});
    EXPECT_EQ(nowhere.first, set.Polygons()[1]);
    EXPECT_EQ(nowhere.second, 5);

    // Inserting at 0 moves the earlier polygons to places 1 and 2, so the one with six points is
    // found at begin() + 2.
    set.Insert(0, m_view, m_callback, true, Line(3, {20, 200}), QPolygon());
    EXPECT_TRUE(set.Polygons()[0]->isMinus());
    EXPECT_EQ(set.FindIf([](const LassoPolygon& p) { return p.GetCount() == 6; }), set.Polygons().begin() + 2);
    int counted = 0;
    set.ForEach([&](LassoPolygon& p) { counted += p.GetCount(); });
    EXPECT_EQ(counted, 3 + 5 + 6);
}
}
