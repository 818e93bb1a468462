/*
 * Tests ThreadSafeQueue from both ends: which items a bounded Push drops, how PushWithin waits
 * instead of dropping, and how Release and ResetState close and reopen the queue. Many tests give
 * frames their push number as time stamp, so a list of stamps shows what was kept and in which
 * order. Where a call has to block, it runs through std::async while the test thread plays the
 * other side.
 */
#include "Capture/ThreadSafeQueue.h"

#include "Fakes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using FramePtr = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;
using Queue = Korvel::Util::ThreadSafeQueue<FramePtr>;

// Empties the queue and returns the stamps in delivery order. The release comes first because
// WaitAndPop then hands out what is left and throws once nothing remains, instead of waiting
// forever. The queue stays released afterwards.
std::vector<std::int64_t> Drain(Queue& queue)
{
    queue.Release();
    std::vector<std::int64_t> stamps;
    FramePtr frame;
    try
    {
        for (;;)
        {
            queue.WaitAndPop(frame);
            stamps.push_back(frame->GetTimeStamp());
        }
    }
    catch (const Korvel::Util::QueueReleasedException&)
    {
    }
    return stamps;
}

struct SpreadCase
{
    int maximum;
    int pushes;
    // Time stamps (= push numbers) left after the pushes.
    std::vector<std::int64_t> kept;
};

class ThreadSafeQueueSpreadTest : public testing::TestWithParam<SpreadCase>
{
};

TEST_P(ThreadSafeQueueSpreadTest, TrimsBeforeEachPushAndDropsTheOldestFirst)
{
    Queue queue(GetParam().maximum);
    for (int i = 0; i < GetParam().pushes; ++i)
        queue.Push(Fakes::MakeFrame(i));
    EXPECT_EQ(GetParam().kept, Drain(queue));
}

// Push trims down to the maximum and only then adds, so a queue may hold maximum + 1 items. With a
// maximum of 3, the fifth push finds four items, drops 0 and leaves 1 to 4. With a maximum of 0,
// each push clears the queue before adding its own frame.
INSTANTIATE_TEST_SUITE_P(Bounds, ThreadSafeQueueSpreadTest,
                         testing::Values(SpreadCase{3, 4, {0, 1, 2, 3}},    // maximum + 1 right after a push
                                         SpreadCase{3, 5, {1, 2, 3, 4}},    // one surplus: the oldest goes
                                         SpreadCase{0, 3, {2}},             // bound 0 keeps one frame
                                         SpreadCase{5, 5, {0, 1, 2, 3, 4}}));

struct DropCase
{
    std::uint64_t count;
    std::uint64_t maximum;
    std::vector<std::uint64_t> dropped;
};

class ThreadSafeQueueDropPositionsTest : public testing::TestWithParam<DropCase>
{
};

TEST_P(ThreadSafeQueueDropPositionsTest, DropsTheSurplusSpreadEvenlyFromTheOldest)
{
    EXPECT_EQ(GetParam().dropped, Queue::DropPositions(GetParam().count, GetParam().maximum));
}

// The positions fit i * count / surplus, rounded down, with surplus = count - maximum. For 7 and 2
// the surplus is 5, and 0, 1.4, 2.8, 4.2 and 5.6 give 0, 1, 2, 4 and 5. Without a surplus the list
// is empty.
INSTANTIATE_TEST_SUITE_P(Surplus, ThreadSafeQueueDropPositionsTest,
                         testing::Values(DropCase{6, 3, {0, 2, 4}}, DropCase{4, 3, {0}}, DropCase{5, 3, {0, 2}},
                                         DropCase{7, 2, {0, 1, 2, 4, 5}}, DropCase{3, 0, {0, 1, 2}},
                                         DropCase{3, 3, {}}, DropCase{0, 0, {}}));

TEST(ThreadSafeQueueTest, LogsOneLinePerDroppedFrame)
{
    LogCapture log;
    Queue queue(3);
    for (int i = 0; i < 5; ++i)
        queue.Push(Fakes::MakeFrame(i * 1000, 40));
    EXPECT_EQ(1, log.Count("Drop frame "));
    EXPECT_EQ(1, log.Count("timestamp=0\tduration=40"));
}

TEST(ThreadSafeQueueTest, PopOfAFullQueueDeliversTheOldestAndDropsNothing)
{
    LogCapture log;
    Queue queue(3);
    for (int i = 0; i < 4; ++i)
        queue.Push(Fakes::MakeFrame(i));
    FramePtr frame;
    queue.WaitAndPop(frame);
    EXPECT_EQ(0, frame->GetTimeStamp());
    // Four items are within maximum + 1, and the pop takes one without trimming: 4 - 1 = 3.
    EXPECT_EQ(3u, queue.Size());
    EXPECT_EQ(0, log.Count("Drop frame "));
}

TEST(ThreadSafeQueueTest, ReleaseWakesAWaitingConsumer)
{
    Queue queue(3);
    auto consumer = std::async(std::launch::async, [&queue] {
        FramePtr frame;
        queue.WaitAndPop(frame);
    });
    // The consumer may or may not have begun to wait by now; either way it must end with the
    // exception.
    queue.Release();
    EXPECT_THROW(consumer.get(), Korvel::Util::QueueReleasedException);
}

TEST(ThreadSafeQueueTest, ItemsQueuedBeforeTheReleaseAreStillDelivered)
{
    Queue queue(3);
    queue.Push(Fakes::MakeFrame(1));
    queue.Push(Fakes::MakeFrame(2));
    queue.Release();
    queue.Push(Fakes::MakeFrame(3)); // lost
    // Drain releases a second time, which must change nothing.
    EXPECT_EQ((std::vector<std::int64_t>{1, 2}), Drain(queue));
}

TEST(ThreadSafeQueueTest, ResetStateAcceptsPushesAndBlocksAgain)
{
    Queue queue(3);
    queue.Push(Fakes::MakeFrame(1));
    queue.Release();
    queue.ResetState();
    EXPECT_FALSE(queue.IsReleased());
    // The reset also discards frame 1, which was still queued, and does not merely clear the
    // released state.
    EXPECT_EQ(0u, queue.Size());

    auto consumer = std::async(std::launch::async, [&queue] {
        FramePtr frame;
        queue.WaitAndPop(frame);
        return frame->GetTimeStamp();
    });
    EXPECT_EQ(std::future_status::timeout, consumer.wait_for(20ms));
    queue.Push(Fakes::MakeFrame(7));
    EXPECT_EQ(7, consumer.get());
}

TEST(ThreadSafeQueueTest, PushWithinNeverDropsAndTimesOutWhenFull)
{
    LogCapture log;
    Queue queue(2);
    // As with Push, three items fit a maximum of 2, so even a limit of 0 ms succeeds.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Queue::PushResult::Queued, queue.PushWithin(Fakes::MakeFrame(i), 0ms));
    // The fourth frame finds no room and is not queued, as the drained list shows.
    EXPECT_EQ(Queue::PushResult::TimedOut, queue.PushWithin(Fakes::MakeFrame(3), 5ms));
    EXPECT_EQ(0, log.Count("Drop frame "));
    EXPECT_EQ((std::vector<std::int64_t>{0, 1, 2}), Drain(queue));
}

TEST(ThreadSafeQueueTest, PushWithinWaitsForAConsumer)
{
    Queue queue(0);
    ASSERT_EQ(Queue::PushResult::Queued, queue.PushWithin(Fakes::MakeFrame(0), 0ms));
    auto producer = std::async(std::launch::async, [&queue] { return queue.PushWithin(Fakes::MakeFrame(1), 10s); });
    EXPECT_EQ(std::future_status::timeout, producer.wait_for(20ms));

    FramePtr frame;
    // Taking frame 0 makes the room that the producer is waiting for.
    queue.WaitAndPop(frame);
    EXPECT_EQ(Queue::PushResult::Queued, producer.get());
    queue.WaitAndPop(frame);
    EXPECT_EQ(1, frame->GetTimeStamp());
}

TEST(ThreadSafeQueueTest, ReleaseWakesAWaitingProducer)
{
    Queue queue(0);
    queue.PushWithin(Fakes::MakeFrame(0), 0ms);
    auto producer = std::async(std::launch::async, [&queue] { return queue.PushWithin(Fakes::MakeFrame(1), 10s); });
    queue.Release();
    // A producer learns of the release from the result, whereas a waiting consumer gets an
    // exception.
    EXPECT_EQ(Queue::PushResult::Released, producer.get());
}
}
