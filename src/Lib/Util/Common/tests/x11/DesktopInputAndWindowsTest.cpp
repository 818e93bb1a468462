#include "Common/GlobalEventListener.h"
#include "Common/PlatformHelpers.h"

#include "Korvel/Time/SteadyClock.h"
#include "Native/InputHub.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

struct Seen
{
    QEvent::Type type;
    int keyOrButton;
    QString text;
    Qt::KeyboardModifiers modifiers;
    std::int64_t time;
};

class Listener : public Korvel::Util::GlobalEventListener
{
public:
    explicit Listener(const std::shared_ptr<Korvel::Time::IClock>& clock) : GlobalEventListener(clock)
    {
        StartListening();
    }
    ~Listener() override { StopListening(); }

    std::vector<Seen> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    void OnMousePressed(QMouseEvent* e, const TimePoint& t) override { Add(e->type(), e->button(), {}, e->modifiers(), t); }
    void OnMouseReleased(QMouseEvent* e, const TimePoint& t) override { Add(e->type(), e->button(), {}, e->modifiers(), t); }
    void OnKeyPressed(QKeyEvent* e, const TimePoint& t) override { Add(e->type(), e->key(), e->text(), e->modifiers(), t); }
    void OnKeyReleased(QKeyEvent* e, const TimePoint& t) override { Add(e->type(), e->key(), e->text(), e->modifiers(), t); }

private:
    void Add(QEvent::Type type, int code, const QString& text, Qt::KeyboardModifiers modifiers, const TimePoint& t)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({type, code, text, modifiers, t.time_since_epoch().count()});
    }
    std::mutex m_mutex;
    std::vector<Seen> m_events;
};

class DesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
    }
};
}

TEST_F(DesktopTest, ListenerReportsShiftAAndThreeButtonsWithIncreasingTimes)
{
    EXPECT_FALSE(Native::InputHub::Instance().IsRunning());
    auto listener = std::make_unique<Listener>(std::make_shared<Korvel::Time::SteadyClock>());
    EXPECT_TRUE(Native::InputHub::Instance().IsRunning());

    Native::Testing::XTestInjector injector;
    injector.MoveTo(700, 500);
    injector.KeyDown(XKB_KEY_Shift_L);
    injector.KeyDown(XKB_KEY_a);
    injector.KeyUp(XKB_KEY_a);
    injector.KeyUp(XKB_KEY_Shift_L);
    for (int button : {1, 2, 3})
    {
        injector.ButtonDown(button);
        injector.ButtonUp(button);
    }
    injector.Sync();
    ASSERT_TRUE(WaitFor([&] { return listener->Events().size() >= 8; }));
    const auto events = listener->Events();
    listener.reset();
    EXPECT_FALSE(Native::InputHub::Instance().IsRunning());

    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].type, QEvent::KeyPress);
    EXPECT_EQ(events[0].keyOrButton, Qt::Key_A);
    EXPECT_EQ(events[0].text, QString("A"));
    EXPECT_EQ(events[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(events[1].type, QEvent::KeyRelease);
    const int buttons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(events[2 + 2 * i].type, QEvent::MouseButtonPress);
        EXPECT_EQ(events[2 + 2 * i].keyOrButton, buttons[i]);
        EXPECT_EQ(events[3 + 2 * i].type, QEvent::MouseButtonRelease);
    }
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_GT(events[i].time, events[i - 1].time) << i;
}

TEST_F(DesktopTest, VisibleWindowPidsExcludeOwnWindows)
{
    QWidget own;
    own.setGeometry(50, 50, 300, 300);
    own.show();
    Native::Testing::TestWindowProcess other({"--name", "Other", "--geometry", "200x200+100+100"});
    ASSERT_TRUE(other.Ready());
    ASSERT_TRUE(WaitFor([&] {
        const auto list = Native::Services::WindowList()->OnScreenFrontToBack();
        return std::any_of(list.begin(), list.end(), [](const auto& d) { return d->ownerPid == getpid(); });
    }));
    const auto pids = Korvel::Rv::GetPidsOfVisibleWindows(CGPoint{120, 120});
    EXPECT_NE(std::find(pids.begin(), pids.end(), other.Pid()), pids.end());
    EXPECT_EQ(std::find(pids.begin(), pids.end(), getpid()), pids.end());
    const auto underOwnOnly = Korvel::Rv::GetPidsOfVisibleWindows(CGPoint{60, 60});
    EXPECT_EQ(std::find(underOwnOnly.begin(), underOwnOnly.end(), getpid()), underOwnOnly.end());
    EXPECT_TRUE(Korvel::Rv::WindowIDIsValid(other.Window()));
    EXPECT_EQ(Korvel::Rv::GetWindowQRect(other.Window()), QRect(100, 100, 200, 200));
}
