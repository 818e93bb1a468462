/*
 * Runs the read-ahead stream against a scripted source whose Read blocks until the test supplies a
 * packet, a failure or the end. The stream reads that source on a thread of its own, started by
 * the first Read, so tests wait for the source's counters or for a log line before they judge what
 * happened in the background. The source must be ended before the stream is destroyed, since the
 * destruction waits for a read in progress.
 */
#include "Capture/CachingRawStream.h"

#include "Fakes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::CachingRawStream;

// An encoder stand-in: hands out scripted packets, blocks when none is scripted until the test
// scripts more or ends it; Terminate ends it.
class PacketSource : public Korvel::RefCounted<Korvel::Proc::IStreamRaw>
{
public:
    void Script(std::int64_t stamp, std::int64_t duration = 33333)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back({new Fakes::Packet(stamp, duration), false});
        m_changed.notify_all();
    }
    // A failure queues behind the packets scripted before it and is used up by one Read.
    void ScriptFailure()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back({nullptr, true});
        m_changed.notify_all();
    }
    // Steps already scripted are still handed out: after three packets and End, the fourth Read
    // gives null.
    void End()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    boost::intrusive_ptr<Korvel::Proc::IDataPacket> Read() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Counted before the wait, so a read that is still blocked is included.
        ++reads;
        // Checking the queue and the end flag in the predicate catches a step scripted before the
        // wait began.
        m_changed.wait(lock, [this] { return !m_steps.empty() || m_ended; });
        if (m_steps.empty())
            return nullptr;
        Step step = m_steps.front();
        m_steps.pop_front();
        if (step.fail)
            throw std::runtime_error("encoder failed");
        return step.packet;
    }
    // End locks the mutex itself, so it must not be held here; the counter is atomic for that
    // reason.
    void Terminate() override
    {
        ++terminations;
        End();
    }
    void ReleaseInternalData() override { ++releases; }

    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    // A recognisable value, so a test can tell the source's position from one the stream worked
    // out itself.
    std::int64_t GetPosition() override { return 777; }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return nullptr; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    // Stays false even after the end, so a true from the stream has to be the stream's own
    // finding.
    bool IsTerminated() const override { return false; }
    Korvel::MediaType GetMediaType() const override { return Korvel::MEDIA_TYPE_VIDEO; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodec() const override { return nullptr; }

    std::atomic<int> reads{0};
    std::atomic<int> terminations{0};
    std::atomic<int> releases{0};

private:
    struct Step
    {
        boost::intrusive_ptr<Korvel::Proc::IDataPacket> packet;
        bool fail;
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Step> m_steps;
    bool m_ended = false;
};

class CachingRawStreamTest : public testing::Test
{
protected:
    // The wrapper's destruction waits for a source read in progress: end the source first.
    void TearDown() override { source->End(); }

    boost::intrusive_ptr<PacketSource> source = new PacketSource;
    boost::intrusive_ptr<CachingRawStream> stream;
};

TEST_F(CachingRawStreamTest, NullSourceIsRejected)
{
    try
    {
        CachingRawStream stream(nullptr, 60);
        FAIL();
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_EQ(0, std::string(e.what()).rfind("sourceStream is NULL.", 0));
    }
}

TEST_F(CachingRawStreamTest, HandsOutEveryPacketThenTheEndWithoutRestarting)
{
    for (int i = 0; i < 3; ++i)
        source->Script(i);
    source->End();
    stream = new CachingRawStream(source, 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, stream->Read()->GetTimeStamp());
    EXPECT_FALSE(stream->Read());
    EXPECT_TRUE(stream->IsTerminated());
    // Once the end was seen, another Read must answer null without going back to the source.
    const int reads = source->reads;
    EXPECT_FALSE(stream->Read());
    EXPECT_EQ(reads, source->reads.load());
}

// The read-ahead of encoded video never sheds packets: with the bound 60 it holds 61, and the next
// packet waits instead of dropping the oldest; a wait that outlasts the limit is a stall,
// reported to the consumer.
TEST_F(CachingRawStreamTest, FullQueueWaitsAndReportsAStallInsteadOfDropping)
{
    // Of the 63 packets, 0 is handed out, 1 to 61 fill the queue and 62 finds no room within 50
    // ms.
    LogCapture log;
    for (int i = 0; i < 63; ++i)
        source->Script(i);
    stream = new CachingRawStream(source, 60, 50ms);

    EXPECT_EQ(0, stream->Read()->GetTimeStamp()); // starts the thread
    // 61 more are queued after the first was taken; the next one times out.
    ASSERT_TRUE(Fakes::WaitUntil([&log] { return log.Count("stalled", google::GLOG_ERROR) == 1; }));
    EXPECT_EQ(0, log.Count("Drop frame "));
    EXPECT_TRUE(Fakes::WaitUntil([this] { return source->terminations.load() >= 1; }));
    // The stall comes before the packets still queued: they are not handed out first.
    EXPECT_THROW(stream->Read(), CachingRawStream::ReadAheadStallException);
}

TEST_F(CachingRawStreamTest, ConsumerKeepingUpNeverStalls)
{
    // Twenty packets do not fit into a bound of 2, so the thread depends on the reader to make
    // room.
    LogCapture log;
    for (int i = 0; i < 20; ++i)
        source->Script(i);
    source->End();
    stream = new CachingRawStream(source, 2, 5s);
    int count = 0;
    while (const auto packet = stream->Read())
        EXPECT_EQ(count++, packet->GetTimeStamp());
    EXPECT_EQ(20, count);
    EXPECT_EQ(0, log.Count("Drop frame "));
}

TEST_F(CachingRawStreamTest, SourceFailureIsLoggedAndRethrownWithTheNextPacket)
{
    LogCapture log;
    source->Script(0);
    source->Script(1);
    source->ScriptFailure();
    stream = new CachingRawStream(source, 60);

    // The first read starts the thread; whether the failure is already stored decides whether
    // this first packet comes out. Once it is logged, the next read rethrows.
    try
    {
        stream->Read();
    }
    catch (const std::runtime_error&)
    {
    }
    ASSERT_TRUE(Fakes::WaitUntil([&log] { return log.Count("Background reading thread: ", google::GLOG_ERROR) == 1; }));
    EXPECT_THROW(stream->Read(), std::runtime_error);
}

TEST_F(CachingRawStreamTest, FailureBeforeAnyPacketIsNotTakenForTheEnd)
{
    // The failure is scripted once but expected twice: the stream has to remember it, because
    // asking the source again would block.
    source->ScriptFailure();
    stream = new CachingRawStream(source, 60);
    EXPECT_THROW(stream->Read(), std::runtime_error);
    EXPECT_THROW(stream->Read(), std::runtime_error);
}

TEST_F(CachingRawStreamTest, PositionFollowsTheLastPacketHandedOut)
{
    source->Script(1000000, 33333);
    stream = new CachingRawStream(source, 60);
    // Before the first packet the source's position is passed on; afterwards it is stamp plus
    // duration, 1000000 + 33333 = 1033333.
    EXPECT_EQ(777, stream->GetPosition());
    stream->Read();
    EXPECT_EQ(1033333, stream->GetPosition());
    source->End();
}

TEST_F(CachingRawStreamTest, ReleaseInternalDataWakesAWaitingRead)
{
    stream = new CachingRawStream(source, 60);
    auto reader = std::async(std::launch::async, [this] { return stream->Read(); });
    // Nothing is scripted, so the read cannot have returned yet.
    EXPECT_EQ(std::future_status::timeout, reader.wait_for(10ms));
    stream->ReleaseInternalData();
    EXPECT_FALSE(reader.get());
    EXPECT_EQ(1, source->releases.load());
    source->End();
}

TEST_F(CachingRawStreamTest, DestroyingWhileTheThreadWaitsForRoomDoesNotWaitOutTheLimit)
{
    for (int i = 0; i < 5; ++i)
        source->Script(i);
    // A bound of 1 holds two packets: 0 is handed out, 1 and 2 are queued, and the fourth read
    // brings packet 3, which waits for room. The limit of an hour makes sure that a destruction
    // within 5 s did not come from the limit running out.
    stream = new CachingRawStream(source, 1, 1h);
    stream->Read();
    ASSERT_TRUE(Fakes::WaitUntil([this] { return source->reads.load() >= 4; }));
    source->End();
    auto destroyed = std::async(std::launch::async, [this] { stream.reset(); });
    EXPECT_EQ(std::future_status::ready, destroyed.wait_for(5s));
}
}
