/*
 * Checks the queue that runs extraction requests one at a time on a worker thread and reports each
 * outcome to an event object. The first test uses the real local extractor; the others use
 * GatedExtractor, whose gate can hold the worker inside one request while the test thread arranges
 * the waiting ones. RecordingEvent stores the deliveries under a mutex because they arrive on the
 * worker, and its hook lets a test act inside a callback. Tests push requests, call WaitAll and
 * only then compare. The event is declared before the queue, so it outlives the queue that calls
 * it.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorLocal.h>
#include <Korvel/ClientAPI/MediaInfoExtractorQueue.h>

#include "Lumetra/Testing/MediaFixtures.h"

#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

using namespace Korvel::ClientAPI;
using Korvel::ioPath;
using Korvel::Core::Property;

namespace
{
using namespace std::chrono_literals;

// One delivered result.
struct Delivery
{
    // Signed here as in the callbacks, while PushBack returns unsigned; hence the casts in the
    // tests.
    int taskId;
    bool success;
    std::string path;
    // Stays 0 for a success.
    int errorCode;
    bool hasPreview;
};

// Records what the queue delivers; an optional hook runs inside each callback.
class RecordingEvent : public IMediaInfoExtractorEvent
{
public:
    void OnSourceInfoExtracted(int taskId, boost::intrusive_ptr<const MediaSourceInfo> info) override
    {
        Record({taskId, true, info->GetSourceName().utf8string(), 0,
                info->GetSourceFormat().ChildExists(MediaSourceInfo::PREVIEW_DATA)});
    }

    void OnSourceInfoExtractFail(int taskId, const ioPath& path, const Korvel::Proc::ProcessingError& error) override
    {
        Record({taskId, false, path.utf8string(), error.GetErrorCode(), false});
    }

    // Returns a copy, so a test can go through it without the lock while the worker may still add
    // entries.
    std::vector<Delivery> Deliveries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deliveries;
    }

    // Set it before the first push: the worker reads it without the lock.
    std::function<void(const Delivery&)> hook;

private:
    void Record(const Delivery& delivery)
    {
        {
            // The lock ends with this block, before the hook runs, so a hook that blocks does not
            // hold up Deliveries. The delivery is also already stored if the hook throws.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deliveries.push_back(delivery);
        }
        if (hook)
            hook(delivery);
    }

    std::mutex m_mutex;
    std::vector<Delivery> m_deliveries;
};

// An extractor whose requests for paths beginning with "gate" wait until opened; "fail" throws.
class GatedExtractor final : public Korvel::RefCounted<IMediaInfoExtractor>
{
public:
    void Initialize(const Property&) override {}
    void Deinitialize() override {}
    void Sleep() override {}
    void Wake() override {}

    boost::intrusive_ptr<MediaSourceInfo> ExtractMediaInfo(const ioPath& path, const Property& params) override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Recorded before the wait at the gate, so WaitStarted can return while the request is
            // still held there.
            m_started.push_back(path.utf8string());
            // One condition variable serves both the gate and WaitStarted, so all waiters are
            // woken and each checks its own condition.
            m_changed.notify_all();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "gateA" waits, "B" does not.
            if (path.utf8string().rfind("gate", 0) == 0)
                m_changed.wait(lock, [this] { return m_open; });
        }
        // The attached code is what the test later expects in the failure delivery.
        if (path.utf8string() == "fail")
            throw Korvel::Proc::ProcException("broken") << Korvel::Proc::TagTranscodingErrorCode(
                Korvel::Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED);
        return MediaSourceInfo::Create(path, nullptr, {}, 1000, nullptr, params);
    }

    // Plays a disc with two titles: t1 succeeds, t2 fails and ends the sequence.
    void ExtractMediaInfoFromDVD(const ioPath& path, std::function<void(IMediaInfoExtractorResult)> callback,
                                 const Property&) override
    {
        IMediaInfoExtractorResult result;
        result.path = ioPath(path.utf8string() + "/t1");
        result.info = MediaSourceInfo::Create(result.path, nullptr, {}, 1, nullptr, Property());
        callback(result);
        // The same result object is used for both titles, so the info of t1 has to be cleared or
        // the failed t2 would still carry it.
        result.info = nullptr;
        result.path = ioPath(path.utf8string() + "/t2");
        result.errorDescription = "bad title";
        result.errorCode = Korvel::Proc::TRANSCODING_ERROR_DECODER_FAILURE;
        result.isLast = true;
        callback(result);
    }

    // Blocks until the request for this path has begun, and returns at once if it began earlier,
    // since m_started only grows. There is no timeout: a path that is never requested hangs the
    // test.
    void WaitStarted(const std::string& path)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return std::find(m_started.begin(), m_started.end(), path) != m_started.end(); });
    }

    // The gate stays open from here on, so later "gate" paths pass without waiting.
    void Open()
    {
        // Setting the flag under the mutex keeps a waiter from missing the notification between
        // checking m_open and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    std::vector<std::string> Started()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_started;
    bool m_open = false;
};

// Reduces the deliveries to their paths, keeping the order, so that a whole sequence can be
// compared at once.
std::vector<std::string> Paths(const std::vector<Delivery>& deliveries)
{
    std::vector<std::string> paths;
    for (const auto& delivery : deliveries)
        paths.push_back(delivery.path);
    return paths;
}

Property PreviewRequest()
{
    Property params;
    params.SetChildT(MediaSourceInfo::PREVIEW_NEEDED, true);
    params.SetChildT(MediaSourceInfo::PREVIEW_WIDTH, std::int64_t(80));
    params.SetChildT(MediaSourceInfo::PREVIEW_HEIGHT, std::int64_t(80));
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMEPERCENT, std::int64_t(5));
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMELIMIT, std::int64_t(60000000));
    return params;
}
}

// The editing module's use: information and previews of recordings, in order, then RemoveAll and
// WaitAll before the queue goes.
TEST(MediaInfoExtractorQueueTest, DeliversInformationAndPreviewsOfRecordingsInOrder)
{
    const std::string recording = MediaFixtures::RedThenBlue();
    ASSERT_FALSE(recording.empty());
    RecordingEvent event;
    auto queue = MediaInfoExtractorQueue::Create(CreateMediaInfoExtractor(EXTRACTOR_LOCAL));
    // Ids start at 1 and rise with each push.
    EXPECT_EQ(queue->PushBack(&event, recording, PreviewRequest()), 1u);
    EXPECT_EQ(queue->PushBack(&event, ioPath(MediaFixtures::Folder() + "/missing.mkv"), PreviewRequest()), 2u);
    // Pushed without parameters, so the same recording now has to arrive without a preview.
    EXPECT_EQ(queue->PushBack(&event, recording), 3u);
    queue->WaitAll();

    const auto deliveries = event.Deliveries();
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].taskId, 1);
    EXPECT_TRUE(deliveries[0].success);
    EXPECT_TRUE(deliveries[0].hasPreview);
    EXPECT_EQ(deliveries[1].taskId, 2);
    EXPECT_FALSE(deliveries[1].success);
    // A missing file costs only its own request: it is reported with its id, and the next request
    // still runs.
    EXPECT_EQ(deliveries[1].errorCode, Korvel::Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND);
    EXPECT_EQ(deliveries[2].taskId, 3);
    EXPECT_TRUE(deliveries[2].success);
    EXPECT_FALSE(deliveries[2].hasPreview);

    // Nothing is waiting or running any more, so both calls have to return without blocking.
    queue->RemoveAll();
    queue->WaitAll();
    queue.reset();
}

TEST(MediaInfoExtractorQueueTest, OrderingRemovalAndMoves)
{
    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    RecordingEvent event;
    auto queue = MediaInfoExtractorQueue::Create(extractor);

    const unsigned a = queue->PushBack(&event, ioPath("gateA"));
    // Makes sure the worker is held inside gateA before anything else is pushed. Otherwise it
    // might take one of the later requests first, and the order below would depend on timing.
    extractor->WaitStarted("gateA");
    const unsigned b = queue->PushBack(&event, ioPath("B"));
    const unsigned c = queue->PushFront(&event, ioPath("C"));
    const unsigned d = queue->PushBack(&event, ioPath("D"));
    const unsigned e = queue->PushBack(&event, ioPath("E"));
    // A request without an event still runs but has nobody to report to.
    const unsigned silent = queue->PushBack(nullptr, ioPath("silent"));
    // PushFront changes the place in the queue, not the numbering: C gets 3 although it goes ahead
    // of B.
    EXPECT_EQ((std::vector<unsigned>{a, b, c, d, e, silent}), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));

    // The waiting order is now C, B, D, E, silent. Removing D gives C, B, E, silent; moving C back
    // gives B, E, silent, C; moving E to the front gives E, B, silent, C.
    queue->Remove(d);              // waiting: dropped
    queue->Remove(99);             // unknown: nothing
    queue->MoveToBack(c);          // C after silent
    queue->MoveToFront(e);         // E first
    queue->MoveToFront(a);         // the running task: nothing
    queue->Remove(a);              // the running task: no delivery, but it finishes
    extractor->Open();
    queue->WaitAll();

    EXPECT_EQ(extractor->Started(), (std::vector<std::string>{"gateA", "E", "B", "silent", "C"}));
    const auto deliveries = event.Deliveries();
    // gateA ran but was removed while running, and silent has no event, so both are missing here
    // although they were started.
    EXPECT_EQ(Paths(deliveries), (std::vector<std::string>{"E", "B", "C"}));
    EXPECT_EQ(deliveries[0].taskId, 5);
}

TEST(MediaInfoExtractorQueueTest, DVDRequestsAndFailures)
{
    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    extractor->Open();
    RecordingEvent event;
    auto queue = MediaInfoExtractorQueue::Create(extractor);

    Property dvd;
    dvd.SetChildT(MediaSourceInfo::DVD, true);
    Property notDvd;
    // The value decides and not the presence of the entry: a DVD entry set to false has to be
    // handled as a plain file.
    notDvd.SetChildT(MediaSourceInfo::DVD, false);
    queue->PushBack(&event, ioPath("/disc"), dvd);
    queue->PushBack(&event, ioPath("plain"), notDvd);
    queue->PushBack(&event, ioPath("fail"));
    queue->RemoveAll(); // may catch some of them waiting; push again after the wait
    queue->WaitAll();
    // How many of the first three requests got through depends on timing. The count is taken after
    // WaitAll, when no more deliveries of that batch can come, and is used below to cut them off.
    const std::size_t before = event.Deliveries().size();

    const unsigned disc = queue->PushBack(&event, ioPath("/disc"), dvd);
    queue->PushBack(&event, ioPath("plain"), notDvd);
    queue->PushBack(&event, ioPath("fail"));
    queue->WaitAll();
    auto deliveries = event.Deliveries();
    deliveries.erase(deliveries.begin(), deliveries.begin() + before);
    // Three requests give four deliveries, because the disc reports each of its two titles under
    // the same id.
    ASSERT_EQ(deliveries.size(), 4u);
    EXPECT_EQ(deliveries[0].taskId, static_cast<int>(disc));
    EXPECT_TRUE(deliveries[0].success);
    EXPECT_EQ(deliveries[1].taskId, static_cast<int>(disc));
    EXPECT_EQ(deliveries[1].path, "/disc/t2");
    // The extractor reports t2 with TRANSCODING_ERROR_DECODER_FAILURE, but the event receives the
    // general code for a failed disc title. The code attached to a thrown exception does arrive
    // unchanged, as the last check shows.
    EXPECT_EQ(deliveries[1].errorCode, Korvel::Proc::TRANSCODING_ERROR_MEDIA_INFO_FAILED);
    EXPECT_EQ(deliveries[2].path, "plain");
    EXPECT_TRUE(deliveries[2].success);
    EXPECT_EQ(deliveries[3].path, "fail");
    EXPECT_EQ(deliveries[3].errorCode, Korvel::Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED);
}

// Callbacks run without the queue's lock: a callback may use the queue.
TEST(MediaInfoExtractorQueueTest, CallbacksMayCallTheQueue)
{
    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    extractor->Open();
    RecordingEvent event;
    auto queue = MediaInfoExtractorQueue::Create(extractor);
    unsigned followUp = 0;
    event.hook = [&](const Delivery& delivery) {
        // Only the first delivery may act; otherwise the delivery of "third" would push yet
        // another request, and so on without end.
        if (delivery.path != "first")
            return;
        queue->WaitAll();   // returns at once on the worker thread
        queue->Remove(static_cast<unsigned>(delivery.taskId));
        queue->RemoveAll(); // drops "second"
        followUp = queue->PushBack(&event, ioPath("third"));
        queue->MoveToFront(followUp);
    };
    queue->PushBack(&event, ioPath("first"));
    queue->PushBack(&event, ioPath("second"));
    // Give the first callback a chance to run before "second" would start; either way it drops it.
    queue->WaitAll();
    queue->WaitAll();
    // Ids start at 1, so 0 would mean that the hook never got to its push.
    EXPECT_NE(followUp, 0u);
    const auto paths = Paths(event.Deliveries());
    EXPECT_EQ(paths.front(), "first");
    EXPECT_EQ(paths.back(), "third");
}

// A callback that throws is reported to the same event as a failure.
TEST(MediaInfoExtractorQueueTest, ThrowingCallbackIsReportedAsFailure)
{
    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    extractor->Open();
    RecordingEvent event;
    event.hook = [](const Delivery& delivery) {
        // Throws for the success only, so the failure report that follows is delivered normally.
        if (delivery.success)
            throw std::runtime_error("viewer gone");
    };
    auto queue = MediaInfoExtractorQueue::Create(extractor);
    queue->PushBack(&event, ioPath("x"));
    queue->WaitAll();
    const auto deliveries = event.Deliveries();
    // One request gives two deliveries: the success was recorded before the hook threw, then the
    // failure came for the same path.
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_TRUE(deliveries[0].success);
    EXPECT_FALSE(deliveries[1].success);
    EXPECT_EQ(deliveries[1].path, "x");
}

// RemoveAll on another thread returns only after a running callback has returned, and no
// callback follows it.
TEST(MediaInfoExtractorQueueTest, RemoveAllWaitsForARunningCallback)
{
    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    extractor->Open();
    RecordingEvent event;
    // inCallback tells the test that the callback is running; release lets that callback return.
    std::promise<void> inCallback;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    event.hook = [&](const Delivery& delivery) {
        if (delivery.path == "slow")
        {
            inCallback.set_value();
            released.wait();
        }
    };
    auto queue = MediaInfoExtractorQueue::Create(extractor);
    queue->PushBack(&event, ioPath("slow"));
    queue->PushBack(&event, ioPath("after"));
    // From here on the worker is inside the callback for "slow", with "after" still waiting behind
    // it.
    inCallback.get_future().wait();

    // Runs on a second thread because RemoveAll blocks until the callback returns, and this thread
    // has to release that callback.
    auto removing = std::async(std::launch::async, [&] { queue->RemoveAll(); });
    // Still blocked after 100 ms is the expected outcome; a RemoveAll that did not wait would be
    // ready by now.
    EXPECT_EQ(removing.wait_for(100ms), std::future_status::timeout);
    release.set_value();
    removing.get();
    queue->WaitAll();
    // "after" was dropped while waiting, so it must not be delivered once "slow" is done.
    EXPECT_EQ(Paths(event.Deliveries()), (std::vector<std::string>{"slow"}));
}

TEST(MediaInfoExtractorQueueTest, IdleQueueAndRelease)
{
    // A queue without an extractor is refused when it is created, not at the first request.
    EXPECT_THROW(MediaInfoExtractorQueue::Create(nullptr), std::invalid_argument);

    boost::intrusive_ptr<GatedExtractor> extractor(new GatedExtractor);
    RecordingEvent event;
    auto queue = MediaInfoExtractorQueue::Create(extractor);
    // On a queue that has never had a request, these calls have to return instead of waiting for
    // work.
    queue->WaitAll();
    queue->RemoveAll();
    queue->WaitAll();

    // Released with one request running and two waiting: the running one still reports, the
    // waiting ones never start.
    queue->PushBack(&event, ioPath("gateRunning"));
    // The request must already be running; if it were still waiting, the release would drop it
    // with the others.
    extractor->WaitStarted("gateRunning");
    queue->PushBack(&event, ioPath("waiting1"));
    queue->PushBack(&event, ioPath("waiting2"));
    // The release below blocks until the running request ends; the gate opens once the release
    // has (very likely) begun. Opening earlier would only let a waiting request start first.
    std::thread opener([&] {
        std::this_thread::sleep_for(100ms);
        extractor->Open();
    });
    queue.reset();
    // Must come before the thread object is destroyed: destroying a std::thread that is still
    // joinable terminates the program.
    opener.join();
    EXPECT_EQ(extractor->Started(), (std::vector<std::string>{"gateRunning"}));
    EXPECT_EQ(Paths(event.Deliveries()), (std::vector<std::string>{"gateRunning"}));
}
