/*
 * Checks how a service runs a job on a worker thread and then its completion on the GUI thread. A
 * task is made by post, given a completion, and started by run, which accepts it once and only on
 * the service that made it. Destroying the service cancels and waits for a running job, and drops
 * a completion that has not yet been delivered.
 */
#include "Korvel/Util/AsyncService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Korvel::Util::AsyncService;

TEST(AsyncServiceTest, RunsTheJobOnAWorkerAndTheCompletionOnTheGuiThreadAfterIt)
{
    AsyncService service;
    std::atomic<QThread*> jobThread{nullptr};
    std::atomic<bool> jobDone{false};
    // Plain variables are enough here, since the completion that writes them runs on the same
    // thread that reads them after the loop.
    QThread* completionThread = nullptr;
    bool jobDoneAtCompletion = false;
    QEventLoop loop;

    auto task = service.post([&](AsyncService::Reporter*) {
        jobThread = QThread::currentThread();
        jobDone = true;
    });
    // Attached before run, so the worker cannot finish ahead of it.
    task->completion = [&] {
        completionThread = QThread::currentThread();
        jobDoneAtCompletion = jobDone;
        loop.quit();
    };
    service.run(task);
    // Limits the wait: if the completion never came, the loop would end after ten seconds and the
    // checks below would fail instead of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_NE(nullptr, jobThread.load());
    EXPECT_NE(QCoreApplication::instance()->thread(), jobThread.load());
    EXPECT_EQ(QCoreApplication::instance()->thread(), completionThread);
    EXPECT_TRUE(jobDoneAtCompletion);
    EXPECT_THROW(service.run(task), std::logic_error);
}

TEST(AsyncServiceTest, DestructionWaitsForTheJobAndDropsItsCompletion)
{
    std::atomic<bool> jobFinished{false};
    std::atomic<bool> sawCancel{false};
    int completions = 0;
    {
        AsyncService service;
        std::atomic<bool> started{false};
        auto task = service.post([&](AsyncService::Reporter* reporter) {
            started = true;
            // Waits until the owner is going away, as a long job would.
            while (!reporter->IsCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = true;
            // Keeps the job busy after it saw the cancel. A destructor that only signalled and did
            // not wait would leave jobFinished false.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            jobFinished = true;
        });
        task->completion = [&] { ++completions; };
        service.run(task);
        // The job must be running before the service goes out of scope, or there would be nothing
        // to wait for. It also puts the job's only write to started before that flag is destroyed.
        while (!started)
            std::this_thread::yield();
    }
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(jobFinished);
    // Gives a wrongly surviving completion its chance to run, so that a count of 0 means
    // something.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(0, completions);

    // A job that had finished, whose completion is still queued, is dropped as well.
    {
        AsyncService service;
        std::atomic<bool> done{false};
        auto task = service.post([&](AsyncService::Reporter*) { done = true; });
        task->completion = [&] { ++completions; };
        service.run(task);
        while (!done)
            std::this_thread::yield();
        // The flag is set inside the job, so the worker needs a moment more to queue the
        // completion. No events are processed here, so it stays queued until the service is
        // destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(0, completions);
}

TEST(AsyncServiceTest, RefusesATaskOfAnotherService)
{
    AsyncService first;
    AsyncService second;
    auto task = first.post([](AsyncService::Reporter*) {});
    EXPECT_THROW(second.run(task), std::logic_error);
}
