/*
 * Saves window rectangles to the application's settings, loads them again and checks where the
 * window ends up, on an X display with a window manager running. The stored keys are the widget's
 * object name followed by a suffix such as OffsetX, Width or Geometry, which lets a test edit
 * single values between a save and a load. One test starts this same executable again with an
 * environment variable set, to show that a rectangle also survives into another process.
 */
#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/VovudEro/PicKitUtil/Restorable.h>

#include <Native/Testing/XServerFixture.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

namespace VovudEro = Korvel::VovudEro;

namespace
{
// Polls about every 20 ms for up to 10 seconds. qWait keeps the event loop running, without which
// the window's state could not change. The condition is evaluated once more at the end, so it must
// bear being called again after it has held.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QTest::qWait(20);
    return condition();
}

// The form in which a rectangle travels to the second process, where it is compared as text: x
// 200, y 150, width 360 and height 240 give "200,150 360x240".
QString RectText(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A window whose natural size is known.
class SizedWindow : public QWidget
{
public:
    // No test sets this size itself, so a window that has it got it from the hint.
    QSize sizeHint() const override { return QSize(234, 123); }
};

// The phase of the test that runs in the second process, and the rectangle it must restore.
constexpr const char* RestorePhase = "PICKIT_RESTORE_EXPECTED_GEOMETRY";

class PicKitUtilRestorableGeometry : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X display";
        // The second process only restores and compares, and it starts no window manager that
        // could frame or move its window.
        if (!std::getenv(RestorePhase))
        {
            ASSERT_TRUE(m_server.StartWindowManager()) << "openbox did not start";
        }
    }

    Native::Testing::XServerFixture m_server;
};

TEST_F(PicKitUtilRestorableGeometry, SavedWhileMaximisedItKeepsTheNormalRectangle)
{
    QWidget window;
    window.setObjectName("ToolsPanel");
    window.setGeometry(120, 140, 420, 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Where the window manager really put it.
    QTest::qWait(200);
    const QRect normal = window.geometry();

    window.showMaximized();
    // The maximised flag can be set before the window manager's new size arrives, so the width
    // must have grown as well.
    ASSERT_TRUE(WaitFor([&] { return window.isMaximized() && window.width() > normal.width(); }));
    const VovudEro::RestorableGeometry restorable(&window);
    restorable.SaveSettings();

    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    // The fallback of -1 makes a key that was never written show up as a mismatch.
    EXPECT_EQ(store->GetInt("ToolsPanelOffsetX", -1), normal.x());
    EXPECT_EQ(store->GetInt("ToolsPanelOffsetY", -1), normal.y());
    EXPECT_EQ(store->GetInt("ToolsPanelWidth", -1), normal.width());
    EXPECT_EQ(store->GetInt("ToolsPanelHeight", -1), normal.height());
    EXPECT_FALSE(store->GetByteArray("ToolsPanelGeometry", {}).empty());
}

TEST_F(PicKitUtilRestorableGeometry, ASecondProcessRestoresTheRectangle)
{
    // Both processes run this same test body. The variable selects the branch, and its value is
    // the rectangle to expect.
    if (const char* expected = std::getenv(RestorePhase))
    {
        // The second process: a new window of the same name comes back where the first one was.
        QWidget window;
        window.setObjectName("HistoryWindow");
        VovudEro::RestorableGeometry restorable(&window);
        restorable.LoadSettings();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(RectText(window.geometry()), expected);
        return;
    }

    QWidget window;
    window.setObjectName("HistoryWindow");
    window.setGeometry(200, 150, 360, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    const QRect placed = window.geometry();
    VovudEro::RestorableGeometry(&window).SaveSettings();
    window.close();
    // Stopped before the child starts, so that this manager does not place or frame the child's
    // window.
    m_server.StopWindowManager();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(RestorePhase, RectText(placed));
    // The child has to find the settings saved above, so it is told this process's configuration
    // directory.
    environment.insert("LUMETRA_TEST_CONFIG_HOME", QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")));
    child.setProcessEnvironment(environment);
    // Puts the child's error output into the same stream, so that readAll below returns all of it
    // for the failure message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter limits the child to this test, and the variable sends it into the branch above,
    // so it starts no further process.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=PicKitUtilRestorableGeometry.ASecondProcessRestoresTheRectangle"});
    ASSERT_TRUE(child.waitForFinished(120000));
    // gtest exits with a non-zero code when an expectation fails, which is how the child's
    // comparison gets back here.
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

TEST_F(PicKitUtilRestorableGeometry, ACornerOnNoScreenLeavesTheWindowVisible)
{
    QWidget window;
    window.setObjectName("LostWindow");
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    VovudEro::RestorableGeometry restorable(&window);
    restorable.SaveSettings();
    // The screen the window was on is gone.
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    store->SetInt("LostWindowOffsetX", 5000);
    store->SetInt("LostWindowOffsetY", 4000);
    // Differs from the real width of 300, so the size check below would notice if the stored width
    // were applied without its corner.
    store->SetInt("LostWindowWidth", 500);

    restorable.LoadSettings();
    QTest::qWait(200);
    const QRect geometry = window.geometry();
    EXPECT_TRUE(window.screen()->geometry().intersects(geometry));
    EXPECT_EQ(geometry.size(), QSize(300, 200)) << "the stored size goes with the corner";
}

// Sizes from a hand-edited file: below 1 they count as none stored, and no window grows beyond
// the screens.
TEST_F(PicKitUtilRestorableGeometry, AbsurdStoredSizesAreKeptWithinTheScreens)
{
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    // The rectangle around all screens together; its width and height are the upper limits for a
    // restored size.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    const QRect saved(100, 110, 320, 210);
    struct Case
    {
        const char* name;
        int width;
        int height;
        QRect expected;
    };
    // For sizes below 1 the saved rectangle is expected, since Qt's own record still holds it:
    // only the Width and Height keys are edited. Sizes that are too large are cut to the extent of
    // the whole desktop, not to the space beside the corner, so the window is desktop.width() wide
    // although it starts at x = 100.
    const Case cases[] = {
        {"negative width", -300, 210, saved},
        {"negative height", 320, -1, saved},
        {"lowest int", std::numeric_limits<int>::min(), 210, saved},
        {"wider than the screens", 1000000, 210, QRect(saved.topLeft(), QSize(desktop.width(), 210))},
        {"higher than the screens", 320, std::numeric_limits<int>::max(),
         QRect(saved.topLeft(), QSize(320, desktop.height()))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName("EditedWindow");
        // The window is never shown, so geometry() gives back what was last set, with no window
        // manager in between.
        window.setGeometry(saved);
        VovudEro::RestorableGeometry restorable(&window);
        restorable.SaveSettings();
        store->SetInt("EditedWindowWidth", c.width);
        store->SetInt("EditedWindowHeight", c.height);
        // Moves the window away from the saved rectangle, so a load that did nothing could not
        // pass.
        window.setGeometry(300, 310, 200, 150);
        restorable.LoadSettings();
        EXPECT_EQ(window.geometry(), c.expected) << RectText(window.geometry()).toStdString();
    }
}

TEST_F(PicKitUtilRestorableGeometry, FirstRunsZeroSizesRenamedAndVanishedWidgets)
{
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    {
        // First run: only the natural size.
        SizedWindow window;
        window.setObjectName("FreshWindow");
        window.setGeometry(100, 110, 900, 700);
        VovudEro::RestorableGeometry(&window).LoadSettings();
        // With nothing stored the position stays as it was set, and only the size changes, from
        // 900x700 to the hint.
        EXPECT_EQ(window.geometry(), QRect(100, 110, 234, 123));
    }
    {
        // A stored width of 0: only Qt's record is applied, the offsets are not even read.
        QWidget window;
        window.setObjectName("ZeroWindow");
        window.setGeometry(100, 110, 320, 210);
        VovudEro::RestorableGeometry restorable(&window);
        restorable.SaveSettings();
        store->SetInt("ZeroWindowWidth", 0);
        // If the offset were applied, the window would end up at x = 600 instead of 100.
        store->SetInt("ZeroWindowOffsetX", 600);
        window.setGeometry(300, 310, 200, 150);
        restorable.LoadSettings();
        EXPECT_EQ(window.geometry(), QRect(100, 110, 320, 210));
    }
    {
        // Renamed: the keys follow the new name, which has nothing stored.
        SizedWindow window;
        window.setObjectName("OldName");
        window.setGeometry(100, 110, 320, 210);
        VovudEro::RestorableGeometry restorable(&window);
        restorable.SaveSettings();
        // The same object saved under the old name, so the name must be read at each load and
        // save, not once in the constructor.
        window.setObjectName("NewName");
        // A size that is neither the saved 320x210 nor the hint, so the check can tell which of
        // them was applied.
        window.resize(900, 700);
        restorable.LoadSettings();
        EXPECT_EQ(window.size(), QSize(234, 123));
        restorable.SaveSettings();
        EXPECT_EQ(store->GetInt("NewNameWidth", -1), window.normalGeometry().width());
    }
    {
        // A widget that is gone loads and saves nothing.
        auto* window = new QWidget;
        window->setObjectName("GoneWindow");
        VovudEro::RestorableGeometry restorable(window);
        // The restorable outlives its widget here, so it has to notice the deletion and must not
        // follow the old pointer.
        delete window;
        restorable.SaveSettings();
        restorable.LoadSettings();
        // Neither Qt's record nor a single value may be written under the name of the deleted
        // widget.
        EXPECT_FALSE(store->Contains("GoneWindowGeometry"));
        EXPECT_FALSE(store->Contains("GoneWindowWidth"));
    }
}

TEST(PicKitUtilRestorable, ClassNameIsTheMostDerivedQtClass)
{
    // A minimal subclass that gives the test an object to call className on; loading and saving
    // play no part.
    struct Panel : VovudEro::Restorable
    {
        void LoadSettings() override {}
        void SaveSettings() const override {}
    } panel;
    QWidget widget;
    QObject object;
    // A QWidget is also a QObject, so the answer must come from the object's own class and not
    // from its base.
    EXPECT_EQ(panel.className(&widget), "QWidget");
    EXPECT_EQ(panel.className(&object), "QObject");
}
}
