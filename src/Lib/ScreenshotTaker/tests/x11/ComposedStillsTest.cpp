// Stills composed on a real X server: the program's own windows are left out and what they
// cover is shown; translucent windows blend; vanishing windows are skipped; without the
// Composite extension the screen is grabbed and the grabber says so.

#include "ScreenshotTaker/ScreenshotTaker.h"

#include "Native/FrameGrabber.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/WindowComposer.h"

#include "Lumetra/Testing/ScreenPixels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
using Korvel::Rv::ScreenshotTaker;
using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;
using Lumetra::Testing::EveryPixelOpaque;
using Lumetra::Testing::NearColour;
using Lumetra::Testing::ShowOwnWindow;

// Waits until a still of `rect` shows `colour` at `point` (relative to `rect`).
bool WaitForStill(const ScreenshotTaker& taker, const QRect& rect, const QPoint& point, QRgb colour)
{
    // Windows of other processes appear at their own pace, so the still is taken again and again
    // for up to five seconds. Events are handled between tries, so that the program's own windows
    // can be shown and painted meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000)
    {
        if (NearColour(taker.TakeScreenshot(rect).pixel(point), colour))
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

// The parameter says whether a compositing manager runs; every test of this suite has to hold both
// ways.
class ComposedStillsTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, but the members below are already
        // constructed by then, display or not.
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        if (GetParam())
        {
            ASSERT_TRUE(server.StartCompositor());
        }
    }

    // Declared first, so it is destroyed last, after the taker and the session.
    XServerFixture server;
    Native::CompositeSession session;
    ScreenshotTaker taker;
};

TEST_P(ComposedStillsTest, OwnWindowsAreLeftOutAndWhatTheyCoverIsShown)
{
    ASSERT_TRUE(taker.CanTakeScreenshotWithoutAppWindows());
    // Covers x 100 to 399 and y 100 to 299, so the own window shown next lies wholly inside it.
    // Override-redirect keeps a window manager from moving or framing the window.
    TestWindowProcess red({"--color", "#ff0000", "--geometry", "300x200+100+100", "--override-redirect"});
    ASSERT_TRUE(red.Ready());
    const std::unique_ptr<QWidget> own = ShowOwnWindow(QRect(150, 150, 100, 80), Qt::blue);
    // The own window really is on the screen.
    const QRect rect(50, 50, 500, 300);
    ASSERT_TRUE(own);
    // Without this wait the test could pass merely because the blue window had not been shown yet.
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(200, 190), qRgb(0, 0, 255)));

    // Relative to the rectangle at (50, 50), the point (60, 60) is (110, 110) on the screen: red,
    // and outside the own window.
    ASSERT_TRUE(WaitForStill(taker, rect, QPoint(60, 60), qRgb(255, 0, 0)));
    const QImage still = taker.TakeScreenshot(rect);
    ASSERT_EQ(still.size(), rect.size());
    // This is (200, 190) on the screen, the very place that was seen blue above; the still has to
    // show the red beneath. The next point, (60, 60) on the screen, lies under no test window.
    EXPECT_TRUE(NearColour(still.pixel(150, 140), qRgb(255, 0, 0))) << std::hex << still.pixel(150, 140);
    EXPECT_TRUE(NearColour(still.pixel(10, 10), qRgb(0, 0, 0)));
    EXPECT_TRUE(EveryPixelOpaque(still));
    still.save(QStringLiteral("/tmp/lumetra-composed-still-%1.png").arg(GetParam() ? "cm" : "nocm"));
}

// The screen as shown holds our own windows (a pipette reads through its own overlay this way),
// with and without a compositing manager; a pixel off every screen is opaque black there too.
TEST_P(ComposedStillsTest, ScreenAsShownKeepsOwnWindows)
{
    TestWindowProcess red({"--color", "#ff0000", "--geometry", "300x200+100+100", "--override-redirect"});
    ASSERT_TRUE(red.Ready());
    const std::unique_ptr<QWidget> own = ShowOwnWindow(QRect(150, 150, 100, 80), Qt::blue);
    ASSERT_TRUE(own);
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(200, 190), qRgb(0, 0, 255)));
    // The ordinary still shows red at the pixel that TakeScreenAsShown must report as blue, so the
    // two calls are told apart at one and the same place.
    ASSERT_TRUE(WaitForStill(taker, QRect(200, 190, 1, 1), QPoint(0, 0), qRgb(255, 0, 0)));

    const QImage pixel = taker.TakeScreenAsShown(QRect(200, 190, 1, 1));
    ASSERT_EQ(pixel.size(), QSize(1, 1));
    EXPECT_TRUE(NearColour(pixel.pixel(0, 0), qRgb(0, 0, 255))) << std::hex << pixel.pixel(0, 0);
    EXPECT_TRUE(NearColour(taker.TakeScreenAsShown(QRect(120, 120, 1, 1)).pixel(0, 0), qRgb(255, 0, 0)));
    const QImage off = taker.TakeScreenAsShown(QRect(100000, 100000, 1, 1));
    EXPECT_EQ(off.size(), QSize(1, 1));
    EXPECT_EQ(off.pixel(0, 0), 0xFF000000u);
}

TEST_P(ComposedStillsTest, PartsOffEveryScreenAreOpaqueBlack)
{
    TestWindowProcess white({"--color", "#ffffff", "--geometry", "70x100+1850+0", "--override-redirect"});
    ASSERT_TRUE(white.Ready());
    // Spans x 1800 to 2099, while the white window ends at 1919. Column 200 of the still is x =
    // 2000, so the test expects a screen that ends before that.
    const QRect rect(1800, 10, 300, 50);
    ASSERT_TRUE(WaitForStill(taker, rect, QPoint(60, 10), qRgb(255, 255, 255)));
    const QImage still = taker.TakeScreenshot(rect);
    EXPECT_EQ(still.pixel(200, 10), 0xFF000000u);
    EXPECT_TRUE(EveryPixelOpaque(still));
}

TEST_P(ComposedStillsTest, TranslucentWindowsBlendOverWhatIsBeneath)
{
    TestWindowProcess red({"--color", "#ff0000", "--geometry", "200x200+300+300", "--override-redirect"});
    TestWindowProcess blue({"--color", "#0000ff", "--argb", "128", "--geometry", "100x100+350+350",
                            "--override-redirect"});
    ASSERT_TRUE(red.Ready() && blue.Ready());
    const QRect rect(300, 300, 200, 200);
    ASSERT_TRUE(WaitForStill(taker, rect, QPoint(10, 10), qRgb(255, 0, 0)));
    // Blue with alpha 128 over opaque red leaves 255 - 128 = 127 of the red and adds 128 of blue.
    // The point is (400, 400) on the screen, inside both windows; the point before it, (310, 310),
    // meets red alone.
    ASSERT_TRUE(WaitForStill(taker, rect, QPoint(100, 100), qRgb(127, 0, 128)));
    EXPECT_TRUE(EveryPixelOpaque(taker.TakeScreenshot(rect)));
}

TEST_P(ComposedStillsTest, WindowsVanishingWhileComposedAreSkipped)
{
    // Eight windows 120 wide, set 60 apart from x = 40 to 460, so neighbours overlap and all lie
    // inside the rectangle grabbed below.
    std::vector<std::unique_ptr<TestWindowProcess>> windows;
    for (int i = 0; i < 8; ++i)
        windows.push_back(std::make_unique<TestWindowProcess>(std::vector<std::string>{
            "--color", "#00ff00", "--geometry", "120x90+" + std::to_string(40 + i * 60) + "+600", "--override-redirect"}));
    std::atomic<bool> done{false};
    // Closes the windows while the main thread takes stills. The main thread leaves the list alone
    // until the join, so the flag is all that the two threads share at the same time.
    std::thread closer([&] {
        for (auto& window : windows)
            window->Close();
        done = true;
    });
    int stills = 0;
    // Goes on until every window is closed, and for at least five stills even if the closing is
    // quicker than that.
    while (!done || stills < 5)
    {
        const QImage still = taker.TakeScreenshot(QRect(0, 550, 700, 200));
        EXPECT_EQ(still.size(), QSize(700, 200));
        EXPECT_TRUE(EveryPixelOpaque(still));
        ++stills;
    }
    closer.join();
    // The point is (100, 650) on the screen, which the first two windows covered; it turns black
    // once both are gone.
    EXPECT_TRUE(WaitForStill(taker, QRect(0, 550, 700, 200), QPoint(100, 100), qRgb(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Compositor, ComposedStillsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "With" : "Without"; });

// Looks at every pixel until one matches, since a frame's size and so the window's exact place
// depend on the window manager. An empty image contains nothing.
bool Contains(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (NearColour(image.pixel(x, y), colour))
                return true;
    return false;
}

// Under a window manager our windows sit in frames of the manager; the frames are left out too.
TEST(ManagedStillsTest, OwnWindowsInWindowManagerFramesAreLeftOut)
{
    XServerFixture server;
    if (!XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    ASSERT_TRUE(server.StartWindowManager());
    const Native::CompositeSession session;
    const ScreenshotTaker taker;
    // No override-redirect here, so the window manager handles this window like an ordinary one.
    TestWindowProcess red({"--color", "#ff0000", "--geometry", "600x500+100+100"});
    ASSERT_TRUE(red.Ready());
    QWidget own;
    // Fills the widget with plain blue, a colour that can then be searched for both on the screen
    // and in the still.
    own.setAutoFillBackground(true);
    QPalette palette = own.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    own.setPalette(palette);
    own.setGeometry(200, 200, 150, 100);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
    // The frame as Qt reports it, with 20 pixels more on each side, so the own window is inside
    // the area wherever the manager placed it.
    const QRect area = own.frameGeometry().adjusted(-20, -20, 20, 20);
    // The blue must be seen on the screen first; otherwise its absence from the still would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Contains(Lumetra::Testing::ShownOnScreen(area), qRgb(0, 0, 255)); }, 5000));
    const QImage still = taker.TakeScreenshot(area);
    EXPECT_FALSE(Contains(still, qRgb(0, 0, 255)));
    EXPECT_TRUE(EveryPixelOpaque(still));
    server.StopWindowManager();
}

// A server without Composite: the grabber answers false and grabs the screen instead. The
// grabber runs on a thread of its own, whose connection goes to that server.
TEST(ScreenshotTakerWithoutCompositeTest, AnswersFalseAndStillGrabs)
{
    XServerFixture server;
    const std::string display = server.StartXvfb("640x480x24", {"-extension", "Composite"});
    ASSERT_FALSE(display.empty());
    // getenv gives null for an unset variable, from which a std::string must not be built. The
    // value is copied because setenv may invalidate the pointer.
    const std::string previous = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    // Has to come before the window process and the grabber thread start, as both find their
    // server through this variable.
    setenv("DISPLAY", display.c_str(), 1);
    auto red = std::make_unique<TestWindowProcess>(
        std::vector<std::string>{"--color", "#ff0000", "--geometry", "100x100+10+10", "--override-redirect"});
    bool answer = true;
    QImage still;
    std::thread grabber([&] {
        ScreenshotTaker taker;
        answer = taker.CanTakeScreenshotWithoutAppWindows();
        still = taker.TakeScreenshot(QRect(0, 0, 700, 50));
    });
    // The join comes before DISPLAY is restored, so the thread cannot connect to the wrong server,
    // and before the answer and the still are read, which the thread writes without a lock.
    grabber.join();
    setenv("DISPLAY", previous.c_str(), 1);
    ASSERT_TRUE(red->Ready());
    EXPECT_FALSE(answer);
    ASSERT_EQ(still.size(), QSize(700, 50));
    // The red window covers 10 to 109 in both directions, so this point lies inside it.
    EXPECT_TRUE(NearColour(still.pixel(50, 20), qRgb(255, 0, 0)));
    EXPECT_EQ(still.pixel(660, 20), 0xFF000000u); // beyond the 640 pixels of the screen
    EXPECT_TRUE(EveryPixelOpaque(still));
}
}
