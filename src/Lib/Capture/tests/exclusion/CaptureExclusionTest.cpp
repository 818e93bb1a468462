// Frames of the screen source with one of our panels (sharing type 0) over moving content: the
// panel's rectangle shows the content beneath, never the panel, wherever the panel goes; windows
// that vanish are skipped; without the Composite extension the exclusion is not offered.

#include "../screen/ScreenFakes.h"

#include "Capture/Screen/MacVistrelSource.h"
#include "Common/Helpers.h"
#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/CaptureExclusion.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/WindowComposer.h"
#include "UtilUI/WindowHelpers.h"

#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <thread>

namespace
{
using namespace Korvel::Rv;
using Lumetra::Testing::MovingContent;
using Lumetra::Testing::ShownAt;
using Native::Testing::XServerFixture;

const QRect kArea(0, 0, 800, 400);
const QColor kPanelColour(255, 0, 255);

// The step whose background is `colour`; -1 when none is.
int StepOf(QRgb colour)
{
    return Lumetra::Testing::MovingContentStep(colour, 0);
}

// A grabbed frame, and the last step the content had begun to paint when the grab came back.
struct Grabbed
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    long newestStep = 0;
};

// Every pixel of `rect` (frame coordinates) shows the content's background: of the step the grab
// saw beside it, or of a later one the content had painted by the time the grab came back (the
// part beneath the panel is composed from the windows' own pictures just after the grab, and the
// grab itself may show a compositing manager's picture of an earlier step).
testing::AssertionResult ShowsContentIn(const Grabbed& grabbed, const QRect& rect)
{
    if (!grabbed.frame)
        return testing::AssertionFailure() << "no frame";
    const Korvel::Proc::IDataVideo& frame = *grabbed.frame;
    const QPoint reference(rect.left() - 10, rect.center().y());
    const int step = StepOf(ScreenFakes::PixelAt(frame, reference.x(), reference.y()));
    if (step < 0)
        return testing::AssertionFailure() << "the content beside the panel is not the moving content";
    constexpr int steps = Lumetra::Testing::MOVING_CONTENT_STEPS;
    const auto ahead = [&](long later) { return static_cast<int>(((later - step) % steps + steps) % steps); };
    const int newest = ahead(grabbed.newestStep);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const QRgb shown = ScreenFakes::PixelAt(frame, x, y);
            const int shownStep = StepOf(shown);
            if (shownStep < 0 || ahead(shownStep) > newest)
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " shows " << std::hex << shown << ", the content is at step "
                       << std::dec << step << " beside it and had painted up to step " << grabbed.newestStep % steps;
        }
    return testing::AssertionSuccess();
}

class CaptureExclusionTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        if (GetParam())
        {
            ASSERT_TRUE(m_server.StartCompositor());
        }
        m_content = std::make_unique<MovingContent>(30);
        ASSERT_TRUE(m_content->IsRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_content->Painted() > 2; }, 5000));
        m_panel = Lumetra::Testing::ShowOwnWindow(QRect(100, 40, 400, 60), kPanelColour);
        ASSERT_NE(m_panel, nullptr);
        UI::Util::DisableWindowSharing(m_panel.get(), true);
        ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(300, 70), kPanelColour.rgb()));

        m_source = new MacVistrelSource(m_clock);
        CaptureSettings settings;
        settings.video.frameRate = 30.0;
        Provider provider;
        provider.type = Screen;
        provider.id = 0;
        provider.captureArea = kArea;
        m_source->SetSettings(settings, provider);
        m_source->StartCapture();
    }

    void TearDown() override
    {
        if (m_source)
            m_source->StopCapture();
        m_panel.reset();
        m_content.reset();
        m_server.StopCompositor();
    }

    Grabbed Frame()
    {
        Grabbed grabbed;
        grabbed.frame = m_source->Read();
        // The content counts a step once the server has painted it; the next may be on the way.
        grabbed.newestStep = m_content->Painted();
        EXPECT_NE(grabbed.frame, nullptr);
        return grabbed;
    }

    // Raises the panel and returns once the server has done so. Qt keeps the request in its
    // connection's buffer until it next reads or sends something there, and with a compositing
    // manager running a window mapped over the panel sends it no exposure to read: the raise could
    // stay unsent however long the screen is watched.
    void RaisePanel()
    {
        m_panel->raise();
        xcb_connection_t* qt = QX11Info::connection();
        free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    }

    void MovePanel(const QPoint& to)
    {
        ASSERT_EQ(QProcess::execute("xdotool", {"windowmove", QString::number(m_panel->winId()), QString::number(to.x()),
                                                 QString::number(to.y())}),
                  0);
        const QPoint centre = to + QPoint(200, 30);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownAt(centre) == kPanelColour.rgb(); }, 5000));
    }

    XServerFixture m_server;
    Native::CompositeSession m_session;
    std::shared_ptr<ScreenFakes::ManualClock> m_clock = std::make_shared<ScreenFakes::ManualClock>();
    std::unique_ptr<MovingContent> m_content;
    std::unique_ptr<QWidget> m_panel;
    boost::intrusive_ptr<MacVistrelSource> m_source;
};

TEST_P(CaptureExclusionTest, FramesShowTheContentBeneathThePanelNeverThePanel)
{
    EXPECT_TRUE(IsTransparentWindowsSupported());
    for (int i = 0; i < 10; ++i)
    {
        const auto frame = Frame();
        ASSERT_TRUE(frame.frame);
        EXPECT_TRUE(ShowsContentIn(frame, QRect(100, 40, 400, 60))) << "frame " << i;
    }
    // The screen itself still shows the panel: only recordings leave it out.
    EXPECT_EQ(ShownAt(QPoint(300, 70)), kPanelColour.rgb());
}

TEST_P(CaptureExclusionTest, APanelMovedDuringTheRecordingIsLeftOutAtItsNewPlace)
{
    ASSERT_TRUE(ShowsContentIn(Frame(), QRect(100, 40, 400, 60)));
    // Partly outside the recorded area, too.
    for (const QPoint& to : {QPoint(250, 200), QPoint(600, 370)})
    {
        MovePanel(to);
        const auto frame = Frame();
        ASSERT_TRUE(frame.frame);
        EXPECT_TRUE(ShowsContentIn(frame, QRect(to, QSize(400, 60)) & kArea)) << to.x() << "," << to.y();
        EXPECT_TRUE(ShowsContentIn(frame, QRect(100, 40, 400, 60)));
    }
}

TEST_P(CaptureExclusionTest, WindowsThatVanishOrNeverExistedAreSkipped)
{
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t doomed = xcb_generate_id(other);
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(other, XCB_COPY_FROM_PARENT, doomed, screen->root, 150, 150, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(other, doomed);
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    Native::ExcludedWindows::Instance().SetExcluded(doomed, true);
    Native::ExcludedWindows::Instance().SetExcluded(0x3FFFFEu, true); // no such window

    ASSERT_TRUE(ShowsContentIn(Frame(), QRect(150, 150, 100, 100)));
    xcb_destroy_window(other, doomed);
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsContentIn(Frame(), QRect(100, 40, 400, 60)));
    // Our own panel goes away with its widget.
    const std::uint32_t panelId = static_cast<std::uint32_t>(m_panel->winId());
    m_panel.reset();
    EXPECT_FALSE(Native::ExcludedWindows::Instance().Contains(panelId));
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownAt(QPoint(300, 70)) != kPanelColour.rgb(); }, 5000));
    EXPECT_TRUE(ShowsContentIn(Frame(), QRect(100, 40, 400, 60)));

    Native::ExcludedWindows::Instance().SetExcluded(doomed, false);
    Native::ExcludedWindows::Instance().SetExcluded(0x3FFFFEu, false);
    xcb_disconnect(other);
}

TEST_P(CaptureExclusionTest, OtherWindowsBeneathThePanelShowWhereTheyAreNow)
{
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t note = xcb_generate_id(other);
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(other, XCB_COPY_FROM_PARENT, note, screen->root, 120, 40, 60, 60, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(other, note);
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    RaisePanel();
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(150, 70), kPanelColour.rgb()));

    const QRgb white = qRgb(255, 255, 255);
    auto frame = Frame();
    EXPECT_EQ(ScreenFakes::PixelAt(*frame.frame, 150, 70), white);
    EXPECT_TRUE(ShowsContentIn(frame, QRect(200, 40, 300, 60)));

    const std::uint32_t moved[] = {420, 40};
    xcb_configure_window(other, note, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moved);
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    frame = Frame();
    EXPECT_EQ(ScreenFakes::PixelAt(*frame.frame, 450, 70), white);
    EXPECT_TRUE(ShowsContentIn(frame, QRect(100, 40, 300, 60)));

    xcb_destroy_window(other, note);
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    EXPECT_TRUE(ShowsContentIn(Frame(), QRect(100, 40, 400, 60)));
    xcb_disconnect(other);
}

TEST_P(CaptureExclusionTest, TranslucentWindowsBeneathThePanelBlendOverTheContent)
{
    Native::Testing::TestWindowProcess veil(
        {"--color", "#ffffff", "--argb", "128", "--geometry", "60x60+120+40", "--override-redirect"});
    ASSERT_TRUE(veil.Ready());
    RaisePanel();
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(150, 70), kPanelColour.rgb()));

    const auto frame = Frame().frame;
    ASSERT_TRUE(frame);
    // The content beside the veil, composed with it in one go.
    const QColor content(ScreenFakes::PixelAt(*frame, 250, 70));
    ASSERT_GE(StepOf(content.rgb()), 0);
    const QColor veiled(ScreenFakes::PixelAt(*frame, 150, 70));
    EXPECT_NEAR(veiled.red(), 128 + content.red() / 2, 3);
    EXPECT_NEAR(veiled.green(), 128 + content.green() / 2, 3);
    EXPECT_NEAR(veiled.blue(), 128 + content.blue() / 2, 3);
}

TEST_P(CaptureExclusionTest, TheRecordFollowsTheNativeWindowWhenQtRecreatesIt)
{
    const auto before = static_cast<std::uint32_t>(m_panel->winId());
    {
        // Into another window and out again: the panel gets a new native window.
        QWidget holder;
        m_panel->setParent(&holder);
        m_panel->setParent(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    }
    m_panel->setGeometry(100, 40, 400, 60);
    m_panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    const auto after = static_cast<std::uint32_t>(m_panel->winId());
    ASSERT_NE(before, after);
    EXPECT_FALSE(Native::ExcludedWindows::Instance().Contains(before));
    EXPECT_TRUE(Native::ExcludedWindows::Instance().Contains(after));
    ASSERT_TRUE(Lumetra::Testing::WaitUntilShown(QPoint(300, 70), kPanelColour.rgb()));
    EXPECT_TRUE(ShowsContentIn(Frame(), QRect(100, 40, 400, 60)));
}

INSTANTIATE_TEST_SUITE_P(CompositingManager, CaptureExclusionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Running" : "Absent"; });

// Without Composite, nothing beneath our panels can be read: the panels must be hidden instead.
TEST(CaptureExclusionWithoutComposite, IsNotOffered)
{
    if (!XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    XServerFixture server;
    const std::string display = server.StartXvfb("1280x800x24", {"-extension", "Composite"});
    ASSERT_FALSE(display.empty());
    const std::string ours = std::getenv("DISPLAY");
    bool supported = true;
    bool repaired = false;
    setenv("DISPLAY", display.c_str(), 1);
    // This thread's connection is opened on first use, with the display named now.
    std::thread([&] {
        supported = IsTransparentWindowsSupported();
        Native::FrameBuffer frame;
        frame.width = 4;
        frame.height = 4;
        frame.bytesPerLine = 16;
        frame.bytes.assign(64, 0x5A);
        Native::ExcludedWindows::Instance().SetExcluded(0x3FFFFEu, true);
        Native::Services::CaptureExclusion()->Repair(frame, QRect(0, 0, 4, 4));
        Native::ExcludedWindows::Instance().SetExcluded(0x3FFFFEu, false);
        repaired = frame.bytes == std::vector<std::uint8_t>(64, 0x5A);
    }).join();
    setenv("DISPLAY", ours.c_str(), 1);
    EXPECT_FALSE(supported);
    EXPECT_TRUE(repaired);
}
}
