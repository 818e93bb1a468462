// The selector on a real X server with real windows, pointer and keys: under openbox and
// without a window manager, with xcompmgr and without. On the two-screen server every case runs
// on DUMMY1 (right of the primary DUMMY0) and the screen-removal case runs as well.

#include "AreaSelector/AreaGraphicsItem.h"
#include "AreaSelector/DesktopAreaSelector.h"
#include "AreaSelector/MagnifierSight.h"
#include "AreaSelector/PickingStrategy.h"
#include "AreaSelector/Selector.h"

#include "../../src/SightItems.h"

#include "Common/PlatformHelpers.h"
#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Services.h"
#include "Native/Testing/ApplicationPointer.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"
#include "Native/WindowComposer.h"
#include "Native/WindowList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Lumetra::Testing::NearColour;
using Lumetra::Testing::ShownAt;
using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;

// What the pixel checks on the selected frame compare with: within 6 where the frame must be, and
// not even within 30 where it must have ended.
const QRgb kFrame = qRgb(0xfb, 0xb8, 0x4b);

// Yields "openbox-nocm" for (true, false). Save puts it into picture names as it stands; ParamName
// replaces the dash for GoogleTest.
QString Name(bool wm, bool cm)
{
    return QStringLiteral("%1-%2").arg(wm ? "openbox" : "nowm", cm ? "cm" : "nocm");
}

// Observes the selector through both interfaces. Finished steps go into `log` in the order they
// arrive, so a test can compare the whole sequence, while the temporary area and the last move
// just overwrite their predecessors: they change while the pointer travels and only the latest
// value matters.
class Recorder : public ISelectorObserver, public ISelectorMouseObserver
{
public:
    void OnMousePressed(QGraphicsSceneMouseEvent* event) override { Note("scene press", event); }
    void OnMouseReleased(QGraphicsSceneMouseEvent* event) override { Note("scene release", event); }
    void Note(const char* what, QGraphicsSceneMouseEvent* event)
    {
        buttons << QStringLiteral("%1 %2,%3").arg(what).arg(event->scenePos().x()).arg(event->scenePos().y());
    }
    QStringList buttons; // what the scene got of the buttons, told when a click goes astray
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override { lastMove = event->scenePos().toPoint(); }
    // Starts at a point where no test hovers, so Hover cannot succeed before a first move has come
    // through the scene.
    QPoint lastMove{-1, -1};
    void OnSelectedAreaChanged(const Area& area) override { log << QStringLiteral("changed %1").arg(area.title); }
    void OnTemporaryAreaChanged(const Area& area) override { temporary = area; }
    // With the title "Viewer - [doc]" and the tag "tag" the entry reads "selected Viewer - [doc]
    // tag". Both texts go in with one arg() call, so a percent sign in a title is not taken for a
    // placeholder.
    void OnAreaSelected(const Area& area, const QString& tag) override
    {
        log << QStringLiteral("selected %1 %2").arg(area.title, tag);
    }
    QStringList log;
    Area temporary;
};

// Which widgets the application gave the mouse buttons to, told when a click goes astray.
class ButtonReceivers : public QObject
{
public:
    // A filter on the application object sees events before their receivers do. Qt hands a click
    // from the native window on to a widget, so one press may be listed more than once.
    ButtonReceivers() { qApp->installEventFilter(this); }
    ~ButtonReceivers() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)
            seen << QStringLiteral("%1 to %2 '%3'")
                        .arg(type == QEvent::MouseButtonPress         ? "press"
                             : type == QEvent::MouseButtonDblClick ? "double click"
                                                                     : "release",
                             receiver->metaObject()->className(), receiver->objectName());
        // The event must go on to its receiver: returning true here would swallow the very click
        // being traced.
        return false;
    }
    QStringList seen;
};

// The parameters are (window manager, compositing manager). Each test gets its own selector on its
// own canvas, a recorder that listens to it and an injector that acts as the user; test points are
// given relative to `origin`, so the same numbers serve on either screen.
class SelectionOnScreenTest : public testing::TestWithParam<std::tuple<bool, bool>>
{
protected:
    // The window manager and the compositor are started before a test opens its windows or shows
    // the canvas. A failed ASSERT or a skip here keeps the test body from running.
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        const QList<QScreen*> screens = QGuiApplication::screens();
        // With two screens the tests work on the second: right of a 1280 pixel wide primary the
        // origin is (1280, 0). A single screen gives (0, 0).
        origin = screens.size() > 1 ? screens[1]->geometry().topLeft() : QPoint(0, 0);
        if (std::get<0>(GetParam()))
        {
            ASSERT_TRUE(server.StartWindowManager());
        }
        if (std::get<1>(GetParam()))
        {
            ASSERT_TRUE(server.StartCompositor());
        }
        picking->SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
        selector.SetPickingStrategy(picking);
        // Recorder converts equally well to both observer interfaces, so the cast says which
        // registration is meant; both are needed, one for the areas and one for the mouse.
        selector.RegisterEventHandler(static_cast<ISelectorObserver*>(&recorder));
        selector.RegisterEventHandler(static_cast<ISelectorMouseObserver*>(&recorder));
    }

    // GoogleTest also calls this after a skip or a failed assertion, so it cannot count on SetUp
    // or the test having run to the end.
    void TearDown() override
    {
        // A test that stopped between Press and Release leaves the button held on the server,
        // where it would disturb the next test.
        injector.ButtonUp(1);
        injector.Sync();
        // The recorder is declared after the selector and so destroyed before it: the selector
        // must have let go of both pointers by then. Hiding comes afterwards and is no longer
        // recorded.
        selector.UnregisterEventHandler(static_cast<ISelectorObserver*>(&recorder));
        selector.UnregisterEventHandler(static_cast<ISelectorMouseObserver*>(&recorder));
        selector.SetVisible(false);
    }

    // Turns test coordinates into desktop coordinates: with the origin at (1280, 0), At(300, 250)
    // is (1580, 250).
    QPoint At(int x, int y) const { return origin + QPoint(x, y); }

    void MoveTo(const QPoint& p)
    {
        injector.MoveTo(p.x(), p.y());
        injector.Sync();
    }

    // Moves the pointer to p (and beside it in turn) until the selector has seen it there and
    // `condition` holds: the canvas takes the pointer only after its first decisions.
    bool Hover(const QPoint& p, const std::function<bool()>& condition)
    {
        // The scene position is compared directly with the desktop point, which works because the
        // scene uses desktop coordinates. Without the comparison, a condition left true by an
        // earlier position would end the wait too soon.
        return pointer.Hover(p, [&] { return recorder.lastMove == p && condition(); });
    }

    // Leaves the button down: a Hover that follows is a drag, until Release ends it.
    void Press(const QPoint& p)
    {
        MoveTo(p);
        injector.ButtonDown(1);
        injector.Sync();
    }

    void Release(const QPoint& p)
    {
        MoveTo(p);
        injector.ButtonUp(1);
        injector.Sync();
    }

    // The key is not addressed to a window: the server delivers it by keyboard focus, so the
    // selector reacts only if it has the focus.
    void Key(std::uint32_t keysym)
    {
        injector.KeyDown(keysym);
        injector.KeyUp(keysym);
        injector.Sync();
    }

    // A window that cannot be described gives a null rectangle, which contains no point, so a wait
    // on contains() simply goes on until the window is listed.
    static QRect BoundsOf(std::uint32_t window)
    {
        const CFDictionaryPtr d = Native::Services::WindowList()->Describe(window);
        return d ? Korvel::Rv::QRectFromCGRect(d->bounds) : QRect();
    }

    // Waits until the canvas is shown and takes the pointer's moves.
    bool StartSelecting()
    {
        // The flag is written as 1 or 0. An area without a title leaves the space at the end,
        // hence the exact entries "callback 1 " and "callback 0 " that the tests look for.
        selector.StartSelectArea([this](bool ok, const Area& area) { recorder.log << QStringLiteral("callback %1 %2").arg(ok).arg(area.title); },
                                 QStringLiteral("tag"));
        // The member is held by its interface; the concrete type is needed to reach the sub views,
        // and the fixture creates no other kind. Waiting for each of them also runs the event
        // loop.
        const auto view = std::dynamic_pointer_cast<Korvel::Rv::Service::DesktopCanvas::DesktopView>(canvas);
        for (QWidget* w : view->GetSubViews())
            if (!QTest::qWaitForWindowExposed(w))
                return false;
        return true;
    }

    // Example: "selected" under openbox with a compositor on one screen ends in
    // "selected-openbox-cm-1.png". The screen count keeps pictures of the two servers apart.
    void Save(const QRect& rect, const QString& what) const
    {
        Lumetra::Testing::ShownOnScreen(rect).save(QStringLiteral("/tmp/lumetra-areasel-%1-%2-%3.png")
                                                       .arg(what, Name(std::get<0>(GetParam()), std::get<1>(GetParam())))
                                                       .arg(QGuiApplication::screens().size()));
    }

    // Members are destroyed in reverse order, so the server fixture goes last, after the selector,
    // the canvas and the injector that work on its display.
    XServerFixture server;
    Native::CompositeSession session;
    Native::Testing::XTestInjector injector;
    Native::Testing::ApplicationPointer pointer{injector};
    std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IDesktopView> canvas =
        std::make_shared<Korvel::Rv::Service::DesktopCanvas::DesktopView>();
    Selector selector{canvas};
    std::shared_ptr<PickingStrategy> picking = std::make_shared<PickingStrategy>();
    Recorder recorder;
    QPoint origin;
};

// Runs one selection from pointing to the closing of the window. The bounds the window list
// reports are the measure throughout, first for the frame, then for the followed rectangle.
TEST_P(SelectionOnScreenTest, PointingFramesAWindowAClickSelectsItAndTheSelectionFollowsIt)
{
    const std::vector<std::string> arguments = {
        "--name", "doc", "--class", "inst,Viewer", "--color", "#3060c0", "--geometry",
        QStringLiteral("400x300+%1+%2").arg(origin.x() + 200).arg(origin.y() + 150).toStdString()};
    auto window = std::make_unique<TestWindowProcess>(arguments);
    // The replacement is constructed before the assignment destroys the first process, so for a
    // moment both exist.
    if (!window->Ready()) // a freshly started openbox on the dummy server now and then misses the first window
        window = std::make_unique<TestWindowProcess>(arguments);
    ASSERT_TRUE(window->Ready());
    // A window manager may place the window where it likes: put it where the test wants it.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window->Window()),
                                                  QString::number(At(200, 150).x()), QString::number(At(200, 150).y())});
    // Asks only that the window covers a point 100 pixels inside the requested corner, not for an
    // exact position, since a window manager may add a border or title bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoundsOf(window->Window()).contains(At(300, 250)); }, 10000))
        << BoundsOf(window->Window()).x() << "," << BoundsOf(window->Window()).y();
    // Read only after the window has been moved: the framed and the selected area must equal
    // exactly this rectangle.
    const QRect outer = BoundsOf(window->Window());

    ASSERT_TRUE(StartSelecting());
    ASSERT_TRUE(Hover(At(300, 250), [&] { return recorder.temporary.rect == outer; }))
        << "seen at " << recorder.lastMove.x() << "," << recorder.lastMove.y() << ", framed "
        << recorder.temporary.rect.x() << "," << recorder.temporary.rect.y() << " " << recorder.temporary.rect.width()
        << "x" << recorder.temporary.rect.height();
    // The title is put together from the second part of the class, "Viewer", and the name, "doc";
    // "inst" does not appear in it.
    EXPECT_EQ(recorder.temporary.title, QStringLiteral("Viewer - [doc]"));
    // Hovering may have left entries; from here on the lists hold just what the click causes.
    recorder.log.clear();
    recorder.buttons.clear();
    ButtonReceivers receivers;
    // Press and release come with no move between them, at the spot where Hover left the pointer,
    // so this is a click and not a drag.
    injector.ButtonDown(1);
    injector.ButtonUp(1);
    injector.Sync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.log.size() >= 3; }, 5000))
        << "log: " << recorder.log.join(" | ").toStdString() << "; scene: " << recorder.buttons.join(" | ").toStdString()
        << "; widgets: " << receivers.seen.join(" | ").toStdString();
    // The order counts: the observers hear of the change, then of the selection, and the callback
    // comes last.
    EXPECT_EQ(recorder.log, QStringList({"changed Viewer - [doc]", "selected Viewer - [doc] tag", "callback 1 Viewer - [doc]"}));
    EXPECT_EQ(selector.GetSelectedArea(), Area(outer, QStringLiteral("Viewer - [doc]")));

    // The application moves its window: the selection follows soon after the server has it.
    const QPoint target = At(260, 200);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("windowmove"), QString::number(window->Window()),
                                 QString::number(target.x()), QString::number(target.y())}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoundsOf(window->Window()) != outer; }, 5000));
    // Started once the server reports new bounds, so the 500 ms limit covers the selector's
    // following and not the time xdotool takes.
    QElapsedTimer moved;
    moved.start();
    const QRect now = BoundsOf(window->Window());
    // The bounds are read anew at every poll, so a further adjustment by the window manager does
    // not make the comparison fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect == BoundsOf(window->Window()); }, 5000));
    EXPECT_LT(moved.elapsed(), 500);
    EXPECT_NE(selector.GetSelectedArea().rect, outer);
    EXPECT_EQ(selector.GetSelectedArea().title, QStringLiteral("Viewer - [doc]"));

    // It is closed: following stops, the title is cleared, the rectangle stays.
    window->Close();
    // Tests for a null title, which Qt tells apart from one that is merely empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().title.isNull(); }, 5000));
    EXPECT_EQ(selector.GetSelectedArea().rect.size(), now.size());
}

TEST_P(SelectionOnScreenTest, DragDrawsTheFrameMarkersResizeKeysNudgeAndEscapeRestores)
{
    // The plain green ground gives the pixel checks a known colour. Override-redirect keeps a
    // window manager from placing or decorating it. It spans x 40 to 739 and y 40 to 599, which
    // holds the drag and the later resize.
    TestWindowProcess backdrop({"--color", "#00ff00", "--override-redirect", "--geometry",
                                QStringLiteral("700x560+%1+%2").arg(origin.x() + 40).arg(origin.y() + 40).toStdString()});
    ASSERT_TRUE(backdrop.Ready());
    if (!Lumetra::Testing::WaitUntilShown(At(60, 60), qRgb(0, 255, 0)))
    {
        Save(QRect(At(0, 0), QSize(800, 640)), QStringLiteral("backdrop-missing"));
        FAIL() << "backdrop not shown: " << std::hex << ShownAt(At(60, 60));
    }
    selector.SetSelectingMode(2);
    ASSERT_TRUE(StartSelecting());

    const QPoint from = At(120, 100);
    const QPoint to = At(420, 400);
    const QRect screen = QGuiApplication::screenAt(from)->geometry();
    // Over the backdrop the whole screen is offered. Waiting for that before pressing makes sure
    // that the selector follows the pointer.
    ASSERT_TRUE(Hover(from, [&] { return recorder.temporary.rect == screen; }));
    Press(from);
    // A stop on the way confirms that the engine has entered the dragging mode before the final
    // corner is checked.
    ASSERT_TRUE(Hover(from + QPoint(100, 100),
                      [&] { return selector.GetEngine().GetMode() == DesktopAreaSelectorMode::Selecting; }));
    // QRect(from, to) includes both corners: from 120 to 420 is 301 pixels wide, not 300.
    ASSERT_TRUE(Hover(to, [&] { return recorder.temporary.rect == QRect(from, to); }))
        << "mode " << static_cast<int>(selector.GetEngine().GetMode()) << " temporary " << recorder.temporary.rect.x() << ","
        << recorder.temporary.rect.y() << " " << recorder.temporary.rect.width() << "x" << recorder.temporary.rect.height();
    // Translucency shows only where a compositor blends the canvas with what lies below. At (80,
    // 80), on the backdrop but outside the drag, green becomes 255 * (255 - 90) / 255 = 165.
    if (std::get<1>(GetParam()))
    {
        // While dragging, everything outside the rectangle is dimmed (black at alpha 90).
        EXPECT_TRUE(QTest::qWaitFor([&] { return NearColour(ShownAt(At(80, 80)), qRgb(0, 165, 0), 8); }, 5000))
            << std::hex << ShownAt(At(80, 80));
        // Needs no wait of its own: the dimming has just been seen on screen, and this point
        // inside the rectangle must stay undimmed.
        EXPECT_TRUE(NearColour(ShownAt(At(200, 200)), qRgb(0, 255, 0)));
        Save(QRect(At(0, 0), QSize(800, 640)), QStringLiteral("dragging"));
    }
    Release(to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.log.contains(QStringLiteral("callback 1 ")); }, 5000));
    EXPECT_EQ(selector.GetSelectedArea(), Area(QRect(from, to)));

    // Selected: the move handle (light grey without a theme) appears in the middle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return NearColour(ShownAt(QRect(from, to).center()), qRgb(192, 192, 192)); }, 5000));
    // The 4-pixel frame lies just outside the rectangle.
    const QPoint mid = At(270, 220);
    EXPECT_TRUE(QTest::qWaitFor([&] { return NearColour(ShownAt(QPoint(from.x() - 1, mid.y())), kFrame, 6); }, 5000));
    // With the left edge at 120 the frame fills 116 to 119; this is its outermost column, the
    // check before took the innermost.
    EXPECT_TRUE(NearColour(ShownAt(QPoint(from.x() - 4, mid.y())), kFrame, 6));
    EXPECT_TRUE(NearColour(ShownAt(QPoint(to.x() + 3, mid.y())), kFrame, 6));
    EXPECT_TRUE(NearColour(ShownAt(QPoint(mid.x(), to.y() + 1)), kFrame, 6));
    // Six pixels out is beyond the frame. The wide tolerance makes this negative check stricter,
    // as even a similar colour fails it.
    EXPECT_FALSE(NearColour(ShownAt(QPoint(from.x() - 6, mid.y())), kFrame, 30));
    EXPECT_TRUE(NearColour(ShownAt(QPoint(from.x() + 3, mid.y())), qRgb(0, 255, 0)));
    Save(QRect(At(0, 0), QSize(800, 640)), QStringLiteral("selected"));

    // The bottom-right marker resizes; the move handle goes to the new centre.
    const QPoint marker = to + QPoint(2, 2);
    // The corner ends under the pointer, at (420 + 2 + 40, 400 + 2 + 30) = (462, 432), which makes
    // the rectangle 343 x 333.
    const QRect resized(from, marker + QPoint(40, 30));
    // Nothing to check but the position: the selector must have seen the pointer on the marker
    // before the button goes down.
    ASSERT_TRUE(Hover(marker, [] { return true; }));
    recorder.buttons.clear();
    ButtonReceivers receivers;
    Press(marker);
    ASSERT_TRUE(Hover(marker + QPoint(40, 30), [&] { return recorder.temporary.rect == resized; }));
    Release(marker + QPoint(40, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect == resized; }, 5000))
        << selector.GetSelectedArea().rect.right() << " mode " << static_cast<int>(selector.GetEngine().GetMode())
        << "; scene: " << recorder.buttons.join(" | ").toStdString()
        << "; widgets: " << receivers.seen.join(" | ").toStdString() << "; buttons "
        << static_cast<int>(QGuiApplication::mouseButtons()) << " grabber "
        << (QWidget::mouseGrabber() ? QWidget::mouseGrabber()->metaObject()->className() : "none");
    AreaGraphicsItem* frame = selector.GetEngine().GetFrameItem();
    QGraphicsItem* handle = nullptr;
    // The handle is told from the frame's other children by its width alone, so a marker grown to
    // 50 or more would be mistaken for it.
    for (QGraphicsItem* child : frame->childItems())
        if (child->boundingRect().width() >= 50)
            handle = child;
    ASSERT_NE(handle, nullptr);
    // The centre is compared in floating point: 120 + 343 / 2 = 291.5, where the integer
    // QRect::center() would give 291.
    EXPECT_EQ(handle->mapToScene(QPointF(0, 0)), QRectF(resized).center());

    // Arrow keys nudge by one pixel.
    Key(XK_Right);
    Key(XK_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect == resized.translated(1, 1); }, 5000));

    // A new selection cancelled with Escape restores the earlier one.
    recorder.log.clear();
    // The area nudged above is still selected at this point; it is what the cancelled attempt has
    // to bring back.
    ASSERT_TRUE(StartSelecting());
    Key(XK_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.log.contains(QStringLiteral("callback 0 ")); }, 5000));
    EXPECT_EQ(selector.GetSelectedArea().rect, resized.translated(1, 1));
}

// Two windows meet at x = 400, red on the left and blue on the right, so the enlarged picture must
// contain both colours.
TEST_P(SelectionOnScreenTest, TheMagnifierShowsEnlargedPixelsBesideThePointer)
{
    TestWindowProcess red({"--color", "#ff0000", "--override-redirect", "--geometry",
                           QStringLiteral("200x300+%1+%2").arg(origin.x() + 200).arg(origin.y() + 100).toStdString()});
    TestWindowProcess blue({"--color", "#0000ff", "--override-redirect", "--geometry",
                            QStringLiteral("200x300+%1+%2").arg(origin.x() + 400).arg(origin.y() + 100).toStdString()});
    ASSERT_TRUE(red.Ready() && blue.Ready());
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(At(450, 200), qRgb(0, 0, 255)));
    auto magnifier = std::make_shared<MagnifierSight>(canvas);
    selector.SetSightStrategy(magnifier);
    const QPoint pointer = At(400, 150); // on the first blue column
    ASSERT_TRUE(StartSelecting());
    // Fetched after the selector has started. A null pointer stays null through the cast, so the
    // check below still catches it.
    auto* item = static_cast<MagnifierSightItem*>(magnifier->GetItem());
    ASSERT_NE(item, nullptr);
    // The windows are override-redirect, and the area offered above them is the whole screen, not
    // the window.
    ASSERT_TRUE(Hover(pointer, [&] { return recorder.temporary.rect == QGuiApplication::screenAt(pointer)->geometry(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->isVisible() && !item->GetMagnifiedPicture().isNull(); }, 5000));
    const QRect m = item->MagnifierRect();
    // The 100 x 100 glass is worked out from the middle of the magnifier's rectangle, which is
    // larger than the glass.
    const QRect glass(QPoint((m.left() + m.right()) / 2 - 50, (m.top() + m.bottom()) / 2 - 50), QSize(100, 100));
    // For the pointer at (400, 150) the corner is (271, 181): below the pointer and to its left.
    EXPECT_EQ(m.topLeft(), pointer + QPoint(-129, 31));
    // Inside the glass: 5 x 5 blocks of the two colours with the grid between them.
    // (the red window lies beneath the whole glass, so blue there is the glass)
    // The screen may still show the glass of a paint at one of the pointer's earlier steps, whose
    // blocks lie a few pixels off: the glass is painted here once all of it shows at once.
    const auto blueBlock = [&] { return NearColour(ShownAt(glass.topLeft() + QPoint(70, 20)), qRgb(0, 0, 255)); };
    const auto redBlock = [&] { return NearColour(ShownAt(glass.topLeft() + QPoint(20, 20)), qRgb(255, 0, 0)); };
    // Two pixels beside the sample taken inside the block, where a grid line must break the
    // colour; without it the magnified area would be plain red here.
    const auto gridBesideRed = [&] { return !NearColour(ShownAt(glass.topLeft() + QPoint(22, 20)), qRgb(255, 0, 0)); };
    const auto gridBesideBlue = [&] { return !NearColour(ShownAt(glass.topLeft() + QPoint(72, 20)), qRgb(0, 0, 255)); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return blueBlock() && redBlock() && gridBesideRed() && gridBesideBlue(); }, 5000))
        << "the glass at the pointer";
    // Repeated one by one so that a failed run names the part that is missing.
    EXPECT_TRUE(blueBlock());
    EXPECT_TRUE(redBlock());
    EXPECT_TRUE(gridBesideRed());
    EXPECT_TRUE(gridBesideBlue());
    Save(glass.adjusted(-40, -60, 60, 40), QStringLiteral("magnifier"));
    // The guides reach the scene's edges.
    const QRect scene = canvas->GetSceneBoundingRect();
    const auto& guides = item->Guides();
    EXPECT_EQ(guides[0]->GetLine().p1().y(), scene.top());
    EXPECT_EQ(guides[3]->GetLine().p2().x(), scene.right());

    // Near the bottom of the screen the glass moves above the pointer.
    const QRect screen = QGuiApplication::screenAt(pointer)->geometry();
    // The magnifier normally begins 31 pixels below the pointer; with 20 left there is no room, so
    // it has to end above the pointer.
    MoveTo(QPoint(pointer.x(), screen.bottom() - 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->MagnifierRect().bottom() < screen.bottom() - 20; }, 5000));
    selector.SetVisible(false);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "openbox-cm" becomes
// "openbox_cm".
std::string ParamName(const testing::TestParamInfo<std::tuple<bool, bool>>& info)
{
    return Name(std::get<0>(info.param), std::get<1>(info.param)).replace('-', '_').toStdString();
}

// Two flags give four desktops, and each runs all the tests of the fixture.
INSTANTIATE_TEST_SUITE_P(Desktops, SelectionOnScreenTest, testing::Combine(testing::Bool(), testing::Bool()),
                         ParamName);

#ifdef LUMETRA_TWO_SCREEN_SERVER
// Only on the two-screen server, once per window manager: the screen that holds the selection is
// switched off.
class SelectionOnTwoScreensTest : public SelectionOnScreenTest
{
};

// Works through RequestArea, without pointer or keys. The second screen is switched off twice, so
// it has to be back, and known to the canvas, before the second round starts.
TEST_P(SelectionOnTwoScreensTest, SwitchingOffTheSecondScreenRecentresTheSelection)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    selector.SetVisible(true);
    selector.RequestArea(QRect(At(120, 100), QSize(300, 200)));
    ASSERT_EQ(selector.GetSelectedArea().rect, QRect(At(120, 100), QSize(300, 200)));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), {"--output", "DUMMY1", "--off"}), 0);
    const QRect primary(0, 0, 1280, 800);
    // The size fits and is kept. The integer centre of the 1280 x 800 primary is (639, 399), so
    // the corner is (639 - 150, 399 - 100) = (489, 299).
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect == QRect(489, 299, 300, 200); }, 5000))
        << selector.GetSelectedArea().rect.x() << "," << selector.GetSelectedArea().rect.y();
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), {"--output", "DUMMY1", "--auto", "--right-of", "DUMMY0"}), 0);
    // Waits for the canvas and not just for Qt: the next area must be requested while the canvas
    // covers both screens again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->GetSubViewSceneRects().size() == 2; }, 5000));

    // Too large for the primary screen: 640 x 480 in its middle.
    selector.RequestArea(QRect(1000, 50, 1300, 600));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), {"--output", "DUMMY1", "--off"}), 0);
    // A width of 1300 exceeds 1280, although the height of 600 would fit. The corner is (639 -
    // 320, 399 - 240) = (319, 159).
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect == QRect(319, 159, 640, 480); }, 5000));
    // The server outlives the test, so the screen is put back where the fixture expects it when it
    // chooses `origin`.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), {"--output", "DUMMY1", "--auto", "--right-of", "DUMMY0"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::screens().size() == 2; }, 5000));
    Q_UNUSED(primary);
}

// The derived fixture is a suite of its own and does not repeat the inherited fixture's tests. The
// compositor flag is fixed to false, which leaves two cases.
INSTANTIATE_TEST_SUITE_P(Desktops, SelectionOnTwoScreensTest, testing::Combine(testing::Bool(), testing::Values(false)),
                         ParamName);
#endif
}
