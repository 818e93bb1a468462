// On a real X server: windows stacked above the overlay cut its region, docks do not, and
// windows beneath it do not count.

#include "CaptureOverlays/NonOverlappedRegionProvider.h"

#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Native::Testing::TestWindowProcess;

TEST(WindowsAboveOverlayTest, OrdinaryWindowsAboveCutTheRegion)
{
    if (!Native::Testing::XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    TestWindowProcess beneath({"--geometry", "100x100+300+300", "--override-redirect"});
    const std::unique_ptr<QWidget> overlay = Lumetra::Testing::ShowOwnWindow(QRect(0, 0, 600, 600), Qt::gray);
    ASSERT_TRUE(overlay);
    TestWindowProcess above({"--geometry", "100x100+100+100", "--override-redirect"});
    TestWindowProcess dock({"--type", "dock", "--geometry", "100x50+100+400", "--override-redirect"});
    ASSERT_TRUE(beneath.Ready() && above.Ready() && dock.Ready());

    const Korvel::Rv::NonOverlappedRegionProvider provider(overlay.get());
    const QRegion left = provider.GetNonOverlappedRegion(QRegion(0, 0, 600, 600));
    EXPECT_FALSE(left.contains(QPoint(150, 150)));  // the window above
    EXPECT_TRUE(left.contains(QPoint(350, 350)));   // the window beneath
    EXPECT_TRUE(left.contains(QPoint(150, 420)));   // the dock
    EXPECT_TRUE(left.contains(QPoint(50, 50)));
}
}
