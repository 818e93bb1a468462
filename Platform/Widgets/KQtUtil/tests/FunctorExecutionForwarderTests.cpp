/*
 * Checks that a forwarded functor is queued and run later by the event loop of the forwarder's
 * thread, whichever thread called Forward. Calls still waiting when the forwarder is destroyed are
 * discarded.
 */
#include "Korvel/Util/FunctorExecutionForwarder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Korvel::Util::FunctorExecutionForwarder;

TEST(FunctorExecutionForwarderTest, RunsLaterEvenWhenCalledOnItsOwnThread)
{
    FunctorExecutionForwarder forwarder;
    int runs = 0;
    forwarder.Forward([&] { ++runs; });
    // Still 0: even on its own thread the call waits for the event loop, so callers cannot count
    // on its effect right after Forward.
    EXPECT_EQ(0, runs);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, runs);
}

TEST(FunctorExecutionForwarderTest, RunsCallsFromOtherThreadsOnTheObjectsThread)
{
    FunctorExecutionForwarder forwarder;
    QThread* ranOn = nullptr;
    QEventLoop loop;
    std::thread worker([&] {
        forwarder.Forward([&] {
            ranOn = QThread::currentThread();
            loop.quit();
        });
    });
    // The calling thread has ended before the loop starts, so the queued call must not depend on
    // it.
    worker.join();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(QCoreApplication::instance()->thread(), ranOn);
}

TEST(FunctorExecutionForwarderTest, QueuedCallsDieWithTheForwarder)
{
    int runs = 0;
    {
        FunctorExecutionForwarder forwarder;
        forwarder.Forward([&] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(0, runs);
}
