// The tutorials on a private Xvfb with openbox (struts count there): the slide show through the
// manager with XTest clicks and keys, the slide's place in root screenshots with and without a
// dock at the right edge, and the balloon next to the icon in a real tray (trayer) at the top and
// at the bottom of the screen, and without any tray.

#include "../TutorialTestSupport.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Util/WindowUtils.h"
#include "Korvel/Testing/HotkeyX11.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XTestInjector.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace
{
using namespace TutorialTesting;
using Lumetra::Testing::NearColour;
using Lumetra::Testing::ShownAt;
using Native::Testing::TestWindowProcess;
using Native::Testing::XTestInjector;
using Action = Rv::Service::Tutorial::TutorialAction;

constexpr int WAIT_MS = 10000;
// Colours of the pictures: the tooltip box's fill, its arrow and the sidebar picture's body.
const QRgb BOX_FILL = qRgb(0x1d, 0x1f, 0x22);
const QRgb ARROW = qRgb(0x3d, 0x7b, 0xd9);
const QRgb PICTURE_BODY = qRgb(0x2a, 0x2d, 0x33);

QWidget* FindWidget(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets())
    {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Where a widget embedded on the slide's scene is on the desktop (the canvas maps the scene one
// to one onto global coordinates).
QPoint GlobalOnSlide(QWidget* widget, const QPoint& local)
{
    QWidget* top = widget->window();
    QGraphicsProxyWidget* proxy = top->graphicsProxyWidget();
    return proxy->mapToScene(QPointF(widget->mapTo(top, local))).toPoint();
}

class DesktopTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        UseProgramStyleSheet();
        Rv::InstanceRegistry::Initialize();
    }
    static void TearDownTestSuite() { Rv::InstanceRegistry::Deinitialize(); }

    void SetUp() override { ASSERT_TRUE(injector.Available()); }

    void Click(const QPoint& global)
    {
        injector.MoveTo(global.x(), global.y());
        injector.Sync();
        injector.ButtonDown(1);
        injector.ButtonUp(1);
        injector.Sync();
    }

    void Key(std::uint32_t keysym)
    {
        injector.KeyDown(keysym);
        injector.KeyUp(keysym);
        injector.Sync();
    }

    // Runs an event loop (the application's) until `done` holds.
    static bool RunLoopUntil(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(3 * WAIT_MS, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }

    TutorialEnvironment env;
    XTestInjector injector;
};

class SlidesOnDesktopTest : public DesktopTest
{
protected:
    // Clicks the tooltip's button and waits until the click is reported.
    void ClickButton(const char* name)
    {
        QWidget* button = FindWidget(name);
        ASSERT_NE(button, nullptr) << name;
        const std::size_t before = journal.events.size();
        Click(GlobalOnSlide(button, button->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return journal.events.size() > before || showEnded; }, WAIT_MS)) << name;
    }

    // The slide is on screen and the canvas takes clicks (it decides on its first tick after
    // being shown; a click before that goes to the desktop).
    void WaitUntilSlideOnScreen()
    {
        QWidget* box = FindWidget("toolTipWidget");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(GlobalOnSlide(box, QPoint(40, 200)), BOX_FILL));
        const auto canvas = std::dynamic_pointer_cast<Rv::Service::DesktopCanvas::DesktopView>(
            env.container->resolve<Rv::Service::DesktopCanvas::IDesktopView>());
        ASSERT_NE(canvas, nullptr);
        for (QWidget* view : canvas->GetSubViews())
            ASSERT_TRUE(QTest::qWaitFor([view] { return !Korvel::Util::ignoresMouseEvents(view); }, WAIT_MS));
    }

    int HotkeyPresses()
    {
        const int before = hotkeySpy.count();
        Korvel::Testing::PressChord(injector, {XK_Control_L, XK_Shift_L, XK_Alt_L}, XK_q);
        Korvel::Testing::WaitUntil([&] { return hotkeySpy.count() > before; }, 1000);
        Korvel::Testing::Settle(100);
        return hotkeySpy.count() - before;
    }

    // Shows the onboarding before the loop runs and drives it with `drive` once slide 0 is shown.
    void RunShow(const std::function<void()>& drive)
    {
        auto manager = env.Manager();
        manager->RegisterEventHandler(&journal);
        bool driven = false;
        journal.onShow = [&](std::size_t) {
            if (std::exchange(driven, true))
                return;
            QTimer::singleShot(0, &timers, [&] {
                WaitUntilSlideOnScreen();
                drive();
            });
        };
        manager->Show(ITutorialManager::Onboarding, [&] { showEnded = true; });
        EXPECT_TRUE(env.stores.Reopen().application->GetBool("Rv/Tutorial/onboarding_was_shown", false))
            << "stored before the slides show";
        EXPECT_TRUE(journal.events.empty());
        ASSERT_TRUE(RunLoopUntil([&] { return showEnded; }));
        manager->UnregisterEventHandler(&journal);
    }

    SlideJournal journal;
    bool showEnded = false;
    QObject timers; // no timer outlives the test
    QSignalSpy hotkeySpy{env.hotkeys.get(), &Rv::GlobalHotkeyManager::HotkeyTriggered};
};

// Every button by a real click, in the order of the slides; meanwhile the tray menu is disabled
// and the global hotkey does nothing; afterwards both work again.
TEST_F(SlidesOnDesktopTest, RealClicksWalkTheSlidesWhileTheTrayMenuAndHotkeysAreHeld)
{
    QMenu trayMenu;
    env.trayIcon->SetTrayMenu(&trayMenu);
    env.hotkeys->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP,
                                QKeySequence::fromString("Ctrl+Shift+Alt+Q", QKeySequence::PortableText));
    ASSERT_EQ(HotkeyPresses(), 1) << "the hotkey works before the show";

    bool menuDisabledMeanwhile = false;
    int pressesMeanwhile = -1;
    RunShow([&] {
        menuDisabledMeanwhile = !trayMenu.isEnabled();
        pressesMeanwhile = HotkeyPresses();
        for (const char* button : {"nextButton", "nextButton", "nextButton", "prevButton", "nextButton", "nextButton",
                                   "prevButton", "nextButton", "nextButton", "nextButton", "nextButton", "nextButton"})
            ClickButton(button);
    });

    const std::vector<SlideEvent> expected = {
        Shown(0), Clicked(0, Action::Next), Shown(1), Clicked(1, Action::Next), Shown(2), Clicked(2, Action::Next),
        Shown(3), Clicked(3, Action::Previous), Shown(2), Clicked(2, Action::Next), Shown(3),
        Clicked(3, Action::Next), Shown(4), Clicked(4, Action::Repeat), Shown(0), Clicked(0, Action::Next), Shown(1),
        Clicked(1, Action::Next), Shown(2), Clicked(2, Action::Next), Shown(3), Clicked(3, Action::Next), Shown(4),
        Clicked(4, Action::Finish)};
    EXPECT_EQ(journal.events, expected);
    EXPECT_TRUE(menuDisabledMeanwhile);
    EXPECT_EQ(pressesMeanwhile, 0);
    EXPECT_TRUE(trayMenu.isEnabled());
    EXPECT_EQ(HotkeyPresses(), 1) << "the hotkey works again after the show";
    env.trayIcon->ResetTrayMenu();
}

TEST_F(SlidesOnDesktopTest, EscapeAndTheCloseButtonReportClose)
{
    RunShow([&] { ClickButton("closeButton"); });
    EXPECT_EQ(journal.events, (std::vector<SlideEvent>{Shown(0), Clicked(0, Action::Close)}));

    journal.events.clear();
    showEnded = false;
    RunShow([&] {
        ClickButton("nextButton");
        Key(XK_Escape);
    });
    EXPECT_EQ(journal.events, (std::vector<SlideEvent>{Shown(0), Clicked(0, Action::Next), Shown(1),
                                                       Clicked(1, Action::Close)}));
}

// Root screenshots: the sidebar picture at the side of the primary screen's available area, the
// tooltip's arrow touching it; a dock with a right strut on the first screen moves both left.
TEST_F(SlidesOnDesktopTest, TheSlideStandsAtTheRightEdgeOrAtTheLeftBesideARightDock)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    struct Case
    {
        const char* name;
        bool dock;
    };
    for (const Case& scenario : {Case{"no dock", false}, Case{"dock at the right", true}})
    {
        SCOPED_TRACE(scenario.name);
        std::unique_ptr<TestWindowProcess> dock;
        if (scenario.dock)
        {
            dock = std::make_unique<TestWindowProcess>(std::vector<std::string>{
                "--type", "dock", "--strut", "right:60", "--geometry", "60x1080+1860+0", "--color", "#305080"});
            ASSERT_TRUE(dock->Ready());
            ASSERT_TRUE(QTest::qWaitFor([&] { return primary->availableGeometry().right() == 1859; }, WAIT_MS))
                << "the window manager took the strut off the work area";
        }
        const QRect area = primary->availableGeometry();
        const int centreY = area.top() + area.height() / 2;
        QRgb pictureBody = 0;
        QRgb arrow = 0;
        QRgb beyondPicture = 0;
        journal.events.clear();
        showEnded = false;
        RunShow([&] {
            // The picture's body near its outer edge; the arrow's tip next to the picture.
            if (scenario.dock)
            {
                pictureBody = ShownAt(QPoint(area.left() + 6, centreY - 130));
                arrow = ShownAt(QPoint(area.left() + 76 + 10, centreY));
                beyondPicture = ShownAt(QPoint(area.right() - 10, centreY - 130));
            }
            else
            {
                pictureBody = ShownAt(QPoint(area.right() - 6, centreY - 130));
                arrow = ShownAt(QPoint(area.right() + 1 - 76 - 10, centreY));
                beyondPicture = ShownAt(QPoint(area.left() + 10, centreY - 130));
            }
            Key(XK_Escape);
        });
        EXPECT_TRUE(NearColour(pictureBody, PICTURE_BODY, 8)) << std::hex << pictureBody;
        EXPECT_TRUE(NearColour(arrow, ARROW, 8)) << std::hex << arrow;
        EXPECT_FALSE(NearColour(beyondPicture, PICTURE_BODY, 8)) << std::hex << beyondPicture;
    }
}

class TrayBalloonTest : public DesktopTest
{
protected:
    void TearDown() override { StopTray(); }

    void StopTray()
    {
        if (tray.state() != QProcess::NotRunning)
        {
            tray.kill();
            tray.waitForFinished(WAIT_MS);
        }
    }

    // Starts trayer at the screen's edge and waits until the program's icon sits in it.
    void StartTray(const char* edge)
    {
        tray.start("trayer", {"--edge", edge, "--align", "center", "--height", "24", "--widthtype", "request",
                              "--SetDockType", "true", "--SetPartialStrut", "true"});
        ASSERT_TRUE(tray.waitForStarted(WAIT_MS)) << "trayer is one of the harness packages";
        ASSERT_TRUE(QTest::qWaitFor([&] { return QSystemTrayIcon::isSystemTrayAvailable(); }, WAIT_MS));
        QSystemTrayIcon* icon = env.trayIcon->GetSystemTrayIcon();
        icon->hide();
        icon->show();
        const bool top = std::string(edge) == "top";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect at = env.trayIcon->GetGeometry();
                // trayer centres its one icon once it has laid it out
                return !at.isEmpty() && std::abs(at.center().x() - 960) < 24 &&
                       (top ? at.top() < 24 : at.bottom() > 1079 - 24);
            },
            WAIT_MS))
            << "icon at " << env.trayIcon->GetGeometry().x() << "," << env.trayIcon->GetGeometry().y();
    }

    // Shows the tray tip from inside the event loop; the shown balloon or null.
    QWidget* ShowTip()
    {
        auto manager = env.Manager();
        bool finished = false;
        QWidget* balloon = nullptr;
        QTimer::singleShot(0, &timers, [&] {
            manager->Show(ITutorialManager::TrayIcon, [&] { finished = true; });
            balloon = FindWidget("BaloonWidget");
        });
        EXPECT_TRUE(RunLoopUntil([&] { return finished; }));
        EXPECT_TRUE(manager->WasShownEarlier(ITutorialManager::TrayIcon));
        EXPECT_EQ(env.trayBlocker->GetBlockCount(), 0) << "released before Show returns";
        EXPECT_FALSE(env.hotkeyGuard->IsLocked());
        return balloon;
    }

    QProcess tray;
    QObject timers;
};

// Without a tray the icon has no place: nothing is shown and nothing is logged as an error.
TEST_F(TrayBalloonTest, WithoutATrayNothingIsShown)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    Testing::LogCapture log;
    EXPECT_EQ(ShowTip(), nullptr);
    for (const auto& line : log.Lines())
        EXPECT_LT(line.severity, google::GLOG_ERROR) << line.text;
}

// Top: the balloon below the icon, pointing up, its left edge arrowOffset left of the icon's
// centre; bottom: above it, pointing down. Each way of closing closes and deletes it.
TEST_F(TrayBalloonTest, TheBalloonPointsAtTheIconAndEveryWayOfClosingDeletesIt)
{
    struct Case
    {
        const char* trayEdge;
        const char* balloonEdge;
    };
    for (const Case& scenario : {Case{"top", "up"}, Case{"bottom", "down"}})
    {
        SCOPED_TRACE(scenario.trayEdge);
        StartTray(scenario.trayEdge);
        for (const std::string way : {"Understood", "close button", "Escape", "tray icon"})
        {
            SCOPED_TRACE(way);
            QPointer<QWidget> balloon = ShowTip();
            const QRect icon = env.trayIcon->GetGeometry();
            ASSERT_NE(balloon, nullptr) << icon.x() << "," << icon.y() << " " << icon.width() << "x" << icon.height();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(balloon));
            const int arrowOffset = balloon->property("arrowOffset").toInt();
            EXPECT_EQ(arrowOffset, 300) << "from the style sheet";
            EXPECT_EQ(balloon->property("ScreenEdge").toString(), scenario.balloonEdge);
            EXPECT_EQ(balloon->findChild<QWidget*>("contentFrame")->property("ScreenEdge").toString(),
                      scenario.balloonEdge);
            const int expectedY = std::string(scenario.balloonEdge) == "up"
                                      ? icon.bottom()
                                      : icon.bottom() - icon.height() - balloon->height();
            EXPECT_EQ(balloon->geometry().topLeft(),
                      QPoint(icon.left() + icon.width() / 2 - arrowOffset, expectedY));
            // The arrow's tip is drawn at arrowOffset from the balloon's left edge, on the icon's side.
            const QPoint arrowAt(arrowOffset, std::string(scenario.balloonEdge) == "up" ? 10 : balloon->height() - 11);
            EXPECT_TRUE(Lumetra::Testing::WaitUntilShown(balloon->mapToGlobal(arrowAt), ARROW));

            if (way == "Understood" || way == "close button")
            {
                QWidget* button = balloon->findChild<QWidget*>(way == "Understood" ? "acceptButton" : "closeButton");
                Click(button->mapToGlobal(button->rect().center()));
            }
            else if (way == "Escape")
            {
                balloon->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(balloon));
                Key(XK_Escape);
            }
            else
            {
                Click(icon.center());
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isNull(); }, WAIT_MS)) << "closed and deleted";
        }
        StopTray();
    }
}
}
