/*
 * Tests the stream processor with scripted streams and a muxer that only records what it gets. The
 * processor reads packets from the streams on its own threads, writes them to the muxer in the
 * order of their decoding times, closes it and reports one closing event. Each test sets up a
 * Fixture before Start, because most of the script settings are not guarded by a lock. Afterwards
 * it compares the written packets with the number produced and looks at the outcome of the events.
 */
#include <Korvel/Proc/StreamProcessor.h>

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

using namespace Korvel;
using namespace Korvel::Proc;
using namespace std::chrono_literals;

namespace
{
class FakePacket final : public RefCounted<IDataPacket>
{
public:
    // Both times start out equal, as in a stream without reordered frames.
    explicit FakePacket(std::int64_t stamp) : m_pts(stamp), m_dts(stamp) {}

    std::int64_t GetTimeStamp() const override { return m_pts; }
    void SetTimeStamp(std::int64_t t) override { m_pts = t; }
    std::int64_t GetDuration() const override { return 0; }
    void SetDuration(std::int64_t) override {}
    void CutHead(std::int64_t) override {}
    void CutMiddle(std::int64_t, std::int64_t) override {}
    void CutTail(std::int64_t) override {}
    // There is no real packet behind this one; the fake muxer reads just the stream index and the
    // decoding time.
    AVPacket* GetAVPacket() override { return nullptr; }
    const AVPacket* GetAVPacket() const override { return nullptr; }
    std::int64_t GetPts() const override { return m_pts; }
    void SetPts(std::int64_t pts) override { m_pts = pts; }
    std::int64_t GetDts() const override { return m_dts; }
    void SetDts(std::int64_t dts) override { m_dts = dts; }
    int GetStreamIndex() const override { return m_index; }
    void SetStreamIndex(int index) override { m_index = index; }
    bool IsKeyFrame() const override { return true; }
    const std::uint8_t* GetData() const override { return nullptr; }
    std::size_t GetSize() const override { return 0; }
    boost::intrusive_ptr<const IBlob> AsBlob() const override { return nullptr; }

private:
    std::int64_t m_pts;
    std::int64_t m_dts;
    // Stays -1 until the processor assigns the number of the stream, which FakeMuxer::Write
    // checks.
    int m_index = -1;
};

// A packet stream. Finite scripts end after their packets; a live stream keeps producing one
// packet per `interval` until its source is stopped (it then ends) or it is terminated.
class FakeStream final : public RefCounted<IStreamRaw>
{
public:
    FakeStream(MediaType type, std::int64_t step) : m_type(type), m_step(step) {}

    void SetFinite(int count) { m_remaining = count; }
    // An interval above zero makes the stream live, and the count given to SetFinite is then not
    // looked at.
    void SetLive(std::chrono::milliseconds interval) { m_interval = interval; }
    void SetIgnoreSourceStop() { m_ignoreSourceStop = true; }
    // Counts the packets given before the failure: with 4, the packets 0 to 3 come out and the
    // fifth Read throws.
    void FailAt(int packet) { m_failAt = packet; }

    void StopSource()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Read looks at this plain flag under the same mutex, so it has to be set while the lock
        // is held.
        m_sourceStopped = true;
        m_changed.notify_all();
    }
    int Produced() const { return m_produced; }
    bool WasTerminated() const { return m_terminated; }

    boost::intrusive_ptr<IDataPacket> Read() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Checked before the two kinds of script, so a failure can be planned for live and finite
        // streams alike.
        if (m_failAt >= 0 && m_produced == m_failAt)
            throw ProcException("stream broke");
        if (m_interval.count() > 0)
        {
            // The wait gives up the lock, so StopSource and Terminate can get in. Its condition
            // looks at termination alone: Terminate ends the wait at once, while a stopped source
            // is noticed when the interval is over.
            m_changed.wait_for(lock, m_interval, [this] { return m_terminated.load(); });
            if (m_terminated || (m_sourceStopped && !m_ignoreSourceStop))
                return nullptr;
        }
        else if (m_remaining-- <= 0 || m_terminated)
        {
            // The count drops with each Read: SetFinite(3) gives packets at 3, 2 and 1, and null
            // at 0. A stream with no script at all ends at the first Read.
            return nullptr;
        }
        // The old count sets the time and is then raised, so the third packet of a stream with
        // step 33333 has the time 66666.
        return new FakePacket(m_step * m_produced++);
    }
    boost::intrusive_ptr<IData> ReadStream() override { return Read(); }
    MediaType GetMediaType() const override { return m_type; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override
    {
        if (m_type == MEDIA_TYPE_VIDEO)
            return Conf::IFormatCodecVideo::Create();
        return Conf::IFormatCodecAudio::Create();
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Core::Property GetStatistic() const override { return {}; }
    void Terminate() override
    {
        // Setting the flag under the lock keeps it from falling between the check of the condition
        // in Read and the start of the wait, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_terminated = true;
        m_changed.notify_all();
    }
    bool IsTerminated() const override { return m_terminated; }
    void ReleaseInternalData() override {}

private:
    MediaType m_type;
    std::int64_t m_step;
    int m_remaining = 0;
    std::chrono::milliseconds m_interval{0};
    bool m_ignoreSourceStop = false;
    int m_failAt = -1;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_sourceStopped = false;
    // Atomic because WasTerminated and IsTerminated read it without the lock.
    std::atomic<bool> m_terminated{false};
    std::atomic<int> m_produced{0};
};

class FakeMuxer final : public RefCounted<IMuxer>
{
public:
    struct WrittenPacket
    {
        Index index;
        std::int64_t dts;
    };

    bool failHeader = false;
    // The number of packets written before the failure: 2 lets two through and throws at the
    // third. A negative value never matches a count.
    int failAtWrite = -1;

    Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec>) override
    {
        // Streams have to be added before the header is written.
        EXPECT_FALSE(m_header);
        // Numbers the streams from 0 in the order they are added, which the tests rely on in
        // CountOf.
        return m_streams++;
    }
    void WriteHeader(int pass) override
    {
        if (failHeader)
            throw MuxerException("header failed");
        m_header = pass == 1;
    }
    void Write(Index index, boost::intrusive_ptr<IData> data) override
    {
        // Together with the next check this fixes the allowed time for writing: after the header
        // and before Close.
        EXPECT_TRUE(m_header);
        EXPECT_EQ(m_closeCount, 0);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (static_cast<int>(m_writes.size()) == failAtWrite)
            throw MuxerException("write failed");
        auto* packet = dynamic_cast<IDataPacket*>(data.get());
        ASSERT_NE(packet, nullptr);
        // The processor must have put the stream number in the packet as well as passing it as an
        // argument.
        EXPECT_EQ(packet->GetStreamIndex(), static_cast<int>(index));
        m_writes.push_back({index, packet->GetDts()});
    }
    void Close() override { ++m_closeCount; }
    boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Core::Property GetStatistic() const override { return {}; }
    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return "fake"; }

    std::vector<WrittenPacket> Writes() const
    {
        // Returns a copy made under the lock, so a test can go through it while the processor may
        // still be writing.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    int CloseCount() const { return m_closeCount; }
    std::size_t CountOf(Index index) const
    {
        std::size_t count = 0;
        // Writes() takes the lock itself; holding it here as well would lock the same mutex twice.
        for (const WrittenPacket& write : Writes())
            count += write.index == index;
        return count;
    }

private:
    mutable std::mutex m_mutex;
    Index m_streams = 0;
    bool m_header = false;
    // Counts the calls instead of setting a flag, so that closing twice is noticed too.
    std::atomic<int> m_closeCount{0};
    std::vector<WrittenPacket> m_writes;
};

class RecordingEvents final : public IProcessingEvents
{
public:
    void OnStarted() override { started = true; }
    void OnProgress(std::int64_t, std::int64_t) override {}
    void OnPaused() override {}
    void OnResumed() override {}
    // The promise takes a single value, so a second closing event, of either kind, throws
    // std::future_error.
    void OnFinished() override { m_done.set_value(""); }
    void OnException(std::exception_ptr error) override
    {
        try
        {
            // An exception_ptr does not show its content; throwing it again is the way to reach
            // the text.
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            m_done.set_value(std::string("exception: ") + e.what());
        }
    }
    // "" for OnFinished, "exception: <text>" for OnException; "timeout" when neither came.
    std::string Outcome(std::chrono::milliseconds limit = 5s)
    {
        // A future can be taken from a promise once, so each Fixture allows one call of Outcome.
        // With a limit of 0 ms it checks that the event had come before the call.
        auto future = m_done.get_future();
        return future.wait_for(limit) == std::future_status::ready ? future.get() : "timeout";
    }

    std::atomic<bool> started{false};

private:
    std::promise<std::string> m_done;
};

// Holds the parts of one test and keeps the events alive for the processor, which gets a plain
// pointer to them. A test creates the processor after its Fixture, so the processor goes first.
struct Fixture
{
    boost::intrusive_ptr<FakeStream> video{new FakeStream(MEDIA_TYPE_VIDEO, 33333)};
    boost::intrusive_ptr<FakeStream> audio{new FakeStream(MEDIA_TYPE_AUDIO, 21333)};
    boost::intrusive_ptr<FakeMuxer> muxer{new FakeMuxer};
    RecordingEvents events;

    boost::intrusive_ptr<IStreamProcessor> Create(const StreamProcessorOptions& options = {})
    {
        // The order makes the video stream 0 and the audio stream 1 in the muxer.
        auto processor = CreateStreamProcessor({video, audio}, muxer, options);
        processor->SetProcessingEvents(&events);
        return processor;
    }
};
}

TEST(StreamProcessorTest, WritesEveryPacketInDecodingOrderThenClosesAndFinishes)
{
    Fixture f;
    // 30 video and 47 audio packets both cover a little under one second, so the two streams have
    // to be mixed through to the end.
    f.video->SetFinite(30);
    f.audio->SetFinite(47);
    auto processor = f.Create();
    processor->Start();
    EXPECT_EQ(f.events.Outcome(), "");
    // The processing is already over here; Stop must not close the muxer a second time.
    processor->Stop();
    EXPECT_TRUE(f.events.started);
    EXPECT_FALSE(processor->IsRunning());
    EXPECT_EQ(f.muxer->CloseCount(), 1);
    EXPECT_EQ(f.muxer->CountOf(0), 30u);
    EXPECT_EQ(f.muxer->CountOf(1), 47u);
    const auto writes = f.muxer->Writes();
    // Equal times are allowed, since both streams start at 0. The correct order begins 0, 0,
    // 21333, 33333, 42666.
    for (std::size_t i = 1; i < writes.size(); ++i)
        EXPECT_LE(writes[i - 1].dts, writes[i].dts) << "write " << i;
}

TEST(StreamProcessorTest, StopDrainsLiveStreamsAfterTheirSourcesStopped)
{
    Fixture f;
    f.video->SetLive(5ms);
    f.audio->SetLive(3ms);
    auto processor = f.Create();
    processor->Start();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(processor->IsRunning());
    // The sources end before Stop, which then has to wait just for the packets still on their way.
    f.video->StopSource();
    f.audio->StopSource();
    const auto before = std::chrono::steady_clock::now();
    processor->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // No waiting time is given, so the closing event must have been sent by the time Stop
    // returned.
    EXPECT_EQ(f.events.Outcome(0ms), "");
    EXPECT_FALSE(f.video->WasTerminated()) << "a drain needs no Terminate";
    // What was produced and what was written must agree exactly; one packet lost in the drain
    // fails the test.
    EXPECT_EQ(f.muxer->CountOf(0), static_cast<std::size_t>(f.video->Produced()));
    EXPECT_EQ(f.muxer->CountOf(1), static_cast<std::size_t>(f.audio->Produced()));
    // 100 ms at 5 ms a packet would give about 20. The low bound leaves room for a slow machine
    // and still proves that the stream was running.
    EXPECT_GT(f.video->Produced(), 5);
    EXPECT_EQ(f.muxer->CloseCount(), 1);
}

TEST(StreamProcessorTest, StopTerminatesStreamsThatDoNotEndWithinTheTimeLimit)
{
    Fixture f;
    f.video->SetLive(5ms);
    // The video never ends by itself, so Stop can finish only through the time limit. The audio
    // ends after three packets and does not hold it up.
    f.video->SetIgnoreSourceStop();
    f.audio->SetFinite(3);
    StreamProcessorOptions options;
    options.drainTimeLimit = 200ms;
    auto processor = f.Create(options);
    processor->Start();
    std::this_thread::sleep_for(50ms);
    const auto before = std::chrono::steady_clock::now();
    processor->Stop();
    const auto took = std::chrono::steady_clock::now() - before;
    // The 10 ms below the limit allow for imprecise timers. The check shows that Stop gave the
    // stream its time before ending it.
    EXPECT_GE(took, 190ms);
    EXPECT_LT(took, 2s);
    EXPECT_TRUE(f.video->WasTerminated());
    // Stop itself returns normally; the loss is reported through the event, and the text names the
    // limit that was set.
    EXPECT_EQ(f.events.Outcome(0ms),
              "exception: The streams did not end within 200 ms after Stop; the end of the output is lost")
        << "what the streams still held is lost: the output is not whole";
    EXPECT_EQ(f.muxer->CountOf(0), static_cast<std::size_t>(f.video->Produced()))
        << "packets read before Terminate are still written";
    EXPECT_EQ(f.muxer->CloseCount(), 1);
}

TEST(StreamProcessorTest, FailuresGoToOnExceptionAfterTheMuxerWasClosed)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // get the Fixture as an argument.
        void (*arrange)(Fixture&);
        std::string outcome;
    };
    const Case cases[] = {
        {"stream", [](Fixture& f) { f.video->FailAt(4); }, "exception: stream broke"},
        {"header", [](Fixture& f) { f.muxer->failHeader = true; }, "exception: header failed"},
        {"write", [](Fixture& f) { f.muxer->failAtWrite = 2; }, "exception: write failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Live streams would go on for ever, so the processor has to end them itself after the
        // failure.
        f.video->SetLive(2ms);
        f.audio->SetLive(2ms);
        c.arrange(f);
        auto processor = f.Create();
        processor->Start();
        // Asked before Stop is called: a failure must be reported by itself, within the 5 seconds
        // that Outcome waits.
        EXPECT_EQ(f.events.Outcome(), c.outcome);
        processor->Stop();
        // One Close is expected in each case, even when the header failed, and Stop must not add
        // another.
        EXPECT_EQ(f.muxer->CloseCount(), 1);
        EXPECT_FALSE(processor->IsRunning());
    }
}

TEST(StreamProcessorTest, StopWithoutStartAndTwiceIsHarmless)
{
    Fixture f;
    f.video->SetFinite(2);
    f.audio->SetFinite(2);
    auto processor = f.Create();
    // A Stop before the start must have no effect on the Start that follows.
    processor->Stop();
    processor->Start();
    // Comes right after Start, and the short streams must still be drained so that the outcome is
    // a normal finish.
    processor->Stop();
    processor->Stop();
    EXPECT_EQ(f.events.Outcome(0ms), "");
    EXPECT_EQ(f.muxer->CloseCount(), 1);
    // A missing muxer and a null entry among the streams are refused at creation, before a thread
    // could run into them.
    EXPECT_THROW(CreateStreamProcessor({f.video}, nullptr), ProcException);
    EXPECT_THROW(CreateStreamProcessor({f.video, nullptr}, f.muxer), ProcException);
}
