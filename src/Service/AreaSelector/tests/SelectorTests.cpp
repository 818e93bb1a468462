// The selector service: registration, observers and the one-shot selection with its callback.

#include "FakeCanvas.h"
#include "FakePicking.h"

#include "AreaSelector/DesktopAreaSelector.h"
#include "AreaSelector/Registrator.h"
#include "AreaSelector/Selector.h"

#include "DesktopCanvas/Registrator.h"
#include "Korvel/Rv/InstanceRegistry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

// Writes observer calls into the same log the callback writes to, so one list shows the order
// across both. Temporary area changes are not logged, so the expected lists hold final changes
// only.
class RecordingObserver : public ISelectorObserver, public ISelectorKeyObserver
{
public:
    explicit RecordingObserver(QStringList& log) : log(log) {}
    void OnSelectedAreaChanged(const Area& area) override { log << QStringLiteral("changed %1").arg(area.title); }
    void OnTemporaryAreaChanged(const Area&) override {}
    void OnAreaSelected(const Area& area, const QString& tag) override
    {
        log << QStringLiteral("selected %1 %2").arg(area.title, tag);
    }
    void OnKeyPressed(QKeyEvent* event) override
    {
        // Accepting the event is the observer's way to claim Escape before the selector cancels on
        // it.
        if (acceptEscape && event->key() == Qt::Key_Escape)
            event->accept();
    }
    void OnKeyReleased(QKeyEvent*) override {}

    QStringList& log;
    bool acceptEscape = false;
};

class SelectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Covers columns 200..499 and rows 200..399, so the clicks at 300, 300 hit it.
        picking->windows = {{1, QRect(200, 200, 300, 200), QStringLiteral("Term - [shell]")}};
        selector.SetPickingStrategy(picking);
        // The observer has both interfaces, so the cast says which RegisterEventHandler() overload
        // is meant.
        selector.RegisterEventHandler(static_cast<ISelectorObserver*>(&observer));
        selector.RegisterEventHandler(static_cast<ISelectorKeyObserver*>(&observer));
    }

    void TearDown() override
    {
        // The observer is declared after the selector and dies first, so it must be unregistered
        // here while both exist.
        selector.UnregisterEventHandler(static_cast<ISelectorObserver*>(&observer));
        selector.UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(&observer));
    }

    std::function<void(bool, const Area&)> Callback()
    {
        return [this](bool ok, const Area& area) { log << QStringLiteral("callback %1 %2").arg(ok).arg(area.title); lastArea = area; };
    }

    void Mouse(QEvent::Type type, const QPoint& at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setAccepted(false);
        // sendEvent() delivers before it returns, so the event may live on the stack and the log
        // can be read at once.
        QCoreApplication::sendEvent(selector.GetScene(), &event);
    }

    void Escape()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(selector.GetScene(), &event);
    }

    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>();
    Selector selector{canvas};
    std::shared_ptr<FakePicking> picking = std::make_shared<FakePicking>();
    QStringList log;
    RecordingObserver observer{log};
    Area lastArea;
};

TEST_F(SelectorTest, NewSelectorAndItsCollaborators)
{
    EXPECT_EQ(selector.GetSelectedArea(), Area());
    // Cast to the returned type so that the same base pointer is compared on both sides.
    EXPECT_EQ(selector.GetPaintDevice().get(), static_cast<Korvel::Rv::Service::DesktopCanvas::IPaintDevice*>(canvas.get()));
    EXPECT_EQ(selector.GetDesktopView(), canvas);
    EXPECT_NE(selector.GetScene(), nullptr);
    EXPECT_THROW(Selector(nullptr), std::logic_error);
}

TEST_F(SelectorTest, ClickOnAPickedWindowTellsObserversThenTheCallback)
{
    // Starts the pointer outside the window, so that the move below is what brings it in.
    QCursor::setPos(10, 10);
    selector.StartSelectArea(Callback(), QStringLiteral("SCREENSHOT"));
    EXPECT_TRUE(selector.IsVisible());
    Mouse(QEvent::GraphicsSceneMouseMove, QPoint(300, 300));
    Mouse(QEvent::GraphicsSceneMousePress, QPoint(300, 300));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(300, 300));
    EXPECT_EQ(log, QStringList({"changed Term - [shell]", "selected Term - [shell] SCREENSHOT", "callback 1 Term - [shell]"}));
    EXPECT_EQ(selector.GetSelectedArea(), lastArea);
    // Completed once: a later finish reaches nobody.
    log.clear();
    // RequestArea() sets an area without a window title, hence the bare "changed " below; the
    // completed callback and its tag are not used again.
    selector.RequestArea(QRect(10, 10, 50, 50));
    EXPECT_EQ(log, QStringList({"changed "}));
}

TEST_F(SelectorTest, EscapeWithoutAnEarlierSelectionGivesTheEmptyArea)
{
    selector.StartSelectArea(Callback(), QString());
    Escape();
    EXPECT_EQ(log, QStringList({"callback 0 "}));
    // lastArea is empty from the start, so the log entry above is what shows that the callback
    // ran.
    EXPECT_EQ(lastArea, Area());
}

TEST_F(SelectorTest, EscapeRestoresTheEarlierSelection)
{
    selector.RequestArea(QRect(100, 100, 200, 150));
    log.clear();
    selector.StartSelectArea(Callback(), QString());
    EXPECT_EQ(selector.GetSelectedArea(), Area());
    Escape();
    // One entry for two changes: emptying the area at the start is not announced, restoring it is.
    EXPECT_EQ(log, QStringList({"changed ", "callback 0 "}));
    EXPECT_EQ(selector.GetSelectedArea(), Area(QRect(100, 100, 200, 150)));
}

TEST_F(SelectorTest, AKeyObserverThatAcceptsEscapeKeepsTheSelectionRunning)
{
    observer.acceptEscape = true;
    selector.StartSelectArea(Callback(), QString());
    Escape();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(selector.GetEngine().GetMode(), DesktopAreaSelectorMode::Pointing);
}

// A selection that is hidden or frozen while it runs ends there, cancelled: its callback does
// not wait for the next selection's finish and does not run with it.
TEST_F(SelectorTest, HidingOrFreezingARunningSelectionCancelsIt)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"hidden", [this] { selector.SetVisible(false); }},
        {"frozen", [this] { selector.SetFreeze(true, false); }},
    };
    for (const auto& [name, end] : ways)
    {
        // Gives the round an earlier selection to fall back to; ending the running one must bring
        // exactly this area back.
        selector.RequestArea(QRect(100, 100, 200, 150));
        selector.StartSelectArea([this](bool ok, const Area&) { log << QStringLiteral("stale %1").arg(ok); }, QString());
        // Cleared after the start, so the entries below come from ending the selection alone.
        log.clear();
        end();
        EXPECT_EQ(log, QStringList({"changed ", "stale 0"})) << name;
        EXPECT_EQ(selector.GetSelectedArea(), Area(QRect(100, 100, 200, 150))) << name;

        log.clear();
        // A stale callback still stored would show up here next to the new one. In the frozen
        // round nothing lifts the freeze first, so starting a selection has to work from that
        // state too.
        selector.StartSelectArea(Callback(), QString());
        Mouse(QEvent::GraphicsSceneMouseMove, QPoint(300, 300));
        Mouse(QEvent::GraphicsSceneMousePress, QPoint(300, 300));
        Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(300, 300));
        EXPECT_EQ(log, QStringList({"changed Term - [shell]", "selected Term - [shell] ", "callback 1 Term - [shell]"}))
            << name;
        selector.SetVisible(false);
    }
}

TEST_F(SelectorTest, SelectingModeBitTwoAllowsDragging)
{
    // Only the bit with value 2 counts: 6 is 4 + 2 and allows dragging, 1 lacks the bit and does
    // not.
    const std::pair<int, bool> cases[] = {{2, true}, {0, false}, {1, false}, {6, true}};
    for (const auto& [mode, allowed] : cases)
    {
        selector.SetSelectingMode(mode);
        EXPECT_EQ(selector.GetEngine().IsSelectingEnabled(), allowed) << mode;
    }
}

// Items that modules attach stay theirs: destroying the selector leaves them alive.
TEST(SelectorLifetimeTest, DestroyingTheSelectorLeavesAttachedItemsToTheirOwners)
{
    auto canvas = std::make_shared<FakeCanvas>();
    // Owned by the test, not the scene. A QGraphicsScene deletes the items still on it when it
    // goes, so the selector must take this one off first, or the reset at the end would delete it
    // twice.
    auto item = std::make_unique<QGraphicsRectItem>(0, 0, 10, 10);
    {
        Selector selector(canvas);
        selector.AttachGraphicsItem(nullptr);
        selector.AttachGraphicsItem(item.get());
        EXPECT_EQ(item->scene(), selector.GetScene());
        selector.SetVisible(true);
    }
    EXPECT_EQ(item->scene(), nullptr);
    // The selector is still visible when it is destroyed, so its destructor has to give up the
    // canvas.
    EXPECT_EQ(canvas->user, nullptr);
    item.reset(); // the owner deletes it once, without a crash
}

TEST(SelectorRegistrationTest, EveryResolutionIsANewSelectorRegisteredByItsInterface)
{
    // Set up before the first selector is resolved and torn down after the container's scope has
    // closed, since selectors enter and leave the registry as they live and die.
    Korvel::Rv::InstanceRegistry::Initialize();
    {
        Hypodermic::ContainerBuilder builder;
        builder.addRegistrations(Korvel::Rv::Service::DesktopCanvas::Register());
        builder.addRegistrations(Register());
        const auto container = builder.build();
        const auto first = container->resolve<ISelector>();
        const auto second = container->resolve<ISelector>();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        // The selectors differ, but the desktop view behind them is one shared object; the
        // ownership checks below rest on that.
        EXPECT_EQ(first->GetDesktopView(), second->GetDesktopView());
        auto* registry = Korvel::Rv::InstanceRegistry::Instance();
        EXPECT_EQ(Korvel::Rv::TypeName<ISelector>(), "Korvel::Rv::Service::AreaSelector::ISelector");
        EXPECT_EQ(registry->Count<ISelector>(), 2u);
        // With two instances registered, Find() gives the one resolved first.
        EXPECT_EQ(registry->Find<ISelector>(), first.get());

        // Two selectors, one canvas: the one made visible last owns it.
        first->SetVisible(true);
        second->SetVisible(true);
        EXPECT_FALSE(first->IsVisible());
        EXPECT_TRUE(second->IsVisible());
        second->SetVisible(false);
    }
    EXPECT_EQ(Korvel::Rv::InstanceRegistry::Instance()->Count<ISelector>(), 0u);
    Korvel::Rv::InstanceRegistry::Deinitialize();
}
}
