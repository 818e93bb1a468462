/*
 * Tests the links that wrap a capture source and are read like one: duration correction, preview
 * and queue. The tests script frames or failures into a Fakes source, put one link on top and
 * check what Read returns, where null means the end of the stream. The corrector and the preview
 * do their work inside the caller's Read, while the queue reads its source on a capture thread
 * between StartCapture and StopCapture. A failure on that thread has to reach the consumer as an
 * exception and must not look like an ordinary end.
 */
#include "Capture/CaptureSourceDurationCorrector.h"
#include "Capture/CaptureSourcePreview.h"
#include "Capture/CaptureSourceQueue.h"

#include "Fakes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::IAudioCaptureSource;
using Korvel::Rv::ICaptureSource;
using Korvel::Rv::IVideoCaptureSource;
using VideoQueue = Korvel::Rv::CaptureSourceQueue<IVideoCaptureSource>;
using AudioQueue = Korvel::Rv::CaptureSourceQueue<IAudioCaptureSource>;

// Duration correction ------------------------------------------------------------------------

struct DurationCase
{
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> in; // time stamp, duration
    // Expected durations, one for each input frame.
    std::vector<std::int64_t> durations;
    std::int64_t firstFrameDuration = 0; // > 0: the first frame leaves at once with it
};

class DurationCorrectorTest : public testing::TestWithParam<DurationCase>
{
};

TEST_P(DurationCorrectorTest, GivesEachFrameTheTimeUpToTheNext)
{
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    // Lets the source report its end once the script is used up. Otherwise a capturing source
    // would wait for more frames and the read loop could not finish.
    source->SetBlockWhileCapturing(false);
    for (const auto& [stamp, duration] : GetParam().in)
        source->Script(Fakes::MakeFrame(stamp, duration));
    boost::intrusive_ptr<Korvel::Rv::CaptureSourceDurationCorrector> corrector =
        new Korvel::Rv::CaptureSourceDurationCorrector(source, GetParam().firstFrameDuration);

    std::vector<std::int64_t> durations;
    while (const auto frame = corrector->Read())
        durations.push_back(frame->GetDuration());
    EXPECT_EQ(GetParam().durations, durations) << GetParam().name;
    // Reading past the end must give null again, not the last frame a second time.
    EXPECT_FALSE(corrector->Read());
}

// A frame lasts until the next stamp: in "irregular" 10000 - 0 = 10000 and 50000 - 10000 = 40000,
// and the last frame repeats 40000. Differences that are not positive (0 - 0 and -10 - 0) leave
// the frames their own 7 and 8. With nothing measured, the last frame gets 30000, or the given
// first duration if it is the only frame. After a measurement, a last frame's own positive
// duration counts only if it is shorter: 12000 replaces 40000, 90000 does not.
INSTANTIATE_TEST_SUITE_P(
    Streams, DurationCorrectorTest,
    testing::Values(DurationCase{"regular", {{0, 0}, {40000, 0}, {80000, 0}}, {40000, 40000, 40000}},
                    DurationCase{"single frame", {{0, 5}}, {30000}},
                    DurationCase{"equal and decreasing stamps keep their own", {{0, 7}, {0, 8}, {-10, 9}}, {7, 8, 30000}},
                    DurationCase{"irregular", {{0, 0}, {10000, 0}, {50000, 0}}, {10000, 40000, 40000}},
                    DurationCase{"empty", {}, {}},
                    DurationCase{"first at once", {{0, 0}, {40000, 0}, {90000, 0}}, {33333, 50000, 50000}, 33333},
                    DurationCase{"single frame at once", {{0, 5}}, {33333}, 33333},
                    DurationCase{"empty at once", {}, {}, 33333},
                    // The stop cut the last frame short: it ends where the recording does.
                    DurationCase{"last frame cut short", {{0, 0}, {40000, 40000}, {80000, 12000}}, {40000, 40000, 12000}},
                    DurationCase{"last frame longer than measured", {{0, 0}, {40000, 40000}, {80000, 90000}},
                                 {40000, 40000, 40000}}),
    [](const testing::TestParamInfo<DurationCase>& info) { return "Case" + std::to_string(info.index); });

// A paced source's first frame does not wait for the second one, which may take a frame interval.
TEST(DurationCorrectorFirstFrameTest, LeavesBeforeTheSecondFrameIsCaptured)
{
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    // While capturing, the source blocks when it has nothing scripted, as a live one would between
    // frames.
    source->StartCapture();
    source->Script(Fakes::MakeFrame(1000, 0));
    boost::intrusive_ptr<Korvel::Rv::CaptureSourceDurationCorrector> corrector =
        new Korvel::Rv::CaptureSourceDurationCorrector(source, 16666);
    auto first = std::async(std::launch::async, [&] { return corrector->Read(); });
    // Only one frame exists at this point, so a Read that looked ahead for a second one would
    // still be waiting.
    ASSERT_EQ(first.wait_for(10s), std::future_status::ready);
    const auto frame = first.get();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTimeStamp(), 1000);
    EXPECT_EQ(frame->GetDuration(), 16666);

    // The second waits for the third as before, and the end gives it the last measured duration.
    source->Script(Fakes::MakeFrame(20000, 0));
    // Must be scripted before the next Read, which needs this stamp to work out the second frame's
    // duration.
    source->Script(Fakes::MakeFrame(37000, 0));
    // 37000 - 20000 = 17000. The third frame has been taken from the source for this and is kept
    // for the following Read.
    EXPECT_EQ(corrector->Read()->GetDuration(), 17000);
    // Ends the wait for a fourth frame; without the stop the next Read would block.
    source->StopCapture();
    EXPECT_EQ(corrector->Read()->GetDuration(), 17000);
    EXPECT_FALSE(corrector->Read());
}

// Preview ------------------------------------------------------------------------------------

class PreviewObserver : public Korvel::Rv::VideoPreviewObserver
{
public:
    explicit PreviewObserver(std::vector<std::string>& journal, std::string name)
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }
    void OnPreviewFrame(const std::string& id, const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& data) override
    {
        // Null data announces the end of the stream, so it is recorded rather than dereferenced.
        m_journal.push_back(m_name + " " + id + " " + (data ? std::to_string(data->GetTimeStamp()) : "null"));
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

TEST(CaptureSourcePreviewTest, ShowsEveryFrameAndTheEndInRegistrationOrder)
{
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    source->SetBlockWhileCapturing(false);
    source->Script(Fakes::MakeFrame(5));
    boost::intrusive_ptr<Korvel::Rv::CaptureSourcePreview> preview = new Korvel::Rv::CaptureSourcePreview(source, "cam");
    std::vector<std::string> journal;
    PreviewObserver first(journal, "first");
    PreviewObserver second(journal, "second");
    preview->RegisterEventHandler(&first);
    preview->RegisterEventHandler(&second);

    EXPECT_TRUE(preview->Read());
    EXPECT_FALSE(preview->Read());
    // Both observers get the frame before either is told of the end, and the end is announced as
    // null by the Read that finds it.
    EXPECT_EQ((std::vector<std::string>{"first cam 5", "second cam 5", "first cam null", "second cam null"}), journal);
}

TEST(CaptureSourceProxyTest, ReadStreamGoesThroughTheLinkItself)
{
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    source->SetBlockWhileCapturing(false);
    source->Script(Fakes::MakeFrame(0, 1));
    source->Script(Fakes::MakeFrame(40000, 1));
    boost::intrusive_ptr<Korvel::Proc::IStream> corrector = new Korvel::Rv::CaptureSourceDurationCorrector(source);
    const auto data = corrector->ReadStream();
    ASSERT_TRUE(data);
    // 40000 - 0. The frames were scripted with a duration of 1, so a ReadStream that bypassed the
    // corrector and went straight to the inner source would give 1.
    EXPECT_EQ(40000, data->GetDuration());
}

// Queue --------------------------------------------------------------------------------------

class CaptureSourceQueueTest : public testing::Test
{
protected:
    // The tests keep their own reference, so they can still question the source after the queue
    // has been destroyed.
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
};

TEST_F(CaptureSourceQueueTest, DeliversCapturedFramesThenTheEndAfterStop)
{
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    source->Script(Fakes::MakeFrame(1));
    source->Script(Fakes::MakeFrame(2));
    queue->StartCapture();
    EXPECT_EQ(1, queue->Read()->GetTimeStamp());
    EXPECT_EQ(2, queue->Read()->GetTimeStamp());
    // Has to come before the last Read, which would otherwise wait for a third frame.
    queue->StopCapture();
    EXPECT_FALSE(queue->Read());
    EXPECT_EQ(1, source->stopCount);
}

TEST_F(CaptureSourceQueueTest, StartAndStopInTheWrongStateThrow)
{
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    try
    {
        queue->StopCapture();
        FAIL() << "stop of a queue that never started";
    }
    catch (const std::logic_error& e)
    {
        // rfind with position 0 can match only at the very start, so this checks the beginning of
        // the message and leaves the rest open.
        EXPECT_EQ(0, std::string(e.what()).rfind("Capturing has stopped already", 0));
    }

    queue->StartCapture();
    try
    {
        queue->StartCapture();
        FAIL() << "second start";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(0, std::string(e.what()).rfind("Capturing has started already", 0));
    }
    // Does not throw, which shows that the refused second start left the first capture running.
    queue->StopCapture();
}

TEST_F(CaptureSourceQueueTest, CaptureThreadFailureIsRethrownByTheVeryNextRead)
{
    LogCapture log;
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    source->Script(Fakes::MakeFrame(1));
    source->ScriptFailure();
    queue->StartCapture();

    // Waits until the capture thread has failed. Without this the first Read could run ahead of
    // the failure and return frame 1, and the result would depend on timing.
    ASSERT_TRUE(Fakes::WaitUntil([&log] { return log.Count("read failed", google::GLOG_ERROR) == 1; }));

    // Frame 1 is still queued, yet the failure comes first.
    try
    {
        queue->Read();
        FAIL() << "no failure";
    }
    catch (const ICaptureSource::ReadException& e)
    {
        EXPECT_EQ(ICaptureSource::KindVideo, e.kind);
    }
    // The failure is not used up by the first Read that reports it. The log count below shows that
    // repeated reads do not log it again.
    EXPECT_THROW(queue->Read(), ICaptureSource::ReadException);
    EXPECT_EQ(1, log.Count("read failed", google::GLOG_ERROR));
    queue->StopCapture();
}

TEST_F(CaptureSourceQueueTest, FailureWhileTheConsumerWaitsIsNotTakenForTheEnd)
{
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    queue->StartCapture();
    auto reader = std::async(std::launch::async, [&queue] { return queue->Read(); });
    // The timeout shows that Read has not returned on the empty queue, so the failure scripted
    // next arrives while the consumer is still held up.
    EXPECT_EQ(std::future_status::timeout, reader.wait_for(10ms));
    source->ScriptFailure();
    // get() rethrows what Read threw on the other thread. Had the failure merely closed the queue,
    // it would return null here.
    EXPECT_THROW(reader.get(), ICaptureSource::ReadException);
    queue->StopCapture();
}

TEST_F(CaptureSourceQueueTest, AnInnerSourceThatNeverStartsIsReportedAfterTheLimit)
{
    source->SetStartWorks(false);
    // The third argument is the time allowed for the inner source to begin capturing. StartCapture
    // itself returns normally, and the expired limit shows up in Read.
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30, 20ms);
    queue->StartCapture();
    try
    {
        queue->Read();
        FAIL() << "no failure";
    }
    catch (const ICaptureSource::ReadException& e)
    {
        EXPECT_EQ(ICaptureSource::KindVideo, e.kind);
        // The text tells this case apart from an ordinary read failure, which has the same
        // exception type and kind.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("did not start"));
    }
}

TEST_F(CaptureSourceQueueTest, AFailedInnerStartEndsTheCaptureThreadAndPassesTheError)
{
    source->SetStartThrows(true);
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    // The inner source's exception comes out of the queue's own StartCapture, in the caller's
    // thread.
    EXPECT_THROW(queue->StartCapture(), ICaptureSource::InitializationException);
    // The thread is gone and the queue is drained: reading ends instead of waiting.
    EXPECT_FALSE(queue->Read());
    // Destroyed explicitly to show that a queue whose start failed can be torn down without a
    // StopCapture.
    queue.reset();
}

TEST_F(CaptureSourceQueueTest, CanBeStartedAgainAfterAStop)
{
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    queue->StartCapture();
    queue->StopCapture();
    // Reads the end of the first run, so the second start has to make a finished queue deliver
    // frames again.
    EXPECT_FALSE(queue->Read());

    source->Script(Fakes::MakeFrame(9));
    queue->StartCapture();
    EXPECT_EQ(9, queue->Read()->GetTimeStamp());
    queue->StopCapture();
}

TEST_F(CaptureSourceQueueTest, AnInnerSourceThatEndsByItselfEndsTheQueue)
{
    source->SetBlockWhileCapturing(false);
    source->Script(Fakes::MakeFrame(3));
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    queue->StartCapture();
    EXPECT_EQ(3, queue->Read()->GetTimeStamp());
    EXPECT_FALSE(queue->Read());
    // The queue still counts as started after its source has ended, so this stop is in order and
    // must not throw.
    queue->StopCapture();
}

TEST_F(CaptureSourceQueueTest, DestroyingACapturingQueueStopsTheSource)
{
    boost::intrusive_ptr<VideoQueue> queue = new VideoQueue(source, 30);
    queue->StartCapture();
    // Drops the only reference to the queue, so its destructor runs here and has to stop the inner
    // source.
    queue.reset();
    EXPECT_FALSE(source->IsCapturing());
}

TEST(CaptureSourceQueueAudioTest, AudioQueueReportsTheAudioKind)
{
    boost::intrusive_ptr<Fakes::AudioSource> source = new Fakes::AudioSource;
    source->SetStartWorks(false);
    boost::intrusive_ptr<AudioQueue> queue = new AudioQueue(source, 2147483647, 5ms);
    queue->StartCapture();
    try
    {
        queue->Read();
        FAIL() << "no failure";
    }
    catch (const ICaptureSource::ReadException& e)
    {
        // The same start failure as in the video test. Only the template argument differs, so the
        // reported kind has to follow from the source interface.
        EXPECT_EQ(ICaptureSource::KindAudio, e.kind);
    }
    // Volume operations pass through to the inner source.
    queue->SetVolume(0.25);
    EXPECT_EQ(0.25, source->GetVolume());
}
}
