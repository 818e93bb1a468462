// The reader's queue never blocks the sound server: beyond its cap the oldest packet goes, and
// the overflow is logged as an error once.

#include "PacketQueue.h"

#include <Korvel/Proc/DataAudioFF.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace Korvel;
using AudIO::Details::PacketQueue;

namespace
{
// Collects error messages from glog for as long as it exists. glog calls send on whichever thread
// logs, hence the mutex, and Lines returns a copy so that the caller reads without holding it.
class ErrorLines : public google::LogSink
{
public:
    ErrorLines() { google::AddLogSink(this); }
    ~ErrorLines() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        if (severity == google::GLOG_ERROR)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // glog passes the message with its length and does not promise a terminating zero.
            m_lines.emplace_back(message, length);
        }
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A packet of 480 frames, 10 ms at 48000 Hz; the tests use the stamp only to tell packets apart.
PacketQueue::Packet PacketAt(std::int64_t stamp)
{
    auto packet = Proc::DataAudioFF::Create(Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_MONO), 480);
    packet->SetTimeStamp(stamp);
    return packet;
}
} // namespace

TEST(PacketQueueTest, SoftCapDropsOldestAndLogsOncePerOverflow)
{
    ErrorLines errors;
    PacketQueue queue(3);
    // Stamps 0 to 5 go into a queue of three: 0, 1 and 2 are dropped, 3 to 5 stay, and the three
    // drops make one log line.
    for (int i = 0; i < 6; ++i)
        queue.Push(PacketAt(i));
    EXPECT_EQ(queue.Size(), 3u);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("dropping the oldest packets"), std::string::npos);

    PacketQueue::Packet packet;
    // A deadline of now takes what is queued without waiting.
    ASSERT_EQ(queue.PopUntil(packet, std::chrono::steady_clock::now()), PacketQueue::PopResult::Popped);
    EXPECT_EQ(packet->GetTimeStamp(), 3);
    queue.PopUntil(packet, std::chrono::steady_clock::now());
    queue.PopUntil(packet, std::chrono::steady_clock::now());
    // Drained below half: a new overflow is reported again.
    for (int i = 0; i < 5; ++i)
        queue.Push(PacketAt(10 + i));
    EXPECT_EQ(errors.Lines().size(), 2u);
}

TEST(PacketQueueTest, ReleaseDeliversQueuedPacketsFirst)
{
    PacketQueue queue(10);
    queue.Push(PacketAt(1));
    queue.Release();
    queue.Push(PacketAt(2)); // lost
    PacketQueue::Packet packet;
    // The long deadline separates the outcomes: a released queue has to answer Released instead of
    // waiting for more.
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ASSERT_EQ(queue.PopUntil(packet, later), PacketQueue::PopResult::Popped);
    EXPECT_EQ(packet->GetTimeStamp(), 1);
    EXPECT_EQ(queue.PopUntil(packet, later), PacketQueue::PopResult::Released);
    queue.Reset();
    // TimedOut shows two things: Reset made the queue wait again, and packet 2 was not kept.
    EXPECT_EQ(queue.PopUntil(packet, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)),
              PacketQueue::PopResult::TimedOut);
}
