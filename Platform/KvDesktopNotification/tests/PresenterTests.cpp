/*
 * Tests presenters from the factory down to the request a server would get, and back from a
 * server's answer to Accept or Reject. The fixture puts a RecordingSink in place of the session
 * bus, so requests can be inspected and ids are predictable: 41, then 42 and so on. Answers are
 * delivered through the Deliver functions and take effect only after ProcessAnswers has run the
 * event loop. The last test removes the sink and uses a bus address that leads nowhere.
 */
#include "Korvel/DesktopNotification/INotificationSink.h"
#include "Korvel/DesktopNotification/Notification.h"
#include "Korvel/DesktopNotification/Presenter.h"
#include "Korvel/Testing/LogCapture.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
using namespace Korvel::DesktopNotification;

// Stands in for the notification server: records every Notify and hands out ids as a server
// does (a replaced notification keeps its id).
class RecordingSink : public INotificationSink
{
public:
    std::uint32_t Notify(const NotifyRequest& request) override
    {
        requests.push_back(request);
        // Only a new notification uses up an id; a replacement leaves nextId as it is.
        return request.replacesId != 0 ? request.replacesId : nextId++;
    }

    std::vector<NotifyRequest> requests;
    std::uint32_t nextId = 41;
};

// Counts its answers and the thread they came on.
class AnsweredNotification : public Notification::Information
{
public:
    AnsweredNotification(const QString& acceptText = QString())
        : Information("Title", "Text")
        , m_acceptText(acceptText)
    {
    }
    QString GetAcceptText() const override { return m_acceptText; }
    void Accept() override
    {
        ++accepts;
        // Recorded so a test can check that an answer given on another thread arrives on the GUI
        // thread.
        thread = QThread::currentThread();
    }
    void Reject() override { ++rejects; }

    int accepts = 0;
    int rejects = 0;
    QThread* thread = nullptr;

private:
    QString m_acceptText;
};

class DesktopNotifications : public testing::Test
{
protected:
    void SetUp() override { SetSinkForTests(m_sink); }
    // The sink is global to the process, so it must not stay set for later tests.
    void TearDown() override { SetSinkForTests(nullptr); }

    std::shared_ptr<IPresenter> MakePresenter(int maxShown = 1)
    {
        return Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(10000, maxShown,
                                                                                         "TestNotifications");
    }

    // Answers are queued, so before this call the counters cannot have changed.
    static void ProcessAnswers() { QCoreApplication::processEvents(); }

    std::shared_ptr<RecordingSink> m_sink = std::make_shared<RecordingSink>();
};

TEST_F(DesktopNotifications, NotifyCarriesTheTitleTheEscapedTextTheActionsAndTheTimeout)
{
    const auto presenter = MakePresenter();
    presenter->ShowNotification(std::make_shared<Notification::Information>("Lumetra", "a <b> & c"));
    presenter->ShowNotification(std::make_shared<AnsweredNotification>("Open folder"));
    // A null notification must produce no request, so the count below stays at 2.
    presenter->ShowNotification(nullptr);

    ASSERT_EQ(m_sink->requests.size(), 2u);
    const NotifyRequest& plain = m_sink->requests[0];
    EXPECT_EQ(plain.presenterName, "TestNotifications");
    EXPECT_FALSE(plain.appName.isEmpty());
    EXPECT_EQ(plain.replacesId, 0u);
    EXPECT_EQ(plain.summary, "Lumetra");
    EXPECT_EQ(plain.body, "a &lt;b&gt; &amp; c");
    // The empty label is still sent, since the list is read in pairs.
    EXPECT_EQ(plain.actions, QStringList({"default", ""}));
    EXPECT_TRUE(plain.hints.isEmpty());
    EXPECT_EQ(plain.expireTimeout, 10000);
    EXPECT_EQ(m_sink->requests[1].actions, QStringList({"default", "", "accept", "Open folder"}));
}

TEST_F(DesktopNotifications, ANewNotificationReplacesTheOldestBeyondTheMaximum)
{
    const auto single = MakePresenter(1);
    single->ShowNotification(std::make_shared<AnsweredNotification>());
    single->ShowNotification(std::make_shared<AnsweredNotification>());
    ASSERT_EQ(m_sink->requests.size(), 2u);
    // The first notification got 41 and fills the only place, so the second replaces it.
    EXPECT_EQ(m_sink->requests[1].replacesId, 41u);

    // A new presenter has its own list, so the 41 of the first one does not count against its
    // limit.
    const auto pair = MakePresenter(2);
    for (int i = 0; i < 3; ++i)
        pair->ShowNotification(std::make_shared<AnsweredNotification>());
    ASSERT_EQ(m_sink->requests.size(), 5u);
    EXPECT_EQ(m_sink->requests[2].replacesId, 0u);
    EXPECT_EQ(m_sink->requests[3].replacesId, 0u);
    // Its first two notifications got 42 and 43, because the replacement above used no new id. The
    // third finds two shown and replaces the oldest, 42.
    EXPECT_EQ(m_sink->requests[4].replacesId, 42u);
}

// The server's answer may come from any thread; the notification hears it later, on the GUI
// thread, once; the close that follows an action does not reject it too.
TEST_F(DesktopNotifications, AnActionAcceptsOnTheGuiThreadOnce)
{
    const auto presenter = MakePresenter();
    const auto notification = std::make_shared<AnsweredNotification>("Open");
    presenter->ShowNotification(notification);

    std::thread([] {
        // An unknown key must neither accept the notification nor remove it, or the "default"
        // after it would find nothing.
        DeliverActionInvoked(41, "unknown");
        DeliverActionInvoked(41, "default");
    }).join();
    // The thread has ended, yet nothing has happened: the answer still waits in the event queue.
    EXPECT_EQ(notification->accepts, 0);
    ProcessAnswers();
    EXPECT_EQ(notification->accepts, 1);
    EXPECT_EQ(notification->thread, QCoreApplication::instance()->thread());

    // The first action removed 41 from the presenter's list, so neither a second action nor a
    // dismissal finds it.
    DeliverActionInvoked(41, "accept");
    DeliverNotificationClosed(41, 2);
    ProcessAnswers();
    EXPECT_EQ(notification->accepts, 1);
    EXPECT_EQ(notification->rejects, 0);
}

TEST_F(DesktopNotifications, OnlyADismissalRejects)
{
    // No limit, so the second notification does not replace the first and both wait for answers,
    // as 41 and 42.
    const auto presenter = MakePresenter(0);
    const auto expired = std::make_shared<AnsweredNotification>();
    const auto dismissed = std::make_shared<AnsweredNotification>();
    presenter->ShowNotification(expired);
    presenter->ShowNotification(dismissed);

    DeliverNotificationClosed(41, 1);
    DeliverNotificationClosed(42, 2);
    // The repeated close finds 42 already gone, and 99 was never shown, so the count stays at 1.
    DeliverNotificationClosed(42, 2);
    DeliverNotificationClosed(99, 2);
    ProcessAnswers();
    EXPECT_EQ(expired->rejects, 0);
    EXPECT_EQ(dismissed->rejects, 1);
    EXPECT_EQ(dismissed->accepts, 0);

    // An expired notification is gone: a late click on it does nothing.
    DeliverActionInvoked(41, "default");
    ProcessAnswers();
    EXPECT_EQ(expired->accepts, 0);
}

TEST_F(DesktopNotifications, AnswersOfAnotherPresentersNotificationAreIgnored)
{
    // Each presenter has a limit of 1 of its own, so both notifications stay, as 41 and 42. Both
    // presenters receive the signal for 42, and only the one that showed it acts.
    const auto first = MakePresenter();
    const auto second = MakePresenter();
    const auto mine = std::make_shared<AnsweredNotification>();
    const auto theirs = std::make_shared<AnsweredNotification>();
    first->ShowNotification(mine);
    second->ShowNotification(theirs);

    DeliverActionInvoked(42, "default");
    ProcessAnswers();
    EXPECT_EQ(mine->accepts, 0);
    EXPECT_EQ(theirs->accepts, 1);
}

// Without a session bus the notification is dropped; the log says so once per process.
TEST(DesktopNotificationsWithoutServer, AreDroppedWithOneWarning)
{
    // Must happen before the process first opens its session bus, because Qt keeps that connection
    // for later calls. The tests above stay on the sink and do not open it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumetra-test-bus");
    SetSinkForTests(nullptr);
    Korvel::Testing::LogCapture log;
    const auto presenter =
        Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(1000, 1, "NoServer");
    const auto notification = std::make_shared<AnsweredNotification>();
    presenter->ShowNotification(notification);
    presenter->ShowNotification(notification);
    // Both calls fail, but the flag that marks the warning as given belongs to the process, so
    // only the first one logs.
    EXPECT_EQ(log.Count("no desktop notification server"), 1);
}
}
