/*
 * Checks SnapshotableScreenshotTaker, which freezes an image of each screen on TakeSnapshot and
 * cuts later stills out of those images instead of asking its grabber again. A fake grabber with
 * adjustable scale and colour counts the requests, which shows when the live desktop is read.
 * Screen geometry comes from the real Qt application, so expected sizes are derived from its
 * primary screen. ImageScale, the ratio of image size to screen size, is tested on its own at the
 * end.
 */
#include "ScreenshotTaker/SnapshotableScreenshotTaker.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Korvel::Rv::SnapshotableScreenshotTaker;

// Stills of one colour at a chosen scale; counts requests.
class ColourGrabber : public Korvel::Rv::IScreenshotTaker
{
public:
    QImage TakeScreenshot(const QRect& rect) const override
    {
        ++requests;
        QImage image(static_cast<int>(std::lround(rect.width() * scale)),
                     static_cast<int>(std::lround(rect.height() * scale)), QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }
    bool CanTakeScreenshotWithoutAppWindows() const override { return false; }

    double scale = 1.0;
    QRgb colour = 0xFF10A020u;
    // Mutable because TakeScreenshot is const and still has to count.
    mutable int requests = 0;
};

class SnapshotTest : public testing::Test
{
protected:
    std::shared_ptr<ColourGrabber> grabber = std::make_shared<ColourGrabber>();
    // Must stay declared after the grabber: members are initialized in declaration order, and this
    // one takes the pointer.
    SnapshotableScreenshotTaker snapshot{grabber};
    QRect primary = QGuiApplication::primaryScreen()->geometry();
};

TEST_F(SnapshotTest, LifecycleKeepsOneFrozenImagePerScreen)
{
    EXPECT_FALSE(snapshot.HasSnapshot());
    EXPECT_TRUE(snapshot.CanTakeScreenshotWithoutAppWindows());
    snapshot.TakeSnapshot();
    // A second snapshot replaces the first; if it appended, the count below would be twice the
    // number of screens.
    snapshot.TakeSnapshot();
    EXPECT_TRUE(snapshot.HasSnapshot());
    ASSERT_EQ(snapshot.GetScreensData().size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    EXPECT_TRUE(snapshot.GetScreensData().front().primary);
    snapshot.DeleteSnapshot();
    EXPECT_FALSE(snapshot.HasSnapshot());
}

// The frozen scale is the real ratio of image to screen size (1.5 stays 1.5), and stills are
// painted at it; later changes of the live desktop do not reach them.
TEST_F(SnapshotTest, FrozenStillsUseRealScaleAndDoNotFollowTheDesktop)
{
    grabber->scale = 1.5;
    snapshot.TakeSnapshot();
    EXPECT_DOUBLE_EQ(snapshot.GetScreensData().front().scale, 1.5);
    const int requests = grabber->requests;
    grabber->colour = 0xFFFF0000u;

    const QImage part = snapshot.TakeScreenshot(QRect(10, 10, 41, 20));
    EXPECT_EQ(part.size(), QSize(62, 30)); // qRound(61.5), 30
    EXPECT_EQ(part.pixel(30, 15), 0xFF10A020u);
    EXPECT_EQ(grabber->requests, requests);

    // With a snapshot present, an invalid rectangle stands for the whole primary screen; without
    // one it gives a null image.
    const QImage whole = snapshot.TakeScreenshot(QRect(5, 5, -1, -1));
    EXPECT_EQ(whole.size(), QSize(qRound(primary.width() * 1.5), qRound(primary.height() * 1.5)));
}

TEST_F(SnapshotTest, PartsOffEveryScreenStayOpaqueBlack)
{
    snapshot.TakeSnapshot();
    // Ten columns lie on the screen, from right - 9 to right, and ten beyond it, so column 5 is
    // frozen content and column 15 is black. This needs a desktop with no other screen adjoining
    // on the right.
    const QRect rect(primary.right() - 9, primary.top(), 20, 10);
    const QImage still = snapshot.TakeScreenshot(rect);
    ASSERT_EQ(still.size(), QSize(20, 10));
    EXPECT_EQ(still.pixel(5, 5), 0xFF10A020u);
    EXPECT_EQ(still.pixel(15, 5), 0xFF000000u);
}

TEST_F(SnapshotTest, WithoutSnapshotValidRectIsBlackAndInvalidRectIsNull)
{
    const QImage black = snapshot.TakeScreenshot(QRect(0, 0, 30, 20));
    EXPECT_EQ(black.size(), QSize(30, 20));
    EXPECT_EQ(black.pixel(10, 10), 0xFF000000u);
    EXPECT_TRUE(snapshot.TakeScreenshot(QRect(0, 0, 0, 20)).isNull());
    EXPECT_EQ(grabber->requests, 0);
}

TEST(SnapshotableScreenshotTakerTest, EmptyGrabberIsRefused)
{
    EXPECT_THROW(SnapshotableScreenshotTaker(nullptr), std::logic_error);
}

TEST(ImageScaleTest, LargerRealRatioAndOneForDegenerateInput)
{
    // The ratios are 150 / 100 = 1.5 and 90 / 50 = 1.8, and the larger one wins.
    EXPECT_DOUBLE_EQ(Korvel::Rv::ImageScale(QImage(150, 90, QImage::Format_RGB32), QRect(0, 0, 100, 50)), 1.8);
    EXPECT_DOUBLE_EQ(Korvel::Rv::ImageScale(QImage(), QRect(0, 0, 100, 50)), 1.0);
    // A null rectangle has no width or height to divide by, hence the fallback to 1.
    EXPECT_DOUBLE_EQ(Korvel::Rv::ImageScale(QImage(10, 10, QImage::Format_RGB32), QRect()), 1.0);
}
}
