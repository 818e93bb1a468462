// The sidebar on the two-screen test server (1280x800 at +0+0, the primary, and 1024x768 at
// +1280+0), without a window manager.

#include "../LauncherTestSupport.h"

#include "FeatureRequestPlacement.h"
#include "Korvel/Rv/UI/FeatureRequestWindow.h"
#include "Korvel/Rv/UI/SidebarSettings.h"
#include "Native/Testing/XTestInjector.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace
{
using namespace LauncherTesting;

// QRect::right() is x + width - 1, so PRIMARY ends at 1279 and SECOND at 2303; the expected values
// below build on these inclusive edges.
const QRect PRIMARY(0, 0, 1280, 800);
const QRect SECOND(1280, 0, 1024, 768);

// A fatal failure in SetUp makes gtest skip the test body, so the tests may rely on two screens
// and a working injector.
class SidebarTwoScreens : public LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "needs the two-screen test server";
        ASSERT_TRUE(injector.Available());
        Rv::UI::SidebarSettings::ResetOneTimeRepair();
    }

    Native::Testing::XTestInjector injector;
};

TEST_F(SidebarTwoScreens, DroppedOnTheSecondScreenItDocksThere)
{
    auto sidebar = MakeSidebar(MakeActions());
    sidebar->SetUiState(Rv::UI::Maximized);
    ASSERT_TRUE(WaitUntilItTakesClicks(*sidebar));
    // Here x is 1204 and y is 250, which centres a height of 300 on the 800 rows of the primary
    // screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->geometry() == QRect(1280 - 76, 250, 76, 300); }, WAIT_MS))
        << "starts at the right of the primary screen";

    auto* record = sidebar->findChild<QPushButton*>("recordButton");
    const QPoint from = record->mapToGlobal(record->rect().center());
    const QPoint to(2250, 320);
    injector.MoveTo(from.x(), from.y());
    injector.Sync();
    QTest::qWait(50);
    injector.ButtonDown(1);
    injector.Sync();
    for (int step = 1; step <= 12; ++step)
    {
        // Multiplying before dividing makes step 12 land exactly on `to`, whatever the earlier
        // steps were rounded to.
        const QPoint at = from + (to - from) * step / 12;
        injector.MoveTo(at.x(), at.y());
        injector.Sync();
        QTest::qWait(15);
    }
    injector.ButtonUp(1);
    injector.Sync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->geometry().right() == SECOND.right(); }, WAIT_MS))
        << sidebar->geometry().x() << "," << sidebar->geometry().y();
    EXPECT_TRUE(SECOND.contains(sidebar->geometry()));
    EXPECT_EQ(sidebar->GetScreenEdge(), Rv::UI::Right);

    // The feature window opens centred on the sidebar's screen.
    QRect shownAt;
    // exec() blocks in its own event loop, so the timer is queued first and fires inside that
    // loop. It reads the geometry while the window is open, and reject() then lets exec() return.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Rv::UI::FeatureRequestWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        shownAt = window->geometry();
        window->reject();
    });
    Rv::UI::FeatureRequestWindow window(sidebar.get());
    Rv::Module::Launcher::CentreOnSidebarScreen(window, sidebar->geometry());
    window.exec();
    EXPECT_LE((shownAt.center() - SECOND.center()).manhattanLength(), 2) << shownAt.x() << "," << shownAt.y();
}

TEST_F(SidebarTwoScreens, AFeatureWindowForASidebarAcrossBothScreensIsCentredOnThePrimary)
{
    const QSize size(440, 360);
    // The sidebar lies wholly on the second screen: 3583 / 2 - 220 gives x 1571 and 767 / 2 - 180
    // gives y 203.
    const QPoint onSecond = Rv::Module::Launcher::CentredOnSidebarScreen(QRect(2228, 200, 76, 300), size);
    EXPECT_EQ(onSecond, QPoint((1280 + 2303) / 2 - 220, 767 / 2 - 180));
    // From x 1240, 40 of the 76 columns lie on the primary screen and 36 on the second; the
    // expected corner is (419, 219).
    const QPoint across = Rv::Module::Launcher::CentredOnSidebarScreen(QRect(1240, 200, 76, 300), size);
    EXPECT_EQ(across, QPoint(1279 / 2 - 220, 799 / 2 - 180));
}
}
