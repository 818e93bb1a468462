#include "Common/GlobalEventListener.h"

#include "Native/Privacy.h"
#include "Native/Services.h"
#include "Native/Testing/FakeInputSources.h"
#include "Native/Testing/FakePointer.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <atomic>

using Korvel::Util::GlobalEventListener;
using Native::InputEvent;

namespace
{
class StepClock : public Korvel::Time::IClock
{
public:
    time_point Now() const override { return time_point(duration(m_now += 10)); }

private:
    mutable std::atomic<std::int64_t> m_now{0};
};

struct Recorded
{
    std::string kind;
    int keyOrButton = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
    QPointF position;
    std::int64_t time = 0;
};

class Recorder : public GlobalEventListener
{
public:
    explicit Recorder(const std::shared_ptr<Korvel::Time::IClock>& clock) : GlobalEventListener(clock)
    {
        StartListening();
    }
    ~Recorder() override { StopListening(); }
    std::vector<Recorded> events;

    void OnMousePressed(QMouseEvent* e, const TimePoint& t) override { Mouse("press", e, t); }
    void OnMouseReleased(QMouseEvent* e, const TimePoint& t) override { Mouse("release", e, t); }
    void OnKeyPressed(QKeyEvent* e, const TimePoint& t) override { Key("keydown", e, t); }
    void OnKeyReleased(QKeyEvent* e, const TimePoint& t) override { Key("keyup", e, t); }

private:
    void Mouse(const char* kind, QMouseEvent* e, const TimePoint& t)
    {
        events.push_back({kind, int(e->button()), {}, e->modifiers(), e->localPos(), t.time_since_epoch().count()});
    }
    void Key(const char* kind, QKeyEvent* e, const TimePoint& t)
    {
        EXPECT_FALSE(e->isAutoRepeat());
        EXPECT_EQ(e->count(), 1);
        events.push_back({kind, e->key(), e->text(), e->modifiers(), {}, t.time_since_epoch().count()});
    }
};

class ListenerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Native::Services::SetInputSources(sources);
        Native::Services::SetPointer(pointer);
        pointer->SetPosition(QPoint(120, 340));
    }
    void TearDown() override
    {
        Native::Services::Reset();
        Native::PrivacyStore::Instance().Reset();
    }

    std::shared_ptr<Native::Testing::FakeInputSources> sources = std::make_shared<Native::Testing::FakeInputSources>();
    std::shared_ptr<Native::Testing::FakePointer> pointer = std::make_shared<Native::Testing::FakePointer>();
    std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
};

InputEvent Key(InputEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    event.text = text;
    event.modifiers = modifiers;
    return event;
}

InputEvent Button(InputEvent::Type type, Qt::MouseButton button)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    return event;
}
}

TEST_F(ListenerTest, NullClockThrows)
{
    EXPECT_THROW(Recorder(nullptr), std::logic_error);
}

TEST_F(ListenerTest, GrantedAccessUsesOneTapForButtonsAndKeys)
{
    Recorder listener(clock);
    EXPECT_EQ(sources->TapMasks(), std::vector<std::uint32_t>{0x6000C1E});
    EXPECT_EQ(sources->KeyboardMonitorCount(), 0);
}

TEST_F(ListenerTest, RefusedInputMonitoringUsesButtonTapAndKeyboardMonitor)
{
    Native::PrivacyStore::Instance().Set(Native::kPrivacyInputMonitoring, 1);
    Recorder listener(clock);
    EXPECT_EQ(sources->TapMasks(), std::vector<std::uint32_t>{0x600001E});
    EXPECT_EQ(sources->KeyboardMonitorCount(), 1);
}

TEST_F(ListenerTest, DeliversEventsWithPositionModifiersAndIncreasingTimes)
{
    {
        Recorder listener(clock);
        sources->Emit(Key(InputEvent::Type::KeyPress, Qt::Key_A, "A", Qt::ShiftModifier));
        sources->Emit(Key(InputEvent::Type::KeyRelease, Qt::Key_A, "A", Qt::ShiftModifier));
        InputEvent click = Button(InputEvent::Type::ButtonPress, Qt::MiddleButton);
        click.modifiers = Qt::ControlModifier;
        sources->Emit(click);
        sources->Emit(Button(InputEvent::Type::ButtonRelease, Qt::MiddleButton));
        sources->Emit(Key(InputEvent::Type::KeyPress, Qt::Key_unknown, "", Qt::NoModifier));

        ASSERT_EQ(listener.events.size(), 5u);
        EXPECT_EQ(listener.events[0].kind, "keydown");
        EXPECT_EQ(listener.events[0].keyOrButton, Qt::Key_A);
        EXPECT_EQ(listener.events[0].text, QString("A"));
        EXPECT_EQ(listener.events[0].modifiers, Qt::ShiftModifier);
        EXPECT_EQ(listener.events[1].kind, "keyup");
        EXPECT_EQ(listener.events[2].kind, "press");
        EXPECT_EQ(listener.events[2].keyOrButton, int(Qt::MiddleButton));
        EXPECT_EQ(listener.events[2].modifiers, Qt::ControlModifier);
        EXPECT_EQ(listener.events[2].position, QPointF(120, 340));
        EXPECT_EQ(listener.events[3].kind, "release");
        EXPECT_EQ(listener.events[4].keyOrButton, Qt::Key_unknown);
        for (std::size_t i = 1; i < listener.events.size(); ++i)
            EXPECT_GT(listener.events[i].time, listener.events[i - 1].time);
    }
    EXPECT_EQ(sources->LiveSubscriptions(), 0);
}

TEST_F(ListenerTest, NothingArrivesAfterDestruction)
{
    auto listener = std::make_unique<Recorder>(clock);
    listener.reset();
    sources->Emit(Button(InputEvent::Type::ButtonPress, Qt::LeftButton));
    EXPECT_EQ(sources->LiveSubscriptions(), 0);
}

TEST_F(ListenerTest, SourcesThatCannotBeCreatedDeliverNothing)
{
    sources->SetFailCreation(true);
    Recorder listener(clock);
    sources->Emit(Button(InputEvent::Type::ButtonPress, Qt::LeftButton));
    EXPECT_TRUE(listener.events.empty());
}

// A subclass whose constructor meets desktop input before it has finished (as when the input
// thread delivers while the object is being built).
class BusyConstruction : public GlobalEventListener
{
public:
    BusyConstruction(const std::shared_ptr<Korvel::Time::IClock>& clock, Native::Testing::FakeInputSources& sources)
        : GlobalEventListener(clock)
    {
        subscriptionsWhileBuilding = sources.LiveSubscriptions();
        sources.Emit(Button(InputEvent::Type::ButtonPress, Qt::LeftButton));
        sources.Emit(Key(InputEvent::Type::KeyPress, Qt::Key_B, "b", Qt::NoModifier));
        StartListening();
    }
    ~BusyConstruction() override { StopListening(); }

    void OnMousePressed(QMouseEvent*, const TimePoint&) override { ++presses; }
    void OnKeyPressed(QKeyEvent*, const TimePoint&) override { ++presses; }

    int subscriptionsWhileBuilding = -1;
    int presses = 0;
};

TEST_F(ListenerTest, NothingIsDeliveredBeforeConstructionIsComplete)
{
    BusyConstruction listener(clock, *sources);
    EXPECT_EQ(listener.subscriptionsWhileBuilding, 0) << "no source listens while the object is being built";
    EXPECT_EQ(listener.presses, 0);

    sources->Emit(Button(InputEvent::Type::ButtonPress, Qt::LeftButton));
    EXPECT_EQ(listener.presses, 1);
    EXPECT_EQ(sources->TapMasks(), std::vector<std::uint32_t>{0x6000C1E}) << "one tap, installed once";
}
