/*
 * Tests a reader that fetches a limited number of frames ahead on another thread, using a fake
 * stream whose frames carry their number as time stamp. Start lets it read ahead, Pause stops that
 * but keeps the frames, and Drop throws them away, which has to come before a seek of the stream.
 * The fake counts its reads, so a test can wait for a full queue without sleeping, and notes
 * overlapping calls, since the stream must be used by one thread at a time.
 */
#include "VideoReadAhead.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/RefCount.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

using namespace Korvel;
using Player::Details::VideoReadAhead;

namespace
{
// Frames stamped 0, 1, 2 ... up to `count`; a seek moves the next stamp. Notes when two threads
// call it at once, and lets a test wait until a number of frames has been read.
class NumberedFrames final : public RefCounted<Proc::IStreamVideo>
{
public:
    // The default of -1 means no failure, as stamps start at 0.
    explicit NumberedFrames(std::int64_t count, std::int64_t failAt = -1) : m_count(count), m_failAt(failAt) {}

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        // Covers the whole call, also the part outside the mutex. The mutex alone would make two
        // callers take turns and hide that they overlapped.
        const Entered entered(*this);
        std::int64_t stamp = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The position does not advance, so reading again at this point would throw again
            // until a seek moves it.
            if (m_next == m_failAt)
                throw std::runtime_error("a broken frame");
            if (m_next >= m_count)
                return nullptr;
            stamp = m_next++;
            // Counted before the frame is built and returned, so a waiting test may go on while
            // the last frame is still on its way to the reader. The end of the stream is not
            // counted.
            ++m_reads;
            m_changed.notify_all();
        }
        auto frame = Proc::DataVideoFF::Create(PIX_FMT_BGR0, Conf::FrameInfo{2, 2, 1, 1});
        frame->SetTimeStamp(stamp);
        return frame;
    }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream>) override
    {
        const Entered entered(*this);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stamps serve as times here, so a seek to 50 makes 50 the next frame. The read count is
        // not reset and goes on across seeks.
        m_next = time;
        return true;
    }
    void DoSeek() override {}
    bool GetSeekResult() override { return true; }

    // Waits until `reads` frames have been read in all.
    void WaitForReads(int reads)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_reads >= reads; });
    }
    bool CalledFromTwoThreadsAtOnce() const { return m_overlapped; }

    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return nullptr; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return nullptr; }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return m_count; }
    std::int64_t GetPosition() override { return 0; }
    Core::Property GetStatistic() const override { return {}; }
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}

private:
    struct Entered
    {
        explicit Entered(NumberedFrames& stream) : stream(stream)
        {
            // exchange() returns the old value: true means another call was already inside. The
            // mark stays set, so one overlap anywhere in a test is enough.
            if (stream.m_inside.exchange(true))
                stream.m_overlapped = true;
        }
        ~Entered() { stream.m_inside = false; }
        NumberedFrames& stream;
    };

    const std::int64_t m_count;
    const std::int64_t m_failAt;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_next = 0;
    int m_reads = 0;
    std::atomic<bool> m_inside{false};
    std::atomic<bool> m_overlapped{false};
};

std::int64_t StampOf(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    // -1 stands for no frame, a stamp the stream never gives in these tests.
    return frame ? frame->GetTimeStamp() : -1;
}
}

TEST(VideoReadAheadTest, FramesComeInOrderWhetherReadAheadOrNot)
{
    boost::intrusive_ptr<NumberedFrames> stream(new NumberedFrames(12));
    VideoReadAhead ahead(stream, 3);
    EXPECT_EQ(StampOf(ahead.Read()), 0); // nothing read ahead yet: read here
    ahead.Start();
    stream->WaitForReads(4); // three ahead of the one taken
    EXPECT_EQ(StampOf(ahead.Read()), 1);
    EXPECT_EQ(StampOf(ahead.Read()), 2);
    // Up to three frames, 3 to 5, may be waiting now, depending on how far the other thread got.
    // Reading on to 7 therefore crosses from the kept frames to direct reads, where a lost or
    // doubled frame would show.
    ahead.Pause();
    // The frames read before the pause come first, then the stream's own.
    for (std::int64_t stamp = 3; stamp < 8; ++stamp)
        EXPECT_EQ(StampOf(ahead.Read()), stamp);
    ahead.Start();
    for (std::int64_t stamp = 8; stamp < 12; ++stamp)
        EXPECT_EQ(StampOf(ahead.Read()), stamp);
    EXPECT_EQ(ahead.Read(), nullptr);
    ahead.Start(); // at the end: nothing more is read
    EXPECT_EQ(ahead.Read(), nullptr);
    EXPECT_FALSE(stream->CalledFromTwoThreadsAtOnce());
}

TEST(VideoReadAheadTest, DropForgetsTheFramesReadAheadSoThatASeekHolds)
{
    boost::intrusive_ptr<NumberedFrames> stream(new NumberedFrames(100));
    VideoReadAhead ahead(stream, 6);
    ahead.Start();
    EXPECT_EQ(StampOf(ahead.Read()), 0);
    // One frame taken and six ahead: the queue is full, so Drop has old frames to forget.
    stream->WaitForReads(7);
    ahead.Drop();
    stream->RequestSeek(50, nullptr);
    EXPECT_EQ(StampOf(ahead.Read()), 50);
    ahead.Start();
    EXPECT_EQ(StampOf(ahead.Read()), 51);
    // Seven reads before the seek, then 50 and 51 taken, then six ahead, 52 to 57: 15 in all.
    stream->WaitForReads(7 + 2 + 6);
    ahead.Drop();
    stream->RequestSeek(10, nullptr);
    // This time reading ahead starts straight after the seek, while above the first frame was read
    // before Start.
    ahead.Start();
    EXPECT_EQ(StampOf(ahead.Read()), 10);
    EXPECT_FALSE(stream->CalledFromTwoThreadsAtOnce());
}

TEST(VideoReadAheadTest, AFailureOfTheStreamComesAfterTheFramesBeforeIt)
{
    boost::intrusive_ptr<NumberedFrames> stream(new NumberedFrames(100, 3));
    VideoReadAhead ahead(stream, 6);
    ahead.Start();
    for (std::int64_t stamp = 0; stamp < 3; ++stamp)
        EXPECT_EQ(StampOf(ahead.Read()), stamp);
    // The stream fails while frames 0 to 2 may still be waiting, so the reader has to hold the
    // error back until they are taken.
    EXPECT_THROW(ahead.Read(), std::runtime_error);
    // The error is given once. The stream itself would throw again at stamp 3, so this null comes
    // from the reader.
    EXPECT_EQ(ahead.Read(), nullptr);
    // A seek after the failure reads again.
    ahead.Drop();
    stream->RequestSeek(20, nullptr);
    ahead.Start();
    EXPECT_EQ(StampOf(ahead.Read()), 20);
}
