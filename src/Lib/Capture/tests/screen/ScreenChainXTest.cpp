#include "ScreenFakes.h"

#include "Capture/CaptureClock.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/CaptureSourceQueue.h"
#include "Capture/Screen/MacVistrelSource.h"
#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"
#include "Capture/Screen/VideoCaptureSourceWithCursor.h"
#include "Capture/Screen/VideoCaptureSourceWithOddCrop.h"
#include "Capture/Screen/VideoCaptureSourceWithOverlayClearer.h"

#include "Native/Services.h"
#include "Korvel/Time/Chronometer.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <functional>
#include <memory>
#include <thread>

using namespace Korvel::Rv;
using Native::Testing::TestWindowProcess;
using ScreenFakes::ChangedArea;
using ScreenFakes::PixelAt;

namespace
{
constexpr QRgb kBackdrop = qRgb(0x20, 0x20, 0x20);
constexpr std::int64_t kMs = 1000;

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void MoveWindow(std::uint32_t window, int x, int y)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const std::uint32_t position[] = {std::uint32_t(x), std::uint32_t(y)};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

Provider AreaInput(const QRect& area, DeviceTypeId type = Screen, std::int64_t id = 0)
{
    Provider provider;
    provider.type = type;
    provider.id = id;
    provider.captureArea = area;
    return provider;
}

class ScreenChainX : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        backdrop = std::make_unique<TestWindowProcess>(
            std::vector<std::string>{"--name", "Backdrop", "--color", "#202020", "--geometry", "800x600+100+100"});
        ASSERT_TRUE(backdrop->Ready());
        clock->SetStart(1000 * kMs);
        clock->SetStamp(2000 * kMs);
    }

    void TearDown() override { Native::Services::Reset(); }

    boost::intrusive_ptr<MacVistrelSource> Leaf(const Provider& input)
    {
        boost::intrusive_ptr<MacVistrelSource> source = new MacVistrelSource(clock);
        source->SetSettings(CaptureSettings(), input);
        return source;
    }

    // The cursor overlay over a grab of `area`, started.
    boost::intrusive_ptr<VideoCaptureSourceWithCursor> Overlay(const QRect& area, const EffectsSettings& effects)
    {
        boost::intrusive_ptr<VideoCaptureSourceWithCursor> overlay =
            new VideoCaptureSourceWithCursor(new MacVistrelSource(clock), clock);
        CaptureSettings settings;
        settings.effects = effects;
        overlay->SetSettings(settings, AreaInput(area));
        overlay->StartCapture();
        return overlay;
    }

    std::unique_ptr<TestWindowProcess> backdrop;
    std::shared_ptr<ScreenFakes::ManualClock> clock = std::make_shared<ScreenFakes::ManualClock>();
};
}

TEST_F(ScreenChainX, FramesOfAnAreaHoldTheWindowsColoursAtTheirOffsets)
{
    TestWindowProcess red({"--name", "Red", "--color", "#ff0000", "--geometry", "100x80+200+150"});
    TestWindowProcess blue({"--name", "Blue", "--color", "#0000ff", "--geometry", "100x80+300+150"});
    ASSERT_TRUE(red.Ready() && blue.Ready());

    auto source = Leaf(AreaInput(QRect(190, 140, 240, 100)));
    source->StartCapture();
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    ASSERT_TRUE(WaitFor([&] {
        frame = source->Read();
        return PixelAt(*frame, 15, 15) == qRgb(255, 0, 0) && PixelAt(*frame, 115, 15) == qRgb(0, 0, 255);
    }));
    EXPECT_EQ(frame->GetFrameInfo(), (Korvel::Conf::FrameInfo{240, 100, 1, 1}));
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PIX_FMT_BGR0);
    const std::uint8_t* redPixel = frame->GetPlane(0).GetOffsetPtr(10, 10);
    EXPECT_EQ(redPixel[0], 0x00);
    EXPECT_EQ(redPixel[1], 0x00);
    EXPECT_EQ(redPixel[2], 0xff);
    EXPECT_EQ(PixelAt(*frame, 9, 9), kBackdrop) << "(199, 149): left of and above the red window";
    EXPECT_EQ(PixelAt(*frame, 10, 10), qRgb(255, 0, 0)) << "(200, 150): its corner";
    EXPECT_EQ(PixelAt(*frame, 109, 89), qRgb(255, 0, 0)) << "(299, 229): the red window's last pixel";
    EXPECT_EQ(PixelAt(*frame, 110, 89), qRgb(0, 0, 255)) << "(300, 229): the blue window beside it";
    EXPECT_EQ(PixelAt(*frame, 110, 90), kBackdrop) << "(300, 230): below the blue window";
    EXPECT_EQ(PixelAt(*frame, 209, 89), qRgb(0, 0, 255)) << "(399, 229): the blue window's last pixel";
    EXPECT_EQ(PixelAt(*frame, 210, 50), kBackdrop);
    source->StopCapture();
}

TEST_F(ScreenChainX, WindowCaptureFollowsItsWindow)
{
    TestWindowProcess green({"--name", "Green", "--color", "#00c000", "--geometry", "160x120+400+300"});
    ASSERT_TRUE(green.Ready());
    auto source = Leaf(AreaInput(QRect(400, 300, 160, 120), Window, green.Window()));
    source->StartCapture();
    auto allGreen = [](const Korvel::Proc::IDataVideo& frame) {
        return ChangedArea(frame, qRgb(0, 0xc0, 0)).isNull();
    };
    ASSERT_TRUE(WaitFor([&] { return allGreen(*source->Read()); }));

    MoveWindow(green.Window(), 1200, 650);
    ASSERT_TRUE(WaitFor([&] { return allGreen(*source->Read()) && source->GetCapturingRect().x() == 1200; }));
    EXPECT_EQ(source->GetCapturingRect(), QRect(1200, 650, 160, 120));
    EXPECT_EQ(source->Read()->GetFrameInfo(), (Korvel::Conf::FrameInfo{160, 120, 1, 1}));

    // Partly off the screen: the area stays on it, at its edge.
    MoveWindow(green.Window(), 1850, 1000);
    ASSERT_TRUE(WaitFor([&] { return source->Read() && source->GetCapturingRect().x() == 1920 - 160; }));
    EXPECT_EQ(source->GetCapturingRect(), QRect(1760, 960, 160, 120));
    source->StopCapture();
}

TEST_F(ScreenChainX, AreaOutsideTheDisplayFailsWithReadExceptionNotACrash)
{
    auto source = Leaf(AreaInput(QRect(1900, 1000, 100, 100)));
    source->StartCapture();
    try
    {
        source->Read();
        FAIL() << "no exception";
    }
    catch (const ICaptureSource::ReadException& e)
    {
        EXPECT_EQ(Korvel::GetDescription(e), "Failed to make screenshot");
    }
    source->StopCapture();
}

TEST_F(ScreenChainX, CaptureThreadMayEndBeforeTheStop)
{
    auto source = Leaf(AreaInput(QRect(100, 100, 320, 240)));
    for (int run = 0; run < 3; ++run)
    {
        source->StartCapture();
        std::thread([&] {
            EXPECT_NE(source->Read(), nullptr);
            EXPECT_NE(source->Read(), nullptr);
        }).join();
        source->StopCapture();
    }
    source->StartCapture();
    EXPECT_EQ(PixelAt(*source->Read(), 50, 50), kBackdrop);
    source->StopCapture();
}

TEST_F(ScreenChainX, ClickPaintsARingOfTheLeftClickColourAtTheCursor)
{
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    EffectsSettings effects;
    effects.showCursor = false;
    effects.highlightClicks = true;
    effects.leftClicksHighlightColor = QColor(0, 255, 128);
    auto overlay = Overlay(QRect(300, 200, 400, 300), effects);
    const QRgb left = qRgb(0, 255, 128);

    injector.MoveTo(500, 350); // frame pixel (200, 150)
    injector.Sync();
    injector.ButtonDown(1);
    injector.ButtonUp(1);
    injector.Sync();
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    ASSERT_TRUE(WaitFor([&] {
        frame = overlay->Read();
        return PixelAt(*frame, 206, 150) == left;
    }));
    EXPECT_EQ(ChangedArea(*frame, kBackdrop), QRect(194, 144, 13, 13));

    clock->Advance(125 * kMs);
    frame = overlay->Read();
    EXPECT_EQ(PixelAt(*frame, 221, 150), left);
    EXPECT_EQ(PixelAt(*frame, 206, 150), kBackdrop);
    clock->Advance(200 * kMs);
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackdrop).isNull());
    overlay->StopCapture();
}

TEST_F(ScreenChainX, CtrlCShowsACaptionNearTheBottomCentreThatFades)
{
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    EffectsSettings effects;
    effects.showCursor = false;
    effects.keystrokes = RecordKeystrokesHotkeysOnly;
    auto overlay = Overlay(QRect(300, 200, 400, 300), effects);

    injector.KeyDown(XKB_KEY_Control_L);
    injector.KeyDown(XKB_KEY_c);
    injector.KeyUp(XKB_KEY_c);
    injector.KeyUp(XKB_KEY_Control_L);
    injector.Sync();
    QRect caption;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    ASSERT_TRUE(WaitFor([&] {
        frame = overlay->Read();
        caption = ChangedArea(*frame, kBackdrop);
        return !caption.isNull();
    }));
    EXPECT_GE(caption.bottom(), 300 - 24);
    EXPECT_LE(caption.bottom(), 300 - 21);
    EXPECT_LE(std::abs(caption.left() + caption.right() - 399), 2);
    EXPECT_LT(caption.width(), 200);
    const QPoint inside(caption.left() + 4, caption.center().y());
    const QRgb opaque = PixelAt(*frame, inside.x(), inside.y());

    clock->Advance(1050 * kMs);
    const QRgb faded = PixelAt(*overlay->Read(), inside.x(), inside.y());
    EXPECT_GT(qRed(faded), qRed(opaque));
    EXPECT_LT(qRed(faded), qRed(kBackdrop));
    clock->Advance(51 * kMs);
    EXPECT_TRUE(ChangedArea(*overlay->Read(), kBackdrop).isNull());
    overlay->StopCapture();
}

TEST_F(ScreenChainX, SystemCursorIsDrawnAtThePointer)
{
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    EffectsSettings effects;
    effects.showCursor = true;
    auto overlay = Overlay(QRect(300, 200, 400, 300), effects);
    injector.MoveTo(500, 350);
    injector.Sync();
    QRect cursor;
    ASSERT_TRUE(WaitFor([&] {
        cursor = ChangedArea(*overlay->Read(), kBackdrop);
        return !cursor.isNull();
    }));
    EXPECT_TRUE(cursor.adjusted(-1, -1, 1, 1).contains(QPoint(200, 150)));
    EXPECT_LE(cursor.width(), 64);
    overlay->StopCapture();
}

namespace
{
// The screen chain in its recording order, read through a queue with its own capture thread.
boost::intrusive_ptr<IVideoCaptureSource> QueuedChain(const std::shared_ptr<ICaptureClock>& clock, const QRect& area)
{
    boost::intrusive_ptr<IVideoCaptureSource> link = new MacVistrelSource(clock);
    link = new VideoCaptureSourceWithOverlayClearer(std::make_shared<CaptureOverlayManager>(), link);
    link = new VideoCaptureSourceWithCursor(link, clock);
    link = new VideoCaptureSourceWithOddCrop(link);
    link = new VideoCaptureSourceFPSLimiter(link, clock);
    link = new CaptureSourceQueue<IVideoCaptureSource>(link, 30);
    CaptureSettings settings;
    settings.video.frameRate = 30.0;
    link->SetSettings(settings, AreaInput(area));
    return link;
}
}

TEST_F(ScreenChainX, ChainOnItsCaptureThreadDeliversEvenFramesAndReportsFailures)
{
    auto realClock = std::make_shared<CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    realClock->Start();
    auto chain = QueuedChain(realClock, QRect(150, 150, 301, 201));
    chain->StartCapture();
    std::int64_t last = -1;
    for (int i = 0; i < 4; ++i)
    {
        const auto frame = chain->Read();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetFrameInfo(), (Korvel::Conf::FrameInfo{300, 200, 1, 1}));
        EXPECT_EQ(PixelAt(*frame, 10, 10), kBackdrop);
        EXPECT_GT(frame->GetTimeStamp(), last);
        last = frame->GetTimeStamp();
    }
    chain->StopCapture();

    auto failing = QueuedChain(realClock, QRect(1900, 1000, 100, 100));
    failing->StartCapture();
    EXPECT_THROW(failing->Read(), ICaptureSource::ReadException);
    failing->StopCapture();
}
