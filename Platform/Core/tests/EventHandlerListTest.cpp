#include "Korvel/Core/EventHandlerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Korvel::Core::EventHandlerList;
using Korvel::Core::SyncExecutePolicy;

class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void OnEvent(const std::string& text, int number) = 0;
};

using ObserverList = EventHandlerList<IObserver, SyncExecutePolicy>;

// Appends "<name>:<text><number>" to a shared log and runs an optional action on each call.
class Recorder : public IObserver
{
public:
    Recorder(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    ~Recorder() override { m_alive = false; }

    void OnEvent(const std::string& text, int number) override
    {
        EXPECT_TRUE(m_alive) << m_name << " was called after its destruction";
        m_log.push_back(m_name + ":" + text + std::to_string(number));
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_alive = true;
};

class EventHandlerListTest : public testing::Test
{
protected:
    void Notify(const std::string& text = "e", int number = 1) { list.PerformAll(&IObserver::OnEvent, text, number); }

    std::vector<std::string> log;
    ObserverList list;
};

TEST_F(EventHandlerListTest, RegistrationIgnoresNullAndDuplicatesAndKeepsOrder)
{
    Recorder a("a", log), b("b", log), c("c", log);
    list.RegisterEventHandler(&b);
    list.RegisterEventHandler(nullptr);
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    list.RegisterEventHandler(&c);
    EXPECT_EQ(list.Count(), 3u);

    Notify("x", 7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:x7", "a:x7", "c:x7"}));
}

TEST_F(EventHandlerListTest, UnregistrationRemovesOnlyThatObserverAndIgnoresUnknownOrNull)
{
    Recorder a("a", log), b("b", log), stranger("s", log);
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    list.UnregisterEventHandler(nullptr);
    list.UnregisterEventHandler(&stranger);
    list.UnregisterEventHandler(&a);
    list.UnregisterEventHandler(&a);

    Notify();
    EXPECT_EQ(log, (std::vector<std::string>{"b:e1"}));
    list.RegisterEventHandler(&a);
    EXPECT_EQ(list.GetEventHandlers(), (std::vector<IObserver*>{&b, &a}));
}

TEST_F(EventHandlerListTest, ObserverThatUnregistersItselfDuringNotificationLetsThePassContinue)
{
    Recorder a("a", log), b("b", log);
    a.action = [&] { list.UnregisterEventHandler(&a); };
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);

    Notify("", 1);
    Notify("", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST_F(EventHandlerListTest, ObserverRemovedAndDestroyedByAnEarlierOneIsNotCalled)
{
    Recorder a("a", log), c("c", log);
    auto b = std::make_unique<Recorder>("b", log);
    a.action = [&] {
        list.UnregisterEventHandler(b.get());
        b.reset();
    };
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(b.get());
    list.RegisterEventHandler(&c);

    Notify();
    EXPECT_EQ(log, (std::vector<std::string>{"a:e1", "c:e1"}));
}

TEST_F(EventHandlerListTest, ObserverRegisteredDuringNotificationIsCalledFromTheNextPassOn)
{
    Recorder a("a", log), late("late", log);
    a.action = [&] { list.RegisterEventHandler(&late); };
    list.RegisterEventHandler(&a);

    Notify("", 1);
    Notify("", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
}

TEST_F(EventHandlerListTest, NestedNotificationFromAnObserverDoesNotDeadlock)
{
    Recorder a("a", log);
    int depth = 0;
    a.action = [&] {
        if (++depth == 1)
            Notify("nested", 2);
    };
    list.RegisterEventHandler(&a);

    Notify("outer", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:outer1", "a:nested2"}));
}

TEST_F(EventHandlerListTest, ObserverExceptionEndsThePassAndReachesTheNotifier)
{
    Recorder a("a", log), b("b", log);
    a.action = [] { throw std::runtime_error("observer failed"); };
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);

    EXPECT_THROW(Notify(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:e1"}));

    // Both mutexes were released: another thread can still register and notify.
    a.action = nullptr;
    std::thread([&] {
        list.UnregisterEventHandler(&a);
        Notify("t", 2);
    }).join();
    EXPECT_EQ(log, (std::vector<std::string>{"a:e1", "b:t2"}));
}

TEST_F(EventHandlerListTest, ArgumentsAreCopiedOnceForThePass)
{
    Recorder a("a", log), b("b", log);
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    std::string text = "before";
    a.action = [&] { text = "changed"; };

    list.PerformAll(&IObserver::OnEvent, text, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:before3", "b:before3"}));
}

TEST_F(EventHandlerListTest, PerformForEachEventHandlerVisitsTheObserversInOrder)
{
    Recorder a("a", log), b("b", log);
    list.RegisterEventHandler(&a);
    list.RegisterEventHandler(&b);
    std::vector<IObserver*> visited;
    list.PerformForEachEventHandler([&](IObserver* observer) { visited.push_back(observer); });
    EXPECT_EQ(visited, (std::vector<IObserver*>{&a, &b}));
}

// Notifications from several threads never run at the same time, and registrations from other
// threads during notifications neither crash nor lose observers.
TEST_F(EventHandlerListTest, ConcurrentRegistrationAndNotificationIsSafeAndPassesDoNotOverlap)
{
    struct Counter : IObserver
    {
        void OnEvent(const std::string&, int) override
        {
            const int inside = ++concurrent;
            if (inside > 1)
                overlapped = true;
            ++calls;
            --concurrent;
        }
        std::atomic<int> concurrent{0};
        std::atomic<int> calls{0};
        std::atomic<bool> overlapped{false};
    };
    std::vector<std::unique_ptr<Counter>> counters(16);
    for (auto& counter : counters)
        counter = std::make_unique<Counter>();
    list.RegisterEventHandler(counters[0].get());

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&] {
            while (!stop)
                Notify();
        });
    threads.emplace_back([&] {
        for (int round = 0; round < 300; ++round)
            for (std::size_t i = 1; i < counters.size(); ++i)
            {
                if (round % 2)
                    list.UnregisterEventHandler(counters[i].get());
                else
                    list.RegisterEventHandler(counters[i].get());
            }
        // On a busy machine the notifiers may not have run a single pass yet: let them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (counters[0]->calls.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        stop = true;
    });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(list.Count(), 1u);  // the last round unregistered all but the first
    EXPECT_GT(counters[0]->calls.load(), 0);
    for (const auto& counter : counters)
        EXPECT_FALSE(counter->overlapped);
}

// The usual shape of a publisher: an interface over EventPublisher whose implementation takes
// the registration operations from EventHandlerList.
class IPublisher : public virtual Korvel::Core::EventPublisher<IObserver>
{
public:
    virtual void Fire(int number) = 0;
};

class Publisher : public IPublisher, public EventHandlerList<IObserver, SyncExecutePolicy>
{
public:
    void Fire(int number) override { PerformAll(&IObserver::OnEvent, std::string("fire"), number); }
};

TEST_F(EventHandlerListTest, ServesAsTheRegistrationOfAPublisherInterface)
{
    Recorder a("a", log);
    Publisher publisher;
    IPublisher& asInterface = publisher;
    asInterface.RegisterEventHandler(&a);
    asInterface.Fire(5);
    asInterface.UnregisterEventHandler(&a);
    asInterface.Fire(6);
    EXPECT_EQ(log, (std::vector<std::string>{"a:fire5"}));
}
}
