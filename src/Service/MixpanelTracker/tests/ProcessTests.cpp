// A process killed while its track requests are open: after a restart each of those events
// reaches the service exactly once, and the queue is empty afterwards.

#include "MixpanelTracker/MixpanelDatabaseHelper.h"

#include "Lumetra/Testing/FakeHttpEndpoint.h"
#include "Lumetra/Testing/ProgramUnderTest.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Service::MixpanelTracker::MixpanelDatabaseHelper;
using Lumetra::Testing::FakeHttpEndpoint;
using Lumetra::Testing::ProgramUnderTest;

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done();
}

TEST(UsageTrackerProcess, EventsInFlightAtAKillAreSentExactlyOnceAfterTheRestart)
{
    const int events = 5;
    const QString queue = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/cache/Mixpanel/MixpanelDatabase.db";
    FakeHttpEndpoint service;
    service.KeepSilent();

    ProgramUnderTest probe(MIXPANEL_QUEUE_PROBE);
    ASSERT_TRUE(probe.IsValid());
    ASSERT_TRUE(probe.Start({queue, service.Address(), QString::number(events)}));
    ASSERT_TRUE(WaitFor([&] { return service.Requests().size() == events; })) << probe.Log().toStdString();
    probe.Process().kill();
    probe.Process().waitForFinished(10000);

    service.ClearRequests();
    service.Respond(200, "1");
    // The first accepted event of the new run brings the queue of the killed one out.
    ASSERT_TRUE(probe.Start({queue, service.Address(), "1", "restarted"}));
    ASSERT_TRUE(WaitFor([&] { return service.Requests().size() >= events + 1; })) << probe.Log().toStdString();
    QTest::qWait(500);
    ASSERT_TRUE(probe.Terminate());

    QMap<QByteArray, int> received;
    for (const auto& request : service.Requests())
        ++received[request.target];
    QMap<QByteArray, int> once{{"/track/?data=restarted0", 1}};
    for (int i = 0; i < events; ++i)
        once["/track/?data=event" + QByteArray::number(i)] = 1;
    EXPECT_EQ(received, once);
    EXPECT_TRUE(MixpanelDatabaseHelper(queue).GetExistedEventUrls().isEmpty());
}
}
