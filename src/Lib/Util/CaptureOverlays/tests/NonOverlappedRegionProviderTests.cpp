#include "CaptureOverlays/NonOverlappedRegionProvider.h"

#include "Native/Services.h"
#include "Native/Testing/FakeWindowList.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::NonOverlappedRegionProvider;

class NonOverlappedRegionProviderTest : public testing::Test
{
protected:
    void SetUp() override { Native::Services::SetWindowList(windows); }
    void TearDown() override { Native::Services::Reset(); }

    std::shared_ptr<Native::Testing::FakeWindowList> windows = std::make_shared<Native::Testing::FakeWindowList>();
};

// Docks, the menu bar, the cursor and nameless desktop windows above the overlay do not cover
// it; application windows and named file-manager windows do.
TEST_F(NonOverlappedRegionProviderTest, OnlyOrdinaryWindowsAboveCutTheRegion)
{
    QWidget overlay;
    const auto number = static_cast<std::uint32_t>(overlay.winId());
    windows->Add(11, CGRectMake(0, 0, 50, 50), 100, "Dock");
    windows->Add(12, CGRectMake(0, 0, 50, 50), 101, "Window Server", "Menubar");
    windows->Add(13, CGRectMake(0, 0, 50, 50), 102, "Finder");
    windows->Add(14, CGRectMake(50, 0, 10, 10), 102, "Finder", "Documents");
    windows->Add(15, CGRectMake(100, 0, 20, 20), 103, "Editor", "notes.txt");
    windows->Add(number, CGRectMake(0, 0, 300, 300), 1, "Lumetra");
    windows->Add(16, CGRectMake(200, 0, 20, 20), 104, "Below");

    const NonOverlappedRegionProvider provider(&overlay);
    const QRegion left = provider.GetNonOverlappedRegion(QRegion(0, 0, 300, 300));
    EXPECT_TRUE(left.contains(QPoint(10, 10)));
    EXPECT_FALSE(left.contains(QPoint(55, 5)));
    EXPECT_FALSE(left.contains(QPoint(110, 10)));
    EXPECT_TRUE(left.contains(QPoint(210, 10)));
}

TEST_F(NonOverlappedRegionProviderTest, WithoutWindowTheRegionIsUnchanged)
{
    const NonOverlappedRegionProvider provider(static_cast<const QWidget*>(nullptr));
    EXPECT_EQ(provider.GetNonOverlappedRegion(QRegion(0, 0, 30, 30)), QRegion(0, 0, 30, 30));
    EXPECT_EQ(NonOverlappedRegionProvider::GetWindow(static_cast<const QGraphicsItem*>(nullptr)), nullptr);
    QGraphicsRectItem loose(0, 0, 5, 5);
    EXPECT_EQ(NonOverlappedRegionProvider::GetWindow(&loose), nullptr);
}

TEST_F(NonOverlappedRegionProviderTest, ItemBelongsToTheViewShowingItsCentre)
{
    QGraphicsScene scene(0, 0, 400, 100);
    QGraphicsView left(&scene);
    QGraphicsView right(&scene);
    for (QGraphicsView* view : {&left, &right})
    {
        view->setFixedSize(200, 100);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFrameShape(QFrame::NoFrame);
    }
    left.show();
    right.show();
    left.centerOn(100, 50);
    right.centerOn(300, 50);
    auto* item = scene.addRect(QRectF(280, 40, 20, 20));
    EXPECT_EQ(NonOverlappedRegionProvider::GetWindow(item), &right);
    auto* elsewhere = scene.addRect(QRectF(1000, 1000, 5, 5));
    EXPECT_EQ(NonOverlappedRegionProvider::GetWindow(elsewhere), &left);
}
}
