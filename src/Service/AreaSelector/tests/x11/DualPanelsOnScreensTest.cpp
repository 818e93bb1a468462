// The panels around the area on the two-screen Xorg dummy (DUMMY0 1280x800 primary, DUMMY1
// 1024x768 right of it) under openbox, with a 40-row dock along DUMMY0's bottom.

#include "../FakeCanvas.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/DualPanelWithToolBarPositioningStrategy.h"

#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/AreaInfoWidget.h"
#include "AreaSelector/Selector.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;

const QRect kDock(0, 760, 1280, 40);

class DualPanelsOnScreens : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new XServerFixture;
        ASSERT_TRUE(server->StartWindowManager());
        const std::vector<std::string> arguments{"--type",     "dock",          "--strut", "bottom:40",
                                                 "--geometry", "1280x40+0+760", "--color", "#303030"};
        dock = new TestWindowProcess(arguments);
        if (!dock->Ready())  // a freshly started openbox now and then misses the first window
        {
            delete dock;
            dock = new TestWindowProcess(arguments);
        }
        ASSERT_TRUE(dock->Ready());
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::primaryScreen()->availableGeometry() == QRect(0, 0, 1280, 760); }, 10000));
    }

    static void TearDownTestSuite()
    {
        delete dock;
        dock = nullptr;
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        if (!dock || !dock->Ready())
            GTEST_SKIP() << "no dock";
        std::vector<QRect> rects;
        for (const QScreen* screen : QGuiApplication::screens())
            rects.push_back(screen->geometry());
        canvas = std::make_shared<FakeCanvas>(rects);
        strategy.SetPanel(horizontal, DualPanelPositioningStrategy::Horizontal);
        strategy.SetPanel(vertical, DualPanelPositioningStrategy::Vertical);
        strategy.SetToolBar(toolBar);
    }

    QGraphicsWidget* Add(int w, int h)
    {
        auto* item = new QGraphicsWidget;
        item->resize(w, h);
        scene.addItem(item);
        return item;
    }

    void Place(const QRect& area) { strategy.UpdatePositions({Area(area), canvas}); }
    QRectF At(const QGraphicsWidget* item) const { return QRectF(item->pos(), item->size()); }

    static XServerFixture* server;
    static TestWindowProcess* dock;
    std::shared_ptr<FakeCanvas> canvas;
    QGraphicsScene scene;
    QGraphicsWidget* horizontal = Add(400, 60);
    QGraphicsWidget* vertical = Add(60, 300);
    QGraphicsWidget* toolBar = Add(40, 200);
    DualPanelWithToolBarPositioningStrategy strategy;
};

XServerFixture* DualPanelsOnScreens::server = nullptr;
TestWindowProcess* DualPanelsOnScreens::dock = nullptr;

TEST_F(DualPanelsOnScreens, AnLAtTheCornerThatFitsNeverOverTheDock)
{
    Place(QRect(300, 200, 400, 300));
    EXPECT_EQ(horizontal->pos(), QPointF(304, 504));
    EXPECT_EQ(vertical->pos(), QPointF(704, 204));
    EXPECT_EQ(toolBar->pos(), QPointF(772, 254)) << "8 beside the vertical panel";
    EXPECT_FALSE(At(toolBar).intersects(QRectF(296, 196, 408, 308)));

    Place(QRect(300, 400, 400, 356));  // the frame touches the dock
    EXPECT_EQ(horizontal->pos(), QPointF(304, 336));
    EXPECT_EQ(vertical->pos(), QPointF(704, 396));
    for (const QGraphicsWidget* item : {horizontal, vertical, toolBar})
        EXPECT_FALSE(At(item).intersects(kDock));

    Place(QRect(0, 0, 1280, 800));  // full screen: inside, a free 60 x 60 corner above the dock
    EXPECT_EQ(horizontal->pos(), QPointF(820, 700));
    EXPECT_EQ(vertical->pos(), QPointF(1220, 400));

    Place(QRect(1000, 100, 600, 500));  // across both screens: DUMMY1 holds more of it
    EXPECT_EQ(horizontal->pos(), QPointF(1280, 36));
    EXPECT_EQ(vertical->pos(), QPointF(1604, 304));
}

TEST_F(DualPanelsOnScreens, TheSizePanelAboveAnAreaAtThePrimaryScreensTop)
{
    AnchorPositioningStrategy anchor;
    using Anchor = AnchorPositioningStrategy;
    const IPositioningStrategy::Context context{Area(QRect(200, 0, 400, 300)), canvas};
    const QRect panel(0, 0, 300, 30);
    // The recording module's flags 0x136: right-aligned, above, stuck to the screen's edge.
    EXPECT_EQ(anchor.FindPlaceForRect(panel, Anchor::Right | Anchor::Top | Anchor::StickToScreenEdge, context),
              QPoint(303, 23));
    EXPECT_EQ(anchor.FindPlaceForRect(panel, Anchor::Right | Anchor::Top, context), QPoint(303, 22));
    EXPECT_EQ(anchor.FindPlaceForRect(panel, Anchor::Right | Anchor::Top,
                                      {Area(QRect(200, 40, 400, 300)), canvas}),
              QPoint(303, 40));
}

// A selector on the whole desktop with the size box the recording's configuring state puts over
// the area's top right corner.
struct SelectorWithSizeBox
{
    SelectorWithSizeBox()
    {
        anchor->ApplyPosition(info, AnchorPositioningStrategy::Positioning(QFlag(0x136)));
        selector.SetPositioningStrategy(anchor);
        selector.AttachGraphicsItem(info);
    }

    std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::DesktopView> view =
        std::make_shared<Korvel::Rv::Service::DesktopCanvas::DesktopView>();
    Selector selector{view};
    std::shared_ptr<AnchorPositioningStrategy> anchor = std::make_shared<AnchorPositioningStrategy>();
    AreaInfoItem* info = new AreaInfoItem;
};

// An area taken to the right edge of the right-hand screen: the size box over its right corner
// stays whole on that screen instead of losing its frame past the edge.
TEST_F(DualPanelsOnScreens, TheSizeBoxStaysOnTheScreenAtItsRightEdge)
{
    SelectorWithSizeBox rig;
    const auto& view = rig.view;
    Selector& selector = rig.selector;
    AreaInfoItem* info = rig.info;
    selector.StartSelectArea([](bool, const Area&) {}, QStringLiteral("size"));
    for (QWidget* w : view->GetSubViews())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QRect right = QGuiApplication::screens().at(1)->geometry();
    auto* width = info->GetWidget()->findChild<QSpinBox*>(QStringLiteral("widthSpinBox"));
    for (const QRect& area : {QRect(right.right() - 639, right.top() + 200, 640, 400),
                              QRect(right.right() - 640, right.top() + 200, 640, 400)})
    {
        selector.RequestArea(view->MapGlobalToScene(area));
        ASSERT_TRUE(QTest::qWaitFor([&] { return width->value() == area.width(); }, 5000));
        QApplication::processEvents();
        const QRect box = view->MapSceneToGlobal(info->sceneBoundingRect().toAlignedRect());
        EXPECT_TRUE(right.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                         << box.height() << " area right " << area.right();
        EXPECT_GE(box.right(), area.right() - 3) << "still at the area's right corner";
    }
    selector.SetVisible(false);
}

// As a new user meets it: the panel shows the area without asking, a real click puts the focus
// into its width field, and typing there resizes the selection around its centre.
TEST_F(DualPanelsOnScreens, TypingAWidthResizesTheSelection)
{
    SelectorWithSizeBox rig;
    const auto& view = rig.view;
    Selector& selector = rig.selector;
    AreaInfoItem* info = rig.info;
    selector.RegisterEventHandler(static_cast<ISelectorKeyObserver*>(info));
    QObject::connect(info, &AreaInfoItem::RequestAreaChange, info, [&](const QSize& size) { selector.RequestAreaSize(size); });
    QSignalSpy requests(info, &AreaInfoItem::RequestAreaChange);
    selector.StartSelectArea([](bool, const Area&) {}, QStringLiteral("size"));
    for (QWidget* w : view->GetSubViews())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    selector.RequestArea(QRect(0, 40, 1280, 720));
    auto* width = info->GetWidget()->findChild<QSpinBox*>(QStringLiteral("widthSpinBox"));
    auto* height = info->GetWidget()->findChild<QSpinBox*>(QStringLiteral("heightSpinBox"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return width->value() == 1280 && height->value() == 720; }, 5000));
    EXPECT_EQ(requests.count(), 0);
    EXPECT_EQ(width->maximum(), 2304);
    EXPECT_EQ(height->maximum(), 800);
    EXPECT_EQ(info->sceneBoundingRect().toAlignedRect().right(), 1279 + 3) << "right-aligned with the area";

    view->Activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsActive(); }, 5000));
    Native::Testing::XTestInjector injector;
    struct KeyCounter : ISelectorKeyObserver
    {
        void OnKeyPressed(QKeyEvent*) override { ++presses; }
        void OnKeyReleased(QKeyEvent*) override {}
        int presses = 0;
    } keys;
    selector.RegisterEventHandler(static_cast<ISelectorKeyObserver*>(&keys));
    const QPoint field = view->MapSceneToGlobal(
        info->mapToScene(QRectF(width->mapTo(info->GetWidget(), QPoint(0, 0)), width->size()).center()).toPoint());
    // The canvas takes the pointer only after its first decisions: move and click until it does.
    int step = 0;
    const bool focused = QTest::qWaitFor(
        [&] {
            injector.MoveTo(field.x() + (++step % 2), field.y());
            injector.MoveTo(field.x(), field.y());
            injector.Sync();
            QTest::qWait(50);
            injector.ButtonDown(1);
            injector.ButtonUp(1);
            injector.Sync();
            QTest::qWait(50);
            return info->scene()->focusItem() == info && info->GetWidget()->focusWidget() == width;
        },
        10000);
    view->GetSubViews().front()->grab().save(QStringLiteral("/tmp/lumetra-panels-size-click.png"));
    ASSERT_TRUE(focused) << field.x() << "," << field.y() << " item " << info->pos().x() << "," << info->pos().y()
                         << " area " << selector.GetSelectedArea().rect.width() << " active "
                         << (QApplication::activeWindow() != nullptr) << " focusItem "
                         << (info->scene()->focusItem() == info);
    // The keys as the overlay's screen view receives them (the canvas does not get the X input
    // focus here, so XTest key presses would not reach it): they go through the selector's key
    // observers to the focused field.
    QWidget* screenView = view->GetSubViews().front();
    QTest::keyClick(screenView, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(screenView, Qt::Key_Backspace);
    QTest::keyClicks(screenView, QStringLiteral("640"));
    EXPECT_GT(keys.presses, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return selector.GetSelectedArea().rect.width() == 640; }, 5000))
        << selector.GetSelectedArea().rect.width() << " keys " << keys.presses << " active "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
        << " text " << width->text().toStdString();
    const QRect selected = selector.GetSelectedArea().rect;
    EXPECT_EQ(selected, QRect(320, 40, 640, 720));
    view->GetSubViews().front()->grab().save(QStringLiteral("/tmp/lumetra-panels-size-typing.png"));
    selector.UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(info));
    selector.UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(&keys));
    selector.SetVisible(false);
}
}
