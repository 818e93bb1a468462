// The sidebar window on the offscreen platform (one 800x600 screen) with the program's theme.

#include "LauncherTestSupport.h"

#include "Korvel/Rv/UI/SidebarSettings.h"
#include "Korvel/Util/WidgetStyle.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

namespace
{
using namespace LauncherTesting;
using Rv::UI::Sidebar;

// Finds a widget at any depth by type and object name. The check is EXPECT because ASSERT cannot
// be used in a function that returns a value. Parts that are not push buttons need the type
// spelled out, as in Child<QWidget>.
template <class W = QPushButton>
W* Child(const Sidebar& sidebar, const char* name)
{
    W* widget = sidebar.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QRect PrimaryArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class SidebarTest : public LauncherFixture
{
protected:
    // The base SetUp comes first because it applies the style sheet. The repair marker outlives a
    // single test, so it is cleared here to let each test begin like a new run.
    void SetUp() override
    {
        LauncherFixture::SetUp();
        Rv::UI::SidebarSettings::ResetOneTimeRepair();
        actions = MakeActions();
    }

    // Reads through a separate object on the same store, so a check sees what was really saved and
    // not what the sidebar holds in memory.
    Rv::UI::SidebarSettings Stored() const { return Rv::UI::SidebarSettings(stores.application); }

    // Waits for the resize to finish and then for the buttons to reach their expected visibility.
    // Set expectedSize and expectBodyHidden beforehand, and call this before events are processed:
    // the starting geometry is taken on entry, so if the panel had already arrived, no change
    // would be seen and the wait would time out.
    bool WaitForAnimationEnd(const Sidebar& sidebar)
    {
        QWidget* body = Child<QWidget>(sidebar, "bodyContentFrame");
        const QRect before = sidebar.geometry();
        return QTest::qWaitFor(
            [&] { return sidebar.geometry() != before && sidebar.geometry().size() == expectedSize; }, WAIT_MS) &&
               QTest::qWaitFor([&] { return body->isHidden() == expectBodyHidden; }, WAIT_MS);
    }

    std::shared_ptr<Rv::UI::ActionsController::ActionsController> actions;
    QSize expectedSize;
    bool expectBodyHidden = false;
};

TEST_F(SidebarTest, WithoutStoredSettingsItIsDockedRightAndVerticallyCentredSizedByTheStyleSheet)
{
    auto sidebar = MakeSidebar(actions);
    EXPECT_FALSE(sidebar->isVisible());
    EXPECT_EQ(sidebar->objectName(), "Sidebar");
    EXPECT_EQ(sidebar->windowTitle(), "Sidebar");
    const QRect area = PrimaryArea();
    // QRect::right() is x + width - 1, hence the + 1. On an area of 800x600 at the origin this
    // gives x 724 and y 150.
    EXPECT_EQ(sidebar->geometry(), QRect(area.right() + 1 - 76, area.top() + area.height() / 2 - 150, 76, 300));
    EXPECT_EQ(sidebar->GetScreenEdge(), Rv::UI::Right);
    EXPECT_EQ(sidebar->GetUiState(), Rv::UI::Maximized);
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(Child(*sidebar, "recordButton"), "Edge"), "Right");
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(sidebar.get(), "State"), "Maximized");
    EXPECT_EQ(Stored().GetSidebarPosition(), sidebar->pos()) << "the default place is stored";
}

TEST_F(SidebarTest, TooltipsShowTheHotkeysAndFollowALanguageChange)
{
    actions->GetActionById("ActionPreferences")->setShortcut(QKeySequence("Ctrl+,"));
    auto sidebar = MakeSidebar(actions);
    // The global hotkeys arrive as ready text, unlike the settings shortcut, which is read from
    // its action. An empty text leaves the parentheses in place, as the screenshot tooltip shows.
    sidebar->UpdateTextGlobalHotkeyStartStopCapture("Ctrl+Shift+F10");
    sidebar->UpdateTextGlobalHotkeyTakeScreenshot("");
    EXPECT_EQ(Child(*sidebar, "recordButton")->toolTip(), "Recording (Ctrl+Shift+F10)");
    EXPECT_EQ(Child(*sidebar, "screenshotButton")->toolTip(), "Screenshoting ()");
    // The expected text is built with NativeText because the same shortcut is written differently
    // on different platforms.
    EXPECT_EQ(Child(*sidebar, "settingsButton")->toolTip(),
              QString("Settings (%1)").arg(QKeySequence("Ctrl+,").toString(QKeySequence::NativeText)));
    EXPECT_EQ(Child(*sidebar, "plusButton")->toolTip(), "Additional functional");
    EXPECT_EQ(Child(*sidebar, "openLibraryButton")->toolTip(), "Preview Saved Files");
    EXPECT_EQ(Child(*sidebar, "closeButton")->toolTip(), "Close");
    EXPECT_EQ(Child(*sidebar, "tailButton")->toolTip(), "Compact");

    // Without the wrong text first, the check below would pass even if the language change were
    // ignored. No translator is installed, so the rebuilt text is the same as before.
    Child(*sidebar, "recordButton")->setToolTip("stale");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(sidebar.get(), &change);
    EXPECT_EQ(Child(*sidebar, "recordButton")->toolTip(), "Recording (Ctrl+Shift+F10)") << "kept hotkey text";
}

TEST_F(SidebarTest, ButtonsBecomeRequestsAndTheCloseButtonNeverClosesTheWindow)
{
    auto sidebar = MakeSidebar(actions);
    // A new sidebar is not visible; setting the state is what shows it, and the last checks need
    // it visible.
    sidebar->SetUiState(Rv::UI::Maximized);
    QStringList seen;
    QObject::connect(sidebar.get(), &Sidebar::OpenCaptureModuleRequest, [&] { seen << "capture"; });
    QObject::connect(sidebar.get(), &Sidebar::OpenScreenshotModuleRequest, [&] { seen << "screenshot"; });
    QObject::connect(sidebar.get(), &Sidebar::OpenEditorModuleRequest, [&] { seen << "editor"; });
    QObject::connect(sidebar.get(), &Sidebar::AddFeaturesRequested, [&] { seen << "features"; });
    QObject::connect(sidebar.get(), &Sidebar::CloseRequest,
                     [&](Sidebar::CloseReason reason) { seen << QString("close %1").arg(reason); });
    // The settings button has no request signal in this list: it triggers the shared action, so
    // its click is seen at the controller as "ActionPreferences".
    QObject::connect(actions.get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered,
                     [&](const QString& id) { seen << id; });

    // Clicks are delivered synchronously, so the order of names here is the order expected in
    // seen. The two ways of closing differ in their reason: the button reports 0 and the window's
    // close event 1.
    for (const char* name : {"recordButton", "screenshotButton", "openLibraryButton", "plusButton", "settingsButton",
                             "closeButton"})
        Child(*sidebar, name)->click();
    QCloseEvent close;
    QApplication::sendEvent(sidebar.get(), &close);

    EXPECT_EQ(seen, QStringList({"capture", "screenshot", "editor", "features", "ActionPreferences", "close 0",
                                 "close 1"}));
    // A QCloseEvent starts out accepted, so this shows that the sidebar refused it. The window
    // stays until whoever receives CloseRequest decides.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(sidebar->isVisible());
    // Actions added to the window itself have their shortcuts active there, even with no menu that
    // contains them.
    EXPECT_TRUE(sidebar->actions().contains(actions->GetActionById("ActionQuit")));
    EXPECT_TRUE(sidebar->actions().contains(actions->GetActionById("ActionPreferences")));
}

TEST_F(SidebarTest, TheTailFoldsAndUnfoldsWithTheAnimationHidingTheButtonsMeanwhile)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    QWidget* body = Child<QWidget>(*sidebar, "bodyContentFrame");
    QPushButton* tail = Child(*sidebar, "tailButton");
    const int centreY = sidebar->geometry().center().y();

    QElapsedTimer elapsed;
    // Started before the click, because the click begins the animation whose length is checked
    // below.
    elapsed.start();
    tail->click();
    EXPECT_TRUE(body->isHidden()) << "buttons hidden while the panel shrinks";
    EXPECT_EQ(tail->toolTip(), "Expand");
    // The new state is saved at the click, not at the end of the animation, so leaving in between
    // would not lose it.
    EXPECT_EQ(Stored().GetSidebarUiState(), Rv::UI::Compacted);
    // Set after the click but before events are processed again, which is early enough for the
    // wait below.
    expectedSize = QSize(18, 64);
    expectBodyHidden = true;
    ASSERT_TRUE(WaitForAnimationEnd(*sidebar));
    // The limit is 10 ms below the nominal duration to allow for timer inaccuracy; a resize
    // without animation would still fail it.
    EXPECT_GE(elapsed.elapsed(), 140) << "the resize is animated over 150 ms";
    EXPECT_EQ(sidebar->geometry().right(), PrimaryArea().right()) << "still flush with the right edge";
    EXPECT_LT(sidebar->geometry().top(), centreY);

    tail->click();
    // When unfolding, the buttons stay hidden as well until the panel has its full size; shown
    // earlier, they would have to fit into 18x64 pixels.
    EXPECT_TRUE(body->isHidden());
    EXPECT_EQ(tail->toolTip(), "Compact");
    expectedSize = QSize(76, 300);
    expectBodyHidden = false;
    ASSERT_TRUE(WaitForAnimationEnd(*sidebar));
    EXPECT_EQ(Stored().GetSidebarUiState(), Rv::UI::Maximized);
}

TEST_F(SidebarTest, ARestartKeepsEdgePositionAndCompactedState)
{
    QRect before;
    {
        auto sidebar = MakeSidebar(actions);
        sidebar->SetUiState(Rv::UI::Maximized);
        // The panel is now 40 from the left and 60 from the top, so the next state change docks it
        // to the left. Had the first offset been the larger one, it would have gone to the top.
        sidebar->move(PrimaryArea().left() + 40, PrimaryArea().top() + 60);
        sidebar->SetUiState(Rv::UI::Compacted);
        expectedSize = QSize(18, 64);
        expectBodyHidden = true;
        ASSERT_TRUE(WaitForAnimationEnd(*sidebar));
        // Taken after the animation, so the comparison uses the final place and not one on the
        // way.
        before = sidebar->geometry();
        EXPECT_EQ(sidebar->GetScreenEdge(), Rv::UI::Left);
    }
    // The first sidebar is destroyed by now, so the second can learn its edge, place and state
    // only from the stores.
    Rv::UI::SidebarSettings::ResetOneTimeRepair();
    auto restarted = MakeSidebar(actions);
    EXPECT_EQ(restarted->GetUiState(), Rv::UI::Compacted);
    EXPECT_EQ(restarted->GetScreenEdge(), Rv::UI::Left);
    EXPECT_EQ(restarted->geometry(), before);
    // isHidden() also works on a window that was never shown, whereas isVisible() would be false
    // for any child of it and prove nothing.
    EXPECT_TRUE(Child<QWidget>(*restarted, "bodyContentFrame")->isHidden());
    EXPECT_EQ(Child(*restarted, "tailButton")->toolTip(), "Expand");
}

TEST_F(SidebarTest, HiddenIsStoredAndAHiddenEndStartsTheNextRunVisible)
{
    {
        auto sidebar = MakeSidebar(actions);
        sidebar->SetUiState(Rv::UI::Maximized);
        sidebar->SetUiState(Rv::UI::Hidden);
        EXPECT_FALSE(sidebar->isVisible());
        EXPECT_EQ(Stored().GetSidebarUiState(), Rv::UI::Hidden);
        // 5 matches no state. It must be ignored, neither showing the window nor replacing Hidden.
        sidebar->SetUiState(static_cast<Rv::UI::SidebarUiState>(5));
        EXPECT_EQ(sidebar->GetUiState(), Rv::UI::Hidden) << "an unknown state changes nothing";
    }
    Rv::UI::SidebarSettings::ResetOneTimeRepair();
    auto restarted = MakeSidebar(actions);
    // The state before hiding was Maximized, and that is what the new run goes back to.
    EXPECT_EQ(restarted->GetUiState(), Rv::UI::Maximized);
}

TEST_F(SidebarTest, SmallButtonsPutCloseNearestToTheDockedEdge)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    // Lets pending layout work run, since the button positions compared next are valid only after
    // it.
    QCoreApplication::processEvents();
    QPushButton* close = Child(*sidebar, "closeButton");
    QPushButton* settings = Child(*sidebar, "settingsButton");
    EXPECT_LT(settings->mapTo(sidebar.get(), QPoint()).x(), close->mapTo(sidebar.get(), QPoint()).x())
        << "docked right: settings, then close";

    sidebar->move(PrimaryArea().left() + 30, sidebar->y());
    // The state is the same as before, yet setting it docks the moved panel again: 30 from the
    // left is now the shortest distance.
    sidebar->SetUiState(Rv::UI::Maximized);
    // The buttons may be hidden while the panel changes, and their positions are worth comparing
    // only once they are back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QWidget>(*sidebar, "bodyContentFrame")->isVisible(); }, WAIT_MS));
    QCoreApplication::processEvents();
    ASSERT_EQ(sidebar->GetScreenEdge(), Rv::UI::Left);
    EXPECT_LT(close->mapTo(sidebar.get(), QPoint()).x(), settings->mapTo(sidebar.get(), QPoint()).x())
        << "docked left: close, then settings";
}

// Press on the record button, move by `delta`, release: where the panel ends and whether the
// button saw its click.
struct DragCase
{
    QPoint delta;
    bool drags;
};

// The threshold is on the sum of the horizontal and vertical distance. (-3, -4) adds up to 7 and
// stays a click; (-4, -4) adds up to 8 and drags, although its straight-line length is under 6.
TEST_F(SidebarTest, SevenPixelsKeepTheClickEightDragAndSnap)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    QPushButton* record = Child(*sidebar, "recordButton");
    int clicks = 0;
    QObject::connect(sidebar.get(), &Sidebar::OpenCaptureModuleRequest, [&] { ++clicks; });

    const DragCase cases[] = {{QPoint(-3, -4), false}, {QPoint(0, 7), false}, {QPoint(-4, -4), true},
                              {QPoint(0, 8), true}, {QPoint(-100, 20), true}};
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.delta.x() << "," << c.delta.y());
        clicks = 0;
        // Read again for each row, because a drag leaves the panel at a new height: from y 150 the
        // three drags lead to 146, 154 and 174. The global start point follows for the same
        // reason.
        const QRect before = sidebar->geometry();
        const QPoint start = record->mapToGlobal(record->rect().center());
        SendMouse(record, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // A move has no changed button, so the third argument is NoButton while LeftButton is
        // still reported as held. Without the held button this would be a hover, not a drag.
        SendMouse(record, QEvent::MouseMove, start + c.delta, Qt::NoButton, Qt::LeftButton);
        if (c.drags)
            EXPECT_EQ(sidebar->pos(), before.topLeft() + c.delta) << "follows the cursor while dragged";
        else
            EXPECT_EQ(sidebar->pos(), before.topLeft());
        SendMouse(record, QEvent::MouseButtonRelease, start + c.delta, Qt::LeftButton, Qt::NoButton);
        // The release either completes a click or ends a drag, never both, so dragging by the
        // record button does not start a capture.
        EXPECT_EQ(clicks, c.drags ? 0 : 1);
        // After a drag the button must not stay drawn as pressed, even though its click was
        // withheld.
        EXPECT_FALSE(record->isDown());
        EXPECT_EQ(sidebar->geometry().right(), PrimaryArea().right()) << "snapped to the right edge";
        // Snapping puts back x but keeps the vertical movement. The last row ends 100 from the
        // right and 126 from the bottom, so it still returns to the right edge.
        EXPECT_EQ(sidebar->geometry().top(), before.top() + (c.drags ? c.delta.y() : 0));
    }
}

TEST_F(SidebarTest, AQuickSecondPressStartsADragToo)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    QPushButton* record = Child(*sidebar, "recordButton");
    const QPoint start = record->mapToGlobal(record->rect().center());
    const QPoint before = sidebar->pos();
    // Qt reports the second press of a quick pair as MouseButtonDblClick in place of
    // MouseButtonPress, so handling presses alone would miss this drag.
    SendMouse(record, QEvent::MouseButtonDblClick, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(record, QEvent::MouseMove, start + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(sidebar->pos(), before + QPoint(0, 20));
    SendMouse(record, QEvent::MouseButtonRelease, start + QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
}

TEST_F(SidebarTest, AClickWithoutADragEndsThePressSoLaterMovesReachTheButtons)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    QPushButton* record = Child(*sidebar, "recordButton");
    const QPoint centre = record->mapToGlobal(record->rect().center());
    SendMouse(record, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    SendMouse(record, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);

    // Set by hand, as the events sent here do not move the real cursor onto the button.
    record->setAttribute(Qt::WA_UnderMouse, true);
    // No button is held in this move. If the press were still remembered after the release, the
    // move could be taken for part of a drag and not reach the button.
    SendMouse(record, QEvent::MouseMove, centre + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(record->testAttribute(Qt::WA_UnderMouse)) << "the hover move went to the button";
}

TEST_F(SidebarTest, HidingDuringADragSnapsIt)
{
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    QPushButton* record = Child(*sidebar, "recordButton");
    const QRect before = sidebar->geometry();
    const QPoint start = record->mapToGlobal(record->rect().center());
    SendMouse(record, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(record, QEvent::MouseMove, start + QPoint(-60, 30), Qt::NoButton, Qt::LeftButton);
    // Makes sure that the panel really is away from the edge; otherwise the final check would hold
    // without any snapping.
    ASSERT_NE(sidebar->geometry().right(), PrimaryArea().right());
    sidebar->SetUiState(Rv::UI::Hidden);
    // No release is ever sent, so hiding has to end the drag itself. The 60 pixels sideways are
    // undone by the snap and the 30 downwards stay.
    EXPECT_EQ(sidebar->geometry(), before.translated(0, 30));
}
}
