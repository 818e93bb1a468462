#include "Native/Cursor.h"
#include "Native/FrameGrabber.h"
#include "Native/Screens.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include "WaitFor.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;

namespace
{
class XTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
    }
};
}

TEST_F(XTest, ScreensMatchQtScreens)
{
    const auto screens = Native::Services::Screens()->List();
    const auto qtScreens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(qtScreens.size()));
    for (int i = 0; i < qtScreens.size(); ++i)
        EXPECT_EQ(screens[i].geometry, qtScreens[i]->geometry()) << i;
    EXPECT_TRUE(screens.front().primary);
    EXPECT_EQ(Native::Services::Screens()->DisplayBounds(screens.front().displayId), screens.front().geometry);
}

TEST_F(XTest, StillOfAWindowHasItsColourAndOpaquePixels)
{
    TestWindowProcess window({"--name", "Colour", "--color", "#3366cc", "--geometry", "120x80+600+300"});
    ASSERT_TRUE(window.Ready());
    boost::intrusive_ptr<CGImage> still;
    ASSERT_TRUE(WaitFor([&] {
        still = Native::GrabStill(QRect(610, 310, 100, 60));
        return still && still->provider->bytes->at(2) == 0x33;
    }));
    ASSERT_EQ(still->width, 100u);
    ASSERT_EQ(still->height, 60u);
    const auto& bytes = *still->provider->bytes;
    for (std::size_t offset : {std::size_t(0), still->bytesPerRow * 30 + 50 * 4, bytes.size() - 4})
    {
        EXPECT_EQ(bytes[offset + 0], 0xcc);
        EXPECT_EQ(bytes[offset + 1], 0x66);
        EXPECT_EQ(bytes[offset + 2], 0x33);
        EXPECT_EQ(bytes[offset + 3], 0xff);
    }
}

TEST_F(XTest, FrameGrabberUsesSharedMemoryAndFailsOutsideRoot)
{
    TestWindowProcess window({"--name", "Frame", "--color", "#10e020", "--geometry", "64x64+0+0"});
    ASSERT_TRUE(window.Ready());
    auto grabber = Native::Services::CreateFrameGrabber();
    ASSERT_TRUE(grabber->Begin(QRect(8, 8, 32, 32)));
    EXPECT_TRUE(grabber->UsesSharedMemory());
    Native::FrameBuffer frame;
    ASSERT_TRUE(grabber->Grab(frame));
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.bytesPerLine, 128);
    EXPECT_EQ(frame.bytes[0], 0x20);
    EXPECT_EQ(frame.bytes[1], 0xe0);
    EXPECT_EQ(frame.bytes[2], 0x10);
    grabber->End();

    const QRect root = QGuiApplication::primaryScreen()->virtualGeometry();
    ASSERT_TRUE(grabber->Begin(QRect(root.right() - 10, 0, 64, 64)));
    EXPECT_FALSE(grabber->Grab(frame));
}

TEST_F(XTest, PointerFollowsInjectedMotionAndCursorImageIsRead)
{
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    injector.MoveTo(321, 456);
    injector.Sync();
    EXPECT_EQ(Native::Services::Pointer()->Position(), QPoint(321, 456));
    const auto cursor = Native::Services::CursorSource()->Current();
    ASSERT_TRUE(cursor.has_value());
    EXPECT_GT(cursor->width, 0);
    EXPECT_EQ(cursor->pixels.size(), static_cast<std::size_t>(cursor->width * cursor->height * 4));
}
