/*
 * Drives line and box groups over the photo core's undo storage and checks that what a group
 * shows, what its settings say and what the storage holds agree. The parameterised tests store a
 * shape, show a group of the stored version, drag or click a handle with the real pointer, then
 * read the shape back through the index in the group's settings. Undo works on the storage, so
 * those tests pass the restored shape to Setup before they compare pictures. The plain tests
 * further down call the groups directly, without a shown view or pointer input. Small helpers turn
 * stored fractions of the picture into scene pixels, so the same expectations serve both picture
 * sizes.
 */
#include "ShapeGroupsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>

#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

using namespace ShapeGroupsTesting;
using Korvel::VovudEro::RotatePoint;
using Korvel::VovudEro::VovudEroShape::LineGroup;
using Korvel::VovudEro::VovudEroShape::RectGroup;

namespace
{
constexpr double Pi = 3.141592653589793;
// A drag lands within this many scene pixels of the pointer (the press is on a whole pixel
// near the handle's centre).
constexpr double Reach = 1.6;

// Unit vector for an angle in degrees. Scene y grows downward, so positive angles turn clockwise
// on the screen: 90 gives (0, 1) up to rounding, which points down.
QPointF Direction(double degrees)
{
    return {std::cos(degrees * Pi / 180), std::sin(degrees * Pi / 180)};
}

// Positions are stored as fractions of the picture, so x scales by its width and y by its height.
// A start at x = 120 is stored as 0.3 in a 400 pixel wide picture and comes back as 0.3 * 400;
// with the 1 x 1 picture the stored number already is the scene coordinate.
QPointF LineStart(const PhotoCore::ShapeInfo& line, QSize frame)
{
    return {line->GetPosition().GetX() * frame.width(), line->GetPosition().GetY() * frame.height()};
}

// The end point is not stored; it follows from start, length and angle. Length is a fraction of
// the picture's width whatever the angle, so the height must not enter here even for a vertical
// line. The reference cast throws std::bad_cast for a shape that is not a LineInfo.
QPointF LineEnd(const PhotoCore::ShapeInfo& line, QSize frame)
{
    const double length = dynamic_cast<const PhotoCore::LineInfo&>(line.GetImpl()).Settings().length * frame.width();
    return LineStart(line, frame) + length * Direction(line->GetPosition().GetAngle());
}

// A box is positioned by its centre, so the conversion for a line's start gives the box's centre.
QPointF BoxCentre(const PhotoCore::ShapeInfo& box, QSize frame)
{
    return LineStart(box, frame);
}

// Unlike a line's length, each side scales by its own picture dimension: 120 x 80 pixels are
// stored as 0.3 x 0.267 in the 400 x 300 picture.
QSizeF BoxSize(const PhotoCore::ShapeInfo& box, QSize frame)
{
    const auto& settings = dynamic_cast<const PhotoCore::RectangleInfo&>(box.GetImpl()).Settings();
    return {settings.width * frame.width(), settings.height * frame.height()};
}

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
}

// Every handle dragged by the real pointer: the group stores exactly one step, the stored shape
// draws what the screen shows and lies where the pointer let go, and one undo brings back the
// stored shape and the picture from before.
TEST_P(ShapeGroupsTest, EachHandleDragStoresOneStepThatMatchesTheScreenAndUndoes)
{
    // One handle to drag: `line` picks both the stored shape and the kind of group, `handle` is
    // the object name to look up, `to` computes the release point, and `check` judges the stored
    // result.
    struct Case
    {
        const char* name;
        bool line;
        const char* handle;
        // The pointer's way from the handle's centre, in scene pixels.
        std::function<QPointF(QPointF from, QPointF centre)> to;
        // Checks the stored shape against the points where the pointer pressed and let go.
        std::function<void(const PhotoCore::ShapeInfo& before, const PhotoCore::ShapeInfo& after, QPointF press,
                           QPointF at)>
            check;
    };
    const QSize frame = Frame();
    const auto movedBy = [](QPointF by) { return [by](QPointF from, QPointF) { return from + by; }; };
    // Dragging the end may change only length and angle. The start is therefore held to 1e-6,
    // while the end only has to land within Reach of the pointer.
    const auto endAt = [frame](const PhotoCore::ShapeInfo& before, const PhotoCore::ShapeInfo& after, QPointF, QPointF at) {
        EXPECT_LT(Distance(LineEnd(after, frame), at), Reach);
        EXPECT_LT(Distance(LineStart(after, frame), LineStart(before, frame)), 1e-6);
    };
    // Dragging the start rewrites position, length and angle together so that the end stays put.
    // The end is recomputed from all three, hence the looser 0.01 pixels.
    const auto startAt = [frame](const PhotoCore::ShapeInfo& before, const PhotoCore::ShapeInfo& after, QPointF, QPointF at) {
        EXPECT_LT(Distance(LineStart(after, frame), at), Reach);
        EXPECT_LT(Distance(LineEnd(after, frame), LineEnd(before, frame)), 0.01);
    };
    // A border resizer moved outward by 20 pixels along each axis it works on.
    const auto border = [frame](const char* name, int sx, int sy) {
        // `sx` and `sy` are -1, 0 or 1 and give the outward direction on each axis, 0 meaning the
        // axis must not change. The closures copy them because they outlive this call. The name
        // serves both as trace text and as the handle's object name.
        return Case{name, false, name,
                    [sx, sy](QPointF from, QPointF) { return from + QPointF(20 * sx, 20 * sy); },
                    [frame, sx, sy](const PhotoCore::ShapeInfo& before, const PhotoCore::ShapeInfo& after, QPointF, QPointF) {
                        const QSizeF grown = BoxSize(after, frame) - BoxSize(before, frame);
                        EXPECT_NEAR(grown.width(), 20 * std::abs(sx), Reach);
                        EXPECT_NEAR(grown.height(), 20 * std::abs(sy), Reach);
                        // The opposite edge stays in place, so the centre follows by half the
                        // growth. For the left resizer (-1, 0) the pointer goes 20 pixels left,
                        // the width grows by 20, the centre moves by -10 in x, and height and y
                        // stay.
                        const QPointF moved = BoxCentre(after, frame) - BoxCentre(before, frame);
                        EXPECT_NEAR(moved.x(), 10 * sx, Reach);
                        EXPECT_NEAR(moved.y(), 10 * sy, Reach);
                        EXPECT_DOUBLE_EQ(after->GetPosition().GetAngle(), 0);
                    }};
    };
    const Case cases[] = {
        {"line end", true, "rightResizeRotateItem", movedBy({20, 60}), endAt},
        {"line start", true, "leftResizeRotateItem", movedBy({-40, -50}), startAt},
        {"box resize", false, "resizeItem", movedBy({30, 20}),
         [frame](const PhotoCore::ShapeInfo& before, const PhotoCore::ShapeInfo& after, QPointF press, QPointF at) {
             // This handle scales the box about its fixed centre and keeps its proportions, 120 /
             // 80 = 1.5, however the pointer moves.
             const QSizeF was = BoxSize(before, frame);
             const QSizeF now = BoxSize(after, frame);
             EXPECT_NEAR(now.width() / now.height(), was.width() / was.height(), 0.01);
             EXPECT_GT(now.width(), was.width() + 20);
             EXPECT_LT(Distance(BoxCentre(after, frame), BoxCentre(before, frame)), 1e-6);
             // The half diagonal grows by what the pointer moved away from the centre.
             const QPointF centre = BoxCentre(before, frame);
             const double diagonalGrowth = std::hypot(now.width(), now.height()) - std::hypot(was.width(), was.height());
             // The diagonal extends to both sides of the centre, so it grows by twice the
             // pointer's gain in distance, and the tolerance doubles with it. A pointer ending 36
             // pixels further out lengthens the diagonal of a 120 x 80 box from about 144 to 216,
             // which makes the box about 180 x 120.
             EXPECT_NEAR(diagonalGrowth, 2 * (Distance(at, centre) - Distance(press, centre)), 2 * Reach);
         }},
        {"box rotate", false, "rotateItem",
         [](QPointF from, QPointF centre) { return RotatePoint(from, 40, centre); },
         [](const PhotoCore::ShapeInfo&, const PhotoCore::ShapeInfo& after, QPointF, QPointF) {
             // The pointer travels to the handle's place turned by 40 degrees about the box's
             // centre, and the box starts at angle 0, so the stored angle equals the turn. One
             // degree of slack covers the rounding to whole pixels.
             EXPECT_NEAR(after->GetPosition().GetAngle(), 40, 1);
         }},
        border("leftBorderResizer", -1, 0),
        border("rightBorderResizer", 1, 0),
        border("topBorderResizer", 0, -1),
        border("bottomBorderResizer", 0, 1),
        border("topLeftBorderResizer", -1, -1),
        border("topRightBorderResizer", 1, -1),
        border("bottomLeftBorderResizer", -1, 1),
        border("bottomRightBorderResizer", 1, 1),
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The group must be built from the version that Store returns: it carries the index by
        // which StoredVersion finds the shape again after the drag and after the undo.
        const PhotoCore::ShapeInfo before =
            c.line ? Store(Line<PhotoCore::LineInfo>({120, 150}, 150)) : Store(Box({200, 150}, {120, 80}));
        ShapeGroup& group = Show(before, c.line ? LineGroup::DefaultOptions() : RectGroup::DefaultOptions());
        const QImage beforePicture = Shown(group);
        // A baseline without any tolerance: unless the shown group and a fresh one draw alike
        // before the drag, the later comparisons would say nothing about the drag.
        ASSERT_EQ(DifferentPixels(beforePicture, PictureOf(before)), 0);

        QGraphicsItem* handle = Handle(group, QString::fromLatin1(c.handle));
        ASSERT_TRUE(handle);
        const QPointF from = CentreOf(*handle);
        const QPoint press = Global(from);
        // The screen point is used as a scene point here and in the checks. That holds only
        // because the view sits frameless at the screen's top-left corner and shows the scene
        // unscaled.
        const QPointF to = c.to(QPointF(press), BoxCentre(before, frame));
        // The counter runs on through all cases and also counts the shapes stored by the test
        // itself, so only the difference across the drag is meaningful.
        const int stepsBefore = m_steps.count;
        Drag({press, to.toPoint()});

        // Drag moves the pointer in four small steps on the way, yet only one step may reach the
        // storage; otherwise a single undo would not take the whole drag back.
        EXPECT_EQ(m_steps.count, stepsBefore + 1);
        const PhotoCore::ShapeInfo after = StoredVersion(group);
        EXPECT_TRUE(after.GetImpl() == group.GetSettings());
        c.check(before, after, QPointF(press), QPointF(to.toPoint()));
        const QImage shown = Shown(group);
        // The first check proves that the drag visibly changed the picture, so that a group that
        // ignored it cannot pass. The second compares the dragged group with a fresh one made from
        // the stored shape and allows four differing pixels.
        EXPECT_GT(DifferentPixels(shown, beforePicture), 50);
        EXPECT_LE(DifferentPixels(shown, PictureOf(after)), 4);

        m_storage.undo->Undo();
        EXPECT_TRUE(StoredVersion(group) == before);
        // The group still holds the dragged settings, whose index leads to the restored shape.
        // Setup then has to bring the picture back.
        group.Setup(StoredVersion(group).GetImpl());
        EXPECT_LE(DifferentPixels(Shown(group), beforePicture), 4);
        // Deleting the group also takes it out of the scene, so the next case's pictures contain
        // only its own shape.
        m_groups.clear();
    }
}

// Pressing and letting go of a line's start handle moves the stored position to the end point
// and back: it ends where it was.
TEST_P(ShapeGroupsTest, PressingAndReleasingTheStartHandleLeavesThePosition)
{
    const PhotoCore::ShapeInfo before = Store(Line<PhotoCore::ArrowInfo>({100, 120}, 160, 30));
    ShapeGroup& group = Show(before, LineGroup::DefaultOptions());
    QGraphicsItem* start = Handle(group, QStringLiteral("leftResizeRotateItem"));
    ASSERT_TRUE(start);
    // A path of one point makes Drag press and release without moving in between.
    Drag({Global(CentreOf(*start))});
    const PhotoCore::ShapeInfo after = StoredVersion(group);
    // The position travels to the end point, (100 + 160 cos 30, 120 + 160 sin 30) or about (238.6,
    // 200), and back, so only the rounding of that trigonometry is allowed for.
    EXPECT_NEAR(after->GetPosition().GetX(), before->GetPosition().GetX(), 1e-12);
    EXPECT_NEAR(after->GetPosition().GetY(), before->GetPosition().GetY(), 1e-12);
    EXPECT_DOUBLE_EQ(after->GetPosition().GetAngle(), 30);
    EXPECT_EQ(group.pos(), LineStart(before, Frame()));
}

// The close button hides the group, stores the hidden shape as one step and tells the tool; a
// later Setup with the shape visible shows the group again, laid out completely.
TEST_P(ShapeGroupsTest, CloseHidesStoresOneStepAndSetupShowsAgain)
{
    struct Case
    {
        const char* name;
        PhotoCore::ShapeInfo shape;
        int options;
    };
    // Both shapes are stored before the loop starts, so the newest step after a click on the close
    // button is the hiding, and one Undo takes back just that.
    const Case cases[] = {
        {"arrow", Store(Line<PhotoCore::ArrowInfo>({100, 150}, 150, -20)), LineGroup::DefaultOptions()},
        {"frame", Store(Box({200, 150}, {120, 80})), RectGroup::DefaultOptions()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShapeGroup& group = Show(c.shape, c.options);
        const QImage shownBefore = Shown(group);
        // The spy has to be connected before the click, since it records only signals emitted
        // during its lifetime.
        QSignalSpy closed(&group, &ShapeGroup::itemClosed);
        QGraphicsItem* close = Handle(group, QStringLiteral("CloseItemButton"));
        ASSERT_TRUE(close);
        const int stepsBefore = m_steps.count;
        Drag({Global(CentreOf(*close))});

        EXPECT_FALSE(group.isVisible());
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(m_steps.count, stepsBefore + 1);
        // Closing does not remove the shape from the storage. It stays under its index with the
        // visible flag off, which is why the group's index still finds it here and after the undo.
        EXPECT_FALSE(StoredVersion(group)->IsVisible());

        // The tool sets the group up again from the storage after an undo.
        m_storage.undo->Undo();
        ASSERT_TRUE(StoredVersion(group)->IsVisible());
        group.Setup(StoredVersion(group).GetImpl());
        EXPECT_TRUE(group.isVisible());
        // The shape was hidden but not moved, so the picture must return exactly, without the few
        // pixels allowed after a drag.
        EXPECT_EQ(DifferentPixels(Shown(group), shownBefore), 0);
        m_groups.clear();
    }
}

// A shape of another kind is refused before anything changes: settings, picture and layout stay.
TEST_P(ShapeGroupsTest, SetupWithAnotherKindThrowsBadCastAndLeavesTheGroup)
{
    struct Case
    {
        const char* name;
        PhotoCore::ShapeInfo shape;
        PhotoCore::ShapeInfo other;
    };
    // A line and an arrow are both served by LineGroup, so the first pair shows that the refusal
    // goes by the exact kind of shape and not by the kind of group. The other shapes are never
    // stored and differ in place and size from the first ones, so settings taken over in part
    // would show up in the checks below.
    const Case cases[] = {
        {"line given an arrow", Store(Line<PhotoCore::LineInfo>({100, 150}, 150, 10)),
         PhotoCore::ShapeInfo(Line<PhotoCore::ArrowInfo>({50, 50}, 80, 60))},
        {"frame given a line", Store(Box({200, 150}, {120, 80})),
         PhotoCore::ShapeInfo(Line<PhotoCore::LineInfo>({50, 50}, 80))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // With options 0 the group has no handles; only the shape itself matters here.
        ShapeGroup& group = Show(c.shape, 0);
        const QImage shownBefore = Shown(group);
        const QPointF position = group.pos();
        EXPECT_THROW(group.Setup(c.other.GetImpl()), std::bad_cast);
        EXPECT_EQ(group.GetSettings().GetShapeType(), c.shape->GetShapeType());
        EXPECT_TRUE(group.GetSettings() == c.shape.GetImpl());
        EXPECT_EQ(group.pos(), position);
        EXPECT_EQ(DifferentPixels(Shown(group), shownBefore), 0);
        m_groups.clear();
    }
}

// Runs each TEST_P once per picture size. The generator builds names such as Frame400x300 because
// test names may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, ShapeGroupsTest, testing::Values(QSize(1, 1), QSize(400, 300)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return "Frame" + std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Rotation stays within (-180, 180]; the group item turns with the stored angle and reports it.
TEST(ShapeGroupsRotation, RotateNormalisesTheAngle)
{
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(400, 300);
    QGraphicsScene scene(0, 0, 400, 300);
    struct Case
    {
        double start;
        double delta;
        double expected;
    };
    // Whole turns are added or removed until the angle fits: 190 - 360 = -170, and -540 + 360 =
    // -180. Both ends of the range occur as results: 0 + 180 stays 180, while -90 - 90 stays -180.
    const Case cases[] = {{0, 190, -170}, {0, -540, -180}, {0, 180, 180}, {170, 20, -170}, {-90, -90, -180}, {10, -20, -10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        PhotoCore::RectangleInfo box(PhotoCore::IToolsId::Value{});
        box.GetPosition().SetX(0.5);
        box.GetPosition().SetY(0.5);
        box.GetPosition().SetAngle(c.start);
        box.Settings().width = 0.2;
        box.Settings().height = 0.2;
        box.Settings().thickness = 5;
        std::unique_ptr<RectGroup> group(RectGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(box), VovudEro::ShapeGroupOption{}));
        QSignalSpy preview(group.get(), &ShapeGroup::rotationPreview);
        group->Rotate(c.delta);
        EXPECT_DOUBLE_EQ(group->GetSettings().GetPosition().GetAngle(), c.expected);
        EXPECT_DOUBLE_EQ(group->rotation(), c.expected);
        // One Rotate call emits one preview, and it carries the resulting angle rather than the
        // delta: 170 turned by 20 reports -170.
        ASSERT_EQ(preview.count(), 1);
        EXPECT_DOUBLE_EQ(preview.front().front().toDouble(), c.expected);
    }
}

// SetRotation stores and turns to the whole angle; the item-only setRotation never turns to exactly
// 0. A hidden shape hides the group and leaves its layout and stacking alone.
TEST(ShapeGroupsRotation, SetRotationAndHiddenSetup)
{
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(400, 300);
    QGraphicsScene scene(0, 0, 400, 300);
    PhotoCore::LineInfo line(PhotoCore::IToolsId::Value{});
    line.GetPosition().SetX(0.25);
    line.GetPosition().SetY(0.5);
    line.GetPosition().SetAngle(30);
    line.Settings().length = 0.5;
    line.Settings().thickness = 5;
    line.SetZValue(200);
    std::unique_ptr<LineGroup> group(LineGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(line)));

    // The angle given is absolute, not added to the 30 degrees of the shape. The exact comparisons
    // show that this call really reaches 0, in the settings and in the item.
    group->SetRotation(0);
    EXPECT_EQ(group->GetSettings().GetPosition().GetAngle(), 0.0);
    EXPECT_EQ(group->rotation(), 0.0);
    // Differs from the call above only in the case of one letter, but leaves the stored angle
    // alone: the item goes to -0.001 while the settings keep 0.
    group->setRotation(0.0);
    EXPECT_DOUBLE_EQ(group->rotation(), -0.001);
    EXPECT_EQ(group->GetSettings().GetPosition().GetAngle(), 0.0);

    const QPointF position = group->pos();
    // Copied from the original line, then given a new x and z-value. If the group applied them, it
    // would move from x = 100 to x = 300 and rise from 200 to 300, so the checks below would
    // notice a layout done for a hidden shape.
    PhotoCore::LineInfo hidden = line;
    hidden.SetVisible(false);
    hidden.GetPosition().SetX(0.75);
    hidden.SetZValue(300);
    group->Setup(hidden);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->pos(), position);
    EXPECT_EQ(group->zValue(), 200);
}

// The screen-painting tool creates its groups without the close button.
TEST(ShapeGroupsOptions, OnlyTheCloseBitMakesACloseButton)
{
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(400, 300);
    QGraphicsScene scene(0, 0, 400, 300);
    PhotoCore::ArrowInfo arrow(PhotoCore::IToolsId::Value{});
    arrow.Settings().length = 0.5;
    arrow.Settings().thickness = 5;
    PhotoCore::RectangleInfo box(PhotoCore::IToolsId::Value{});
    box.Settings().width = 0.2;
    box.Settings().height = 0.2;
    box.Settings().thickness = 5;
    using VovudEro::SceneItemType;
    struct Case
    {
        int options;
        bool line;
        bool close;
        std::size_t handles;
    };
    // Handles besides the main item: lines two ends; boxes resize, rotate and eight border resizers.
    const Case cases[] = {{8, true, false, 2}, {9, true, true, 3}, {54, false, false, 10}, {55, false, true, 11},
                          {8, false, false, 0}};
    // The rows differ by the value 1 where the close button appears: 8 and 9 for lines, 54 and 55
    // for boxes. A box gets 1 + 1 + 8 = 10 handles, or 11 with the button. The last row shows that
    // 8, which gives a line its two ends, gives a box nothing.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.line ? "line " : "box ") << c.options);
        const auto options = static_cast<VovudEro::ShapeGroupOption>(c.options);
        // The two Create functions return unrelated pointer types, so one branch has to be cast to
        // the common base for the conditional expression to compile.
        std::unique_ptr<ShapeGroup> group(
            c.line ? static_cast<ShapeGroup*>(LineGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(arrow), options))
                   : RectGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(box), options));
        EXPECT_EQ(group->GetItem(SceneItemType::CloseHandle) != nullptr, c.close);
        std::size_t handles = 0;
        // The comparison adds 0 or 1 for each item visited, which keeps the main item out of the
        // count.
        group->ForeachItem([&](QGraphicsItem* item) { handles += item != group->MainItem(); });
        EXPECT_EQ(handles, c.handles);
    }
    // Ties the defaults to the table above: the default groups are the rows with 3 and 11 handles,
    // close button included.
    EXPECT_EQ(LineGroup::DefaultOptions(), 9);
    EXPECT_EQ(RectGroup::DefaultOptions(), 55);
}

// Each group makes only its own kinds of main item; another kind fails before a group exists.
TEST(ShapeGroupsKinds, CreateWithAnotherKindThrowsUnhandledShapeType)
{
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(400, 300);
    QGraphicsScene scene(0, 0, 400, 300);
    const PhotoCore::ShapeInfo line{PhotoCore::LineInfo(PhotoCore::IToolsId::Value{})};
    const PhotoCore::ShapeInfo marker{PhotoCore::MarkerInfo(PhotoCore::IToolsId::Value{})};
    // The delete runs only if Create unexpectedly returns a group, which then does not leak before
    // the failure is reported.
    const std::function<void()> creations[] = {
        [&] { delete LineGroup::Create(scene, *storage.undo, marker); },
        [&] { delete RectGroup::Create(scene, *storage.undo, line); },
    };
    for (const auto& create : creations)
    {
        try
        {
            create();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. Whatever follows the first line of the message is left open.
            EXPECT_EQ(std::string(error.what()).rfind("Unhandled ShapeType\n", 0), 0u) << error.what();
        }
    }
    EXPECT_TRUE(scene.items().isEmpty());
}

// A selected ellipse or rounded frame shows the selection border around its box; a square frame,
// whose stroke is its border, and any unselected group show none.
TEST(ShapeGroupsBorder, SelectedRoundShapesShowTheSelectionBorder)
{
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(400, 300);
    const auto box = [](auto shape, double radius) {
        shape.GetPosition().SetX(0.5);
        shape.GetPosition().SetY(0.5);
        shape.Settings().width = 0.4;
        shape.Settings().height = 0.4;
        shape.Settings().thickness = 5;
        // Only the rectangle branch is compiled with a radius, so for an ellipse the argument is
        // ignored. The parameter is taken by value, so its type carries no reference and the
        // comparison matches.
        if constexpr (std::is_same_v<decltype(shape), PhotoCore::RectangleInfo>)
            shape.Settings().radius = radius;
        return PhotoCore::ShapeInfo(shape);
    };
    struct Case
    {
        const char* name;
        PhotoCore::ShapeInfo shape;
        bool border;
    };
    const Case cases[] = {
        {"ellipse", box(PhotoCore::EllipseInfo(PhotoCore::IToolsId::Value{}), 0), true},
        {"rounded frame", box(PhotoCore::RectangleInfo(PhotoCore::IToolsId::Value{}), 0.5), true},
        {"square frame", box(PhotoCore::RectangleInfo(PhotoCore::IToolsId::Value{}), 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QGraphicsScene scene(0, 0, 400, 300);
        // Without options the group has no handles, so a difference between the two pictures can
        // come only from the selection border. The scene takes ownership in addItem and deletes
        // the group at the end of each round.
        auto* group = RectGroup::Create(scene, *storage.undo, c.shape, VovudEro::ShapeGroupOption{});
        scene.addItem(group);
        const QImage unselected = ShapeItemsTesting::Render(scene);
        group->SetEnabled(true);
        const QImage selected = ShapeItemsTesting::Render(scene);
        EXPECT_EQ(DifferentPixels(selected, unselected) > 0, c.border);
        if (c.border)
        {
            // The top-left corner of the box lies outside round shapes: only the border is there.
            const QPoint corner = group->mapToScene(group->MainItem()->boundingRect().topLeft()).toPoint() + QPoint(1, 1);
            // The point lies one pixel inside the corner, on the border line. Before selection it
            // must be fully transparent, which proves that the shape itself does not paint there.
            EXPECT_EQ(qAlpha(unselected.pixel(corner)), 0);
            EXPECT_GT(qAlpha(selected.pixel(corner)), 0);
        }
    }
}

// A store without steps has no frame: the groups keep their layout instead of turning NaN.
TEST(ShapeGroupsNoFrame, AStoreWithoutAPictureLeavesTheLayout)
{
    // AddPicture is deliberately not called, so there is no picture size by which fractions could
    // be turned into pixels or back.
    PicKitUtilTesting::Storage storage;
    QGraphicsScene scene(0, 0, 400, 300);
    PhotoCore::LineInfo line(PhotoCore::IToolsId::Value{});
    line.GetPosition().SetX(0.25);
    line.Settings().length = 0.5;
    PhotoCore::RectangleInfo box(PhotoCore::IToolsId::Value{});
    box.GetPosition().SetX(0.5);
    box.Settings().width = 0.2;
    box.Settings().height = 0.2;
    for (const PhotoCore::ShapeInfo& shape : {PhotoCore::ShapeInfo(line), PhotoCore::ShapeInfo(box)})
    {
        std::unique_ptr<ShapeGroup> group(
            shape->GetShapeType() == PhotoCore::SHAPE_TYPE_LINE
                ? static_cast<ShapeGroup*>(LineGroup::Create(scene, *storage.undo, shape))
                : RectGroup::Create(scene, *storage.undo, shape));
        // Goes through turning by a delta, both Resize overloads (a number and a size) and turning
        // to an absolute angle, since each of them could bring the missing picture size into its
        // arithmetic.
        group->Rotate(30);
        group->Resize(10.0, QPointF());
        group->Resize(QSizeF(10, 10), QPointF(5, 5));
        group->SetRotation(45);
        EXPECT_FALSE(std::isnan(group->pos().x()) || std::isnan(group->pos().y()));
        EXPECT_FALSE(std::isnan(group->transformOriginPoint().x()) || std::isnan(group->transformOriginPoint().y()));
        EXPECT_FALSE(std::isnan(group->GetSettings().GetPosition().GetX()));
    }
}
