/*
 * Feeds packets with missing or inconsistent time stamps to the muxer's queue and checks the
 * stamps that come out. The table cases push a whole list, drain the queue and compare what was
 * ready and what still waits; the single tests cover the leaving order, the flush and the log
 * text. While no decoding time stamp is known, packets without one wait until a known one arrives,
 * ten are waiting or the queue is flushed. After that, missing stamps count on from the last known
 * one.
 */
#include "MuxerTestSupport.h"

#include <Korvel/Proc/MuxerFFStreamPacketQueue.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::MuxerFF;
using Korvel::Proc::NO_TIME_STAMP;

// The lowest 64-bit value, as the log test below spells it out, so it is less than every real time
// stamp.
constexpr std::int64_t UNSET = NO_TIME_STAMP;
using Stamps = std::pair<std::int64_t, std::int64_t>; // (pts, dts)

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores; pending counts the packets still waiting after Pop has
// given out all it can.
struct QueueCase
{
    const char* name;
    std::vector<Stamps> pushed;
    std::vector<Stamps> ready; // in Pop order
    std::size_t pending;
};

std::vector<Stamps> Repeat(std::size_t count, Stamps stamps)
{
    return std::vector<Stamps>(count, stamps);
}

// Packets with presentation time stamps 0, 10, 20, ... and no decoding time stamp.
std::vector<Stamps> PtsOnly(std::size_t count)
{
    std::vector<Stamps> stamps;
    for (std::size_t i = 0; i < count; ++i)
        stamps.emplace_back(static_cast<std::int64_t>(i) * 10, UNSET);
    return stamps;
}

std::vector<Stamps> Join(std::vector<Stamps> first, const std::vector<Stamps>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What is expected of packets that waited with a pts only: the dts takes the pts, so (10, UNSET)
// becomes (10, 10).
std::vector<Stamps> AsReady(std::vector<Stamps> stamps)
{
    for (auto& [pts, dts] : stamps)
        dts = pts;
    return stamps;
}

class StreamPacketQueueCases : public testing::TestWithParam<QueueCase>
{
};

TEST_P(StreamPacketQueueCases, GivesEveryPacketUsableTimeStamps)
{
    const QueueCase& test = GetParam();
    MuxerFF::StreamPacketQueue queue;
    for (const auto& [pts, dts] : test.pushed)
        queue.Push(Packet(pts, dts));

    std::vector<Stamps> ready;
    // Pop answers null when no packet is ready, which ends the loop even if some are still
    // pending.
    while (const auto packet = queue.Pop())
        ready.emplace_back(packet->GetPts(), packet->GetDts());
    EXPECT_EQ(ready, test.ready);
    EXPECT_EQ(queue.GetPendingCount(), test.pending);
    // Also holds in the case that leaves nine packets pending: IsEmpty speaks of ready packets
    // only.
    EXPECT_TRUE(queue.IsEmpty());
}

// With three packets waiting and 50 as the first known dts, the stamps count back to 50 - 3 = 47,
// then 48 and 49. Ten packets with pts 0 to 90 are released with dts = pts, so an eleventh without
// stamps gets 90 + 1 = 91. If none of the ten has a stamp there is nothing to count from: they
// leave unset, and the eleventh waits in a new group.
INSTANTIATE_TEST_SUITE_P(
    Queue, StreamPacketQueueCases,
    testing::Values(
        QueueCase{"BothStampsPassUnchanged", {{0, 0}, {40, 20}, {30, 30}}, {{0, 0}, {40, 20}, {30, 30}}, 0},
        QueueCase{"PtsBelowDtsIsRaised", {{10, 12}}, {{12, 12}}, 0},
        QueueCase{"MissingPtsTakesDts", {{UNSET, 7}}, {{7, 7}}, 0},
        QueueCase{"OneWaitingPacketGetsDtsBeforeTheFirstKnown", {{UNSET, UNSET}, {100, 100}}, {{99, 99}, {100, 100}}, 0},
        QueueCase{"ThreeWaitingPacketsCountBackFromTheFirstKnown",
                  {{UNSET, UNSET}, {UNSET, UNSET}, {UNSET, UNSET}, {50, 50}},
                  {{47, 47}, {48, 48}, {49, 49}, {50, 50}},
                  0},
        QueueCase{"TenWaitingPacketsTakeTheirPts", PtsOnly(10), AsReady(PtsOnly(10)), 0},
        QueueCase{"NineWaitingPacketsStayPending", PtsOnly(9), {}, 9},
        QueueCase{"AfterAKnownDtsMissingOnesCountOn",
                  {{200, 200}, {UNSET, UNSET}, {UNSET, UNSET}},
                  {{200, 200}, {201, 201}, {202, 202}},
                  0},
        QueueCase{"EleventhAfterTheGroupFollowsTheTenth", Join(PtsOnly(10), {{UNSET, UNSET}}),
                  Join(AsReady(PtsOnly(10)), {{91, 91}}), 0},
        QueueCase{"TenWithoutAnyStampStayUnsetAndStartANewGroup", Repeat(11, {UNSET, UNSET}),
                  Repeat(10, {UNSET, UNSET}), 1},
        QueueCase{"EmptyQueue", {}, {}, 0}),
    [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(StreamPacketQueue, ReadyPacketsLeaveOneByOneOldestFirst)
{
    MuxerFF::StreamPacketQueue queue;
    queue.Push(Packet(UNSET, UNSET));
    EXPECT_TRUE(queue.IsEmpty());
    queue.Push(Packet(100, 100));
    // The known dts of 100 has released the waiting packet too. This must stop the test on
    // failure, because the next lines use Pop's result without a null check.
    ASSERT_FALSE(queue.IsEmpty());
    EXPECT_EQ(queue.Pop()->GetDts(), 99);
    EXPECT_EQ(queue.Pop()->GetDts(), 100);
    EXPECT_EQ(queue.Pop(), nullptr);
}

// The end of a stream must not lose the packets that still wait for a decoding time stamp.
TEST(StreamPacketQueue, FlushMakesWaitingPacketsReadyInArrivalOrder)
{
    MuxerFF::StreamPacketQueue queue;
    for (const auto& [pts, dts] : PtsOnly(3))
        queue.Push(Packet(pts, dts));
    ASSERT_EQ(queue.GetPendingCount(), 3u);

    queue.Flush();
    std::vector<Stamps> ready;
    while (const auto packet = queue.Pop())
        ready.emplace_back(packet->GetPts(), packet->GetDts());
    EXPECT_EQ(ready, AsReady(PtsOnly(3)));
    EXPECT_EQ(queue.GetPendingCount(), 0u);

    // As after a group of ten, the last of them gives the next decoding time stamp.
    queue.Push(Packet(UNSET, UNSET));
    ASSERT_FALSE(queue.IsEmpty());
    // The flushed packets ended with dts 20, so the next one without stamps gets 21 and does not
    // wait.
    EXPECT_EQ(queue.Pop()->GetDts(), 21);
}

TEST(StreamPacketQueue, LogsEveryChangedTimeStamp)
{
    LogCapture log(20);
    MuxerFF::StreamPacketQueue queue;
    auto packet = Packet(UNSET, UNSET);
    // The messages name the stream, so the packet needs an index that can be recognised in them.
    packet->SetStreamIndex(3);
    queue.Push(packet);
    queue.Push(Packet(100, 100));
    // The pts is reported twice: first as replaced by a value that is itself still unset, then as
    // 99, once the packet with 100 has fixed the dts.
    EXPECT_TRUE(log.Contains("Changing pts from -9223372036854775808 to -9223372036854775808 for stream 3"));
    EXPECT_TRUE(log.Contains("Changing dts from -9223372036854775808 to 99 for stream 3"));
    EXPECT_TRUE(log.Contains("Changing pts from -9223372036854775808 to 99 for stream 3"));
}
}
