// The sidebar on a private Xvfb (1920x1080) with openbox: real placement on the work area, a
// panel strut, and drags by XTest.

#include "../LauncherTestSupport.h"

#include "Korvel/Rv/UI/SidebarSettings.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XTestInjector.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QX11Info>

#include <X11/keysym.h>

namespace
{
using namespace LauncherTesting;
using Native::Testing::TestWindowProcess;
using Native::Testing::XTestInjector;

// Input goes through the X server and comes back as ordinary events, so the tests poll for a
// result instead of reading it straight after the input.
class SidebarX11Test : public LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        ASSERT_TRUE(QX11Info::isPlatformX11());
        ASSERT_TRUE(injector.Available());
        Rv::UI::SidebarSettings::ResetOneTimeRepair();
    }

    // Read afresh on each call, because a strut changes the work area while a test runs.
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and so do not compile
    // in a function that returns one. A sidebar that is not ready is still handed back, with the
    // failure recorded.
    std::unique_ptr<Rv::UI::Sidebar> ShownSidebar()
    {
        auto sidebar = MakeSidebar(MakeActions());
        sidebar->SetUiState(Rv::UI::Maximized);
        EXPECT_TRUE(WaitUntilItTakesClicks(*sidebar));
        return sidebar;
    }

    // Presses the left button at `from`, moves to `to` in small steps and releases there.
    void Drag(const QPoint& from, const QPoint& to)
    {
        injector.MoveTo(from.x(), from.y());
        injector.Sync();
        // qWait runs the event loop, so the sidebar can handle the pointer's arrival before the
        // press.
        QTest::qWait(50);
        injector.ButtonDown(1);
        injector.Sync();
        QTest::qWait(50);
        const int steps = 10;
        for (int step = 1; step <= steps; ++step)
        {
            // The last step is exactly `to`. The pauses between steps let the sidebar follow the
            // pointer through intermediate positions instead of one jump.
            const QPoint at = from + (to - from) * step / steps;
            injector.MoveTo(at.x(), at.y());
            injector.Sync();
            QTest::qWait(15);
        }
        injector.ButtonUp(1);
        injector.Sync();
    }

    // The caller passes a predicate, so a test can wait for a full rectangle or for just one edge
    // or size.
    static bool Settles(const Rv::UI::Sidebar& sidebar, const std::function<bool(const QRect&)>& wanted)
    {
        return QTest::qWaitFor([&] { return wanted(sidebar.geometry()); }, WAIT_MS);
    }

    XTestInjector injector;
};

TEST_F(SidebarX11Test, ItStandsAtTheRightOfTheWorkAreaAndSevenPixelsStillClick)
{
    auto sidebar = ShownSidebar();
    // The + 1 turns the inclusive right edge into the first column beyond it. On a full 1920x1080
    // work area this is x 1844 and y 390.
    const QRect expected(Area().right() + 1 - 76, Area().top() + Area().height() / 2 - 150, 76, 300);
    ASSERT_TRUE(Settles(*sidebar, [&](const QRect& at) { return at == expected; }))
        << sidebar->geometry().x() << "," << sidebar->geometry().y();
    EXPECT_EQ(sidebar->findChild<QPushButton*>("recordButton")->toolTip(), "Recording ()");

    int clicks = 0;
    QObject::connect(sidebar.get(), &Rv::UI::Sidebar::OpenCaptureModuleRequest, [&] { ++clicks; });
    auto* record = sidebar->findChild<QPushButton*>("recordButton");
    const QPoint centre = record->mapToGlobal(record->rect().center());
    // The distance counts both axes: 3 + 4 = 7. The press must end as one click and leave the
    // sidebar where it was.
    Drag(centre, centre + QPoint(-3, 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, WAIT_MS)) << "seven pixels are a click";
    EXPECT_EQ(sidebar->geometry(), expected);

    // At 4 + 40 = 44 pixels this counts as a drag. The vertical 40 is kept, while the 4 to the
    // left is undone by docking.
    Drag(centre, centre + QPoint(-4, -40));
    ASSERT_TRUE(Settles(*sidebar, [&](const QRect& at) { return at == expected.translated(0, -40); }))
        << "dragged, then snapped back to the right edge";
    // Gives a late click signal time to arrive; without the wait the unchanged count would prove
    // little.
    QTest::qWait(100);
    EXPECT_EQ(clicks, 1) << "a drag is no click";
}

TEST_F(SidebarX11Test, ABottomStrutLiftsAPanelDroppedLowClearOfIt)
{
    // Taken before the panel exists, as the base for measuring what the strut removes.
    const QRect before = Area();
    TestWindowProcess panel({"--type", "dock", "--strut", "bottom:60", "--geometry", "1920x60+0+1020", "--color",
                             "#305080"});
    ASSERT_TRUE(panel.Ready());
    // The window manager handles the strut in its own time. The sidebar is made after this wait,
    // so it starts on the reduced work area.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Area().bottom() == before.bottom() - 60; }, WAIT_MS))
        << "the window manager took the strut off the work area";

    auto sidebar = ShownSidebar();
    ASSERT_TRUE(Settles(*sidebar, [&](const QRect& at) { return at.right() == Area().right(); }));
    auto* record = sidebar->findChild<QPushButton*>("recordButton");
    const QPoint centre = record->mapToGlobal(record->rect().center());
    // The drop is only 20 columns from the start, which keeps the right edge the nearest, but 20
    // rows above the bottom of the work area, too low for a height of 300 to fit.
    Drag(centre, QPoint(centre.x() - 20, Area().bottom() - 20));
    // With the work area ending at row 1019 this is 1020 - 60 - 300 - 30 = 630, so the sidebar
    // covers rows 630 to 929.
    const int lifted = Area().bottom() + 1 - 60 - 300 - 30;
    EXPECT_TRUE(Settles(*sidebar, [&](const QRect& at) {
        return at == QRect(Area().right() + 1 - 76, lifted, 76, 300);
    })) << sidebar->geometry().x() << "," << sidebar->geometry().y();
}

TEST_F(SidebarX11Test, DroppedNearTheTopItDocksThereWithTheHorizontalLayout)
{
    auto sidebar = ShownSidebar();
    ASSERT_TRUE(Settles(*sidebar, [&](const QRect& at) { return at.right() == Area().right(); }));
    auto* record = sidebar->findChild<QPushButton*>("recordButton");
    const QPoint centre = record->mapToGlobal(record->rect().center());
    Drag(centre, QPoint(900, Area().top() + 60));
    // Docking at the top swaps the size from 76x300 to 300x76. The horizontal position is left
    // open here.
    EXPECT_TRUE(Settles(*sidebar, [&](const QRect& at) { return at.top() == Area().top() && at.size() == QSize(300, 76); }))
        << sidebar->geometry().x() << "," << sidebar->geometry().y();
    EXPECT_EQ(sidebar->GetScreenEdge(), Rv::UI::Top);
}

TEST_F(SidebarX11Test, TheSidebarsActionShortcutsWorkWhileItIsActive)
{
    auto actions = MakeActions();
    actions->GetActionById("ActionPreferences")->setShortcut(QKeySequence("Ctrl+P"));
    auto sidebar = MakeSidebar(actions);
    sidebar->SetUiState(Rv::UI::Maximized);
    ASSERT_TRUE(WaitUntilItTakesClicks(*sidebar));
    // The X server sends key events to the focused window, so typing before the sidebar is active
    // would miss it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sidebar.get()));
    QStringList triggered;
    QObject::connect(actions.get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered,
                     [&](const QString& id) { triggered << id; });
    // Control goes down before P and up after it, so that P arrives with the modifier; a Control
    // left down would stay held in the X server for later input.
    injector.KeyDown(XK_Control_L);
    injector.KeyDown(XK_p);
    injector.KeyUp(XK_p);
    injector.KeyUp(XK_Control_L);
    injector.Sync();
    // The whole list is compared, so another action triggered ahead of this one would also fail
    // the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered == QStringList{"ActionPreferences"}; }, WAIT_MS));
}
}
