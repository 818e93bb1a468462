/*
 * Drives the test camera through the capture interfaces, from the device list over session,
 * observer and stream down to single pictures, and checks pixels, time stamps, pace and the end of
 * a session. The usual path is to switch the camera on by environment variable, find it in the
 * device monitor, pair it with a mode, and wait for the started event, which brings the provider
 * that hands out streams. Waiting loops pump the Qt event loop so that callbacks queued for the
 * test's thread can run. Two tests go lower and use the pattern grabber and VideoStream directly.
 */
#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/TestCamera.h"

#include "../src/FrameGrabber.h"
#include "../src/V4l2DeviceSource.h"
#include "../src/VideoStream.h"

#include "Korvel/Proc/DataVideoFF.h"
#include "Korvel/Time/Chronometer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace Korvel::CaptuRE;
using namespace std::chrono_literals;

namespace
{
// Switches the test camera on for one test.
class TestCameraOn
{
public:
    // Without a toggle value only the first variable is set.
    explicit TestCameraOn(const char* toggle = nullptr)
    {
        qputenv(kTestCameraVariable, "1");
        if (toggle)
            qputenv(kTestCameraToggleVariable, toggle);
    }
    // The environment belongs to the whole process, so both variables are removed even when an
    // ASSERT leaves the test early. Removing one that was not set does no harm.
    ~TestCameraOn()
    {
        qunsetenv(kTestCameraVariable);
        qunsetenv(kTestCameraToggleVariable);
    }
};

// Records the session's callbacks as text in the order they arrive, so a test can compare whole
// sequences. The lock lets callbacks come from another thread while the test polls.
class Observer : public ICaptureSessionObserver
{
public:
    void captureStarted(IObservable& observable, const boost::intrusive_ptr<IAudioStreamProvider>& audio,
                        const boost::intrusive_ptr<IVideoStreamProvider>& video) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back("started " + observable.GetName());
        // Stored under the same lock as the event. A test that has seen "started" through Events()
        // may therefore read `video` without locking.
        this->video = video;
        EXPECT_FALSE(audio);
    }
    void handleError(IObservable&, int type) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back("error " + std::to_string(type));
    }
    void captureStopped(IObservable&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back("stopped");
    }
    // Returns a copy, so the caller can look through it while further callbacks append to the
    // original.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    // Waits until `count` events have arrived in total, not that many more: WaitFor(3) after
    // "started" waits for two further events. Returns false once the limit has passed.
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit = 3s)
    {
        QElapsedTimer timer;
        timer.start();
        while (Events().size() < count)
        {
            if (timer.elapsed() > limit.count())
                return false;
            // Sleeping alone would leave callbacks queued for this thread undelivered, and the
            // wait would run into its limit.
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    std::mutex mutex;
    std::vector<std::string> events;
    boost::intrusive_ptr<IVideoStreamProvider> video;
};

// Null means the camera is not listed; the tests use that as an answer as well as a failure.
boost::intrusive_ptr<ICaptureDevice> FindTestCamera(ICaptureFactory& factory)
{
    for (const auto& device : factory.GetDeviceMonitor()->GetDevices(kDeviceKindVideo))
        if (device->GetId() == kTestCameraId)
            return device;
    return nullptr;
}

// Null when no mode has this description. The returned pointer holds its own reference, so the
// mode outlives the list it was found in.
boost::intrusive_ptr<IVideoCaptureSettings> FindMode(const ICaptureDevice& device, const std::string& description)
{
    for (const auto& mode : device.GetCaptureSettings(kDeviceKindVideo))
        if (mode->GetDescription() == description)
            return dynamic_cast<IVideoCaptureSettings*>(mode.get());
    return nullptr;
}

std::vector<int> PixelAt(const Korvel::Proc::IDataVideo& frame, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* pixel = frame.GetPlane(0).GetRow(y) + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Reads the picture's number back from its pixels, which lets a test notice a skipped or repeated
// picture without relying on time stamps.
int FrameNumber(const Korvel::Proc::IDataVideo& frame)
{
    const auto plane = frame.GetPlane(0);
    return ReadTestPatternFrameNumber(plane.GetData(), plane.GetStride(), static_cast<int>(frame.GetFrameInfo().width),
                                      static_cast<int>(frame.GetFrameInfo().height));
}
}

TEST(TestCamera, ListedOnlyWhenSwitchedOnWithItsModes)
{
    CaptureFactory::SetDeviceSourceForTests(nullptr);
    // Removed first in case the surrounding environment has it set.
    qunsetenv(kTestCameraVariable);
    EXPECT_FALSE(FindTestCamera(*CaptureFactory::Create()));

    TestCameraOn on;
    const auto factory = CaptureFactory::Create();
    const auto camera = FindTestCamera(*factory);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetName(), kTestCameraName);
    EXPECT_TRUE(camera->GetCaptureSettings(1).empty());
    std::vector<std::string> modes;
    for (const auto& mode : camera->GetCaptureSettings(kDeviceKindVideo))
    {
        auto* video = dynamic_cast<IVideoCaptureSettings*>(mode.get());
        ASSERT_TRUE(video);
        modes.push_back(mode->GetDescription());
        for (const auto& rate : video->GetFrameRates())
            modes.back() += " " + std::to_string(rate.numerator()) + "/" + std::to_string(rate.denominator());
    }
    // Each entry is the description followed by the rates as fractions, lowest first, so the
    // comparison fixes the order of modes and rates too.
    EXPECT_EQ(modes, (std::vector<std::string>{"640 x 480 15/1 30/1", "1280 x 720 30/1"}));

    // A mode the device does not have cannot be paired with it.
    class Foreign : public Korvel::RefCounted<ICaptureSettings>
    {
        // Claims the camera's own kind, so the refusal has to come from the mode and not from a
        // mismatch of kinds.
        int GetKind() const override { return kDeviceKindVideo; }
        std::string GetDescription() const override { return "320 x 200"; }
    };
    // Caught by hand because the text matters, not just the type. If the message has no line
    // break, find returns npos and substr keeps all of it.
    try
    {
        CaptureUnit(camera, new Foreign);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        // The message, then the call stack.
        EXPECT_EQ(std::string(error.what()).substr(0, std::string(error.what()).find('\n')),
                  "Incompatible device and settings");
    }
}

TEST(TestCamera, SessionDeliversThePatternAtTheModeAndRate)
{
    TestCameraOn on;
    const auto factory = CaptureFactory::Create();
    const auto camera = FindTestCamera(*factory);
    ASSERT_TRUE(camera);
    struct Case
    {
        const char* mode;
        long long rate;
        std::uint32_t width;
        std::uint32_t height;
    };
    // 15 is the lower of the two rates listed for 640 x 480, so this case fails if the session
    // ignores the chosen rate.
    for (const Case& test : {Case{"640 x 480", 15, 640, 480}, Case{"1280 x 720", 30, 1280, 720}})
    {
        SCOPED_TRACE(test.mode);
        const auto mode = FindMode(*camera, test.mode);
        ASSERT_TRUE(mode);
        mode->SetFrameRate(test.rate, 1);
        // The session stamps its pictures with this clock, so the test can compare them with a
        // time it reads itself.
        auto chronometer = std::make_shared<Korvel::Time::Chronometer>();
        const auto session = factory->CreateCaptureSession(
            CaptureSessionInitializer({CaptureUnit(camera, mode)}, nullptr, chronometer, Korvel::PIX_FMT_BGRA), "");
        Observer observer;
        session->RegisterObserver(&observer);
        ASSERT_TRUE(observer.WaitFor(1));
        EXPECT_EQ(observer.Events()[0], std::string("started ") + kTestCameraName);
        const auto stream = observer.video->GetStream("test", 0);
        // The same client name and index lead to the same stream; a new name gets its own, as a
        // later test shows.
        EXPECT_EQ(stream, observer.video->GetStream("test", 0));
        // The session has one video unit, so 0 is the only valid index.
        EXPECT_THROW(observer.video->GetStream("test", 1), std::out_of_range);
        EXPECT_EQ(stream->GetFormatCodec()->GetFrameInfo().width, test.width);
        EXPECT_EQ(stream->GetFormatCodec()->GetFrameRate(), boost::rational<long long>(test.rate));

        std::vector<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> frames;
        for (int i = 0; i < 6; ++i)
            frames.push_back(stream->Read());
        // Read after the last picture and before Stop, which makes it an upper bound for all six
        // time stamps.
        const std::int64_t now = chronometer->GetCurrentTimeStamp().count();
        session->Stop();

        // Microseconds, rounded down: 66666 at 15 pictures a second, 33333 at 30.
        const std::int64_t period = 1000000 / test.rate;
        std::vector<std::int64_t> gaps;
        // Checks begin only after all six pictures have been read, so a buffer reused for a later
        // picture would show up as a wrong picture number.
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            ASSERT_TRUE(frames[i]);
            EXPECT_EQ(frames[i]->GetPixelFormat(), Korvel::PIX_FMT_BGRA);
            EXPECT_EQ(frames[i]->GetFrameInfo().width, test.width);
            EXPECT_EQ(frames[i]->GetFrameInfo().height, test.height);
            EXPECT_GT(frames[i]->GetDuration(), 0);
            EXPECT_LE(frames[i]->GetDuration(), period);
            EXPECT_LE(frames[i]->GetTimeStamp(), now);
            // Centre block, first and sixth colour bar (B, G, R, A in memory).
            EXPECT_EQ(PixelAt(*frames[i], test.width / 2, test.height / 2), (std::vector<int>{255, 0, 255, 255}));
            EXPECT_EQ(PixelAt(*frames[i], 2, 2), (std::vector<int>{255, 255, 255, 255}));
            // The sixth bar starts at five eighths of the width, x = 400 for 640 and 800 for 1280.
            // The 2 pixels added keep the sample off the edge.
            EXPECT_EQ(PixelAt(*frames[i], test.width * 5 / 8 + 2, 2), (std::vector<int>{0, 0, 255, 255}));
            if (i == 0)
                continue;
            // Consecutive pictures, each standing until the next.
            EXPECT_EQ(FrameNumber(*frames[i]), FrameNumber(*frames[i - 1]) + 1);
            // A picture may end exactly when the next begins, but must not reach into it.
            EXPECT_LE(frames[i - 1]->GetTimeStamp() + frames[i - 1]->GetDuration(), frames[i]->GetTimeStamp());
            gaps.push_back(frames[i]->GetTimeStamp() - frames[i - 1]->GetTimeStamp());
        }
        // Paced at the rate. A busy machine may hand a picture over late, the next one then
        // following sooner: the middle gap tells the pace (loose bounds).
        std::sort(gaps.begin(), gaps.end());
        ASSERT_FALSE(gaps.empty());
        // Six pictures give five gaps, so the middle one is at index 2. At 30 pictures a second it
        // has to lie between 16666 and 133332 µs.
        EXPECT_GT(gaps[gaps.size() / 2], period / 2);
        EXPECT_LT(gaps[gaps.size() / 2], period * 4);
        // The moving square has moved between two pictures.
        const std::uint32_t row = test.height * 3 / 4 + 2;
        int changed = 0;
        // Each differing pixel adds 1. Pictures 0 and 5 are the furthest apart, which gives the
        // square the most time to move.
        for (std::uint32_t x = 0; x < test.width; ++x)
            changed += PixelAt(*frames[0], x, row) != PixelAt(*frames[5], x, row);
        EXPECT_GT(changed, 0);

        int left = 0;
        while (stream->Read()) // the session has ended: what was queued, then the end
            ++left;
        // A stream keeps at most two unread pictures, the limit the VideoStream test at the end
        // checks directly.
        EXPECT_LE(left, 2);
        EXPECT_TRUE(observer.WaitFor(2));
        EXPECT_EQ(observer.Events().back(), "stopped");
    }
}

// A picture handed over late (its reader was busy) stands only until the next one is due: with
// the whole period it would overlap the next picture, and cutting both at a recording's start
// would give them one time stamp.
TEST(TestCamera, ALatePictureStandsOnlyUntilTheNextIsDue)
{
    TestCameraOn on;
    const auto origin = std::chrono::steady_clock::now();
    // The grabber takes its time from the function passed in, here microseconds since `origin`, so
    // no session or chronometer is involved.
    const auto grabber = CreateTestPatternGrabber(VideoMode{0, 640, 480, {FrameRate(30)}}, FrameRate(30),
                                                  Korvel::PIX_FMT_BGRA, [origin] {
                                                      return std::chrono::duration_cast<std::chrono::microseconds>(
                                                                 std::chrono::steady_clock::now() - origin)
                                                          .count();
                                                  });
    grabber->Start();
    std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> frames;
    // On time, then 20 ms late for the 33 ms period, then on time again.
    for (const auto lateness : {0ms, 20ms, 0ms, 0ms})
    {
        // A lateness of 0 means no sleep: Grab itself waits until the picture is due. For 20 ms
        // the sleep is 53 ms, so the picture due after 33 ms is fetched about 20 ms late.
        std::this_thread::sleep_for(lateness == 0ms ? 0ms : 33ms + lateness);
        GrabResult result;
        // Grab can come back without a picture, so it is repeated until one arrives.
        while (result.status != GrabResult::Frame)
            result = grabber->Grab(1000ms);
        frames.push_back(result.frame);
    }
    grabber->Stop();
    // The last picture has no successor to compare with and is left out.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GT(frames[i]->GetDuration(), 0);
        EXPECT_LE(frames[i]->GetDuration(), 33333);
        // A picture handed over 20000 µs late has only about 13333 of its 33333 µs left before the
        // next is due; a full period would break this check.
        EXPECT_LE(frames[i]->GetTimeStamp() + frames[i]->GetDuration(), frames[i + 1]->GetTimeStamp());
    }
}

TEST(TestCamera, LateObserversLearnWhatTheyMissedAndStreamsEnd)
{
    TestCameraOn on;
    const auto factory = CaptureFactory::Create();
    const auto camera = FindTestCamera(*factory);
    ASSERT_TRUE(camera);
    const auto mode = FindMode(*camera, "640 x 480");
    const auto session = factory->CreateCaptureSession(
        CaptureSessionInitializer({CaptureUnit(camera, mode)}, nullptr, nullptr, Korvel::PIX_FMT_RGBA), "DEFAULT_IMPL");
    Observer first;
    session->RegisterObserver(&first);
    ASSERT_TRUE(first.WaitFor(1));
    Observer late;
    session->RegisterObserver(&late); // told at once, on this thread
    EXPECT_EQ(late.Events(), (std::vector<std::string>{std::string("started ") + kTestCameraName}));

    // Another pixel format is produced as asked; without a chronometer time starts with the session.
    const auto stream = late.video->GetStream("other", 0);
    const auto frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PIX_FMT_RGBA);
    // This colour has equal first and third bytes, so it reads the same in RGBA and BGRA. The
    // format check above is the one that tells them apart.
    EXPECT_EQ(PixelAt(*frame, 320, 240), (std::vector<int>{255, 0, 255, 255}));
    EXPECT_GE(frame->GetTimeStamp(), 0);
    // Five seconds in µs, far more than the test needs to get its first picture when time starts
    // with the session.
    EXPECT_LT(frame->GetTimeStamp(), 5000000);

    // Terminate wakes a blocked reader at once.
    std::atomic<bool> returned{false};
    // A name of its own gives a separate stream, so terminating it leaves "other" alone.
    const auto terminated = late.video->GetStream("blocked", 0);
    terminated->ReleaseInternalData();
    std::thread reader([&] {
        // Pictures that still arrive are skipped; only the null of an ended stream leaves the
        // loop.
        while (terminated->Read())
            ;
        returned = true;
    });
    terminated->Terminate();
    // The join is the real check: if Terminate did not end the reader's loop, the test would hang
    // here.
    reader.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(terminated->IsTerminated());
    EXPECT_NE(late.video->GetStream("blocked", 0), terminated); // a terminated stream is replaced

    // Unregistered before the stop, so this observer must still have just its one event
    // afterwards.
    session->UnregisterObserver(&late);
    session->Stop();
    // Stopping a stopped session must be harmless.
    session->Stop();
    EXPECT_EQ(late.Events().size(), 1u);
    EXPECT_EQ(first.Events().back(), "stopped");
    Observer afterwards;
    session->RegisterObserver(&afterwards);
    // An observer that comes after the end is told only about the end, without a "started" before
    // it.
    EXPECT_EQ(afterwards.Events(), (std::vector<std::string>{"stopped"}));
    // A stream first asked for after the end gives null at once instead of blocking for a picture
    // that cannot come.
    EXPECT_FALSE(late.video->GetStream("new", 0)->Read());
}

TEST(TestCamera, RefusesWhatItCannotCapture)
{
    TestCameraOn on;
    const auto factory = CaptureFactory::Create();
    const auto camera = FindTestCamera(*factory);
    ASSERT_TRUE(camera);
    const auto mode = FindMode(*camera, "640 x 480");
    EXPECT_THROW(factory->CreateCaptureSession(CaptureSessionInitializer({}, nullptr, nullptr, Korvel::PIX_FMT_BGRA), ""),
                 std::invalid_argument);
    // Camera and mode are valid here, so the pixel format is the only reason left to refuse.
    EXPECT_THROW(factory->CreateCaptureSession(
                     CaptureSessionInitializer({CaptureUnit(camera, mode)}, nullptr, nullptr, Korvel::PixFmt(999)), ""),
                 std::invalid_argument);
}

TEST(TestCamera, ToggleMakesItLeaveAndComeBackAndEndsItsSession)
{
    CaptureFactory::SetDeviceSourceForTests(nullptr);
    TestCameraOn on("0.5");
    // Start right after an arrival, so the session has the whole present half-period.
    QElapsedTimer timer;
    timer.start();
    // Waits for a departure first: a camera that is merely present might be about to leave. Both
    // loops share one limit of 2 seconds, and the assertion after them catches a timeout.
    while (IsTestCameraPresent() && timer.elapsed() < 2000)
        std::this_thread::sleep_for(2ms);
    while (!IsTestCameraPresent() && timer.elapsed() < 2000)
        std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(IsTestCameraPresent());

    const auto factory = CaptureFactory::Create();
    // Has no lock, unlike Observer, so its callbacks must run on the test's thread.
    struct Devices : IDeviceMonitorObserver
    {
        std::vector<std::string> events;
        void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("+" + d->GetId()); }
        void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("-" + d->GetId()); }
    } devices;
    factory->GetDeviceMonitor()->RegisterEventHandler(&devices);
    const auto camera = FindTestCamera(*factory);
    ASSERT_TRUE(camera);
    const auto session = factory->CreateCaptureSession(
        CaptureSessionInitializer({CaptureUnit(camera, FindMode(*camera, "640 x 480"))}, nullptr, nullptr,
                                  Korvel::PIX_FMT_BGRA),
        "");
    Observer observer;
    session->RegisterObserver(&observer);
    ASSERT_TRUE(observer.WaitFor(1));
    // Fetched while the camera is present, so the test can see how an already open stream ends.
    const auto stream = observer.video->GetStream("test", 0);

    // The departure ends the session like an unplugged camera: a fatal error, then the end.
    ASSERT_TRUE(observer.WaitFor(3, 2s));
    // Index 0 is "started", so the error has to come before "stopped".
    EXPECT_EQ(observer.Events()[1], "error 0");
    EXPECT_EQ(observer.Events()[2], "stopped");
    int frames = 0;
    while (stream->Read())
        ++frames;
    EXPECT_LE(frames, 2);

    timer.restart();
    // Waits for the departure and the return, pumping the event loop so the monitor's
    // notifications can be delivered.
    while (devices.events.size() < 2 && timer.elapsed() < 2000)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    // The camera was already present when the handler was registered, so no arrival comes before
    // the departure.
    EXPECT_EQ(devices.events, (std::vector<std::string>{std::string("-") + kTestCameraId, std::string("+") + kTestCameraId}));
    // `devices` is a local that goes away before `factory` does; the monitor must not keep a
    // pointer to it.
    factory->GetDeviceMonitor()->UnregisterEventHandler(&devices);
}

TEST(VideoStream, KeepsTheTwoNewestFramesOnTheClientsTimeLine)
{
    // Maps 100 to 1100, 200 to 1200 and 300 back to 100, so the last frame would land before its
    // predecessor.
    class Shift : public TimeShift
    {
    public:
        long long GetTime(const long long& time, const std::string& name) override
        {
            EXPECT_EQ(name, "client");
            return time >= 300 ? 100 : time + 1000; // may even go back; the stream keeps order
        }
    };
    boost::intrusive_ptr<VideoStream> stream(new VideoStream("client", nullptr));
    // Set before the first push, so that all three stamps go through it.
    stream->SetTimeShift(new Shift);
    for (const std::int64_t stamp : {100, 200, 300})
    {
        auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{2, 2, 1, 1});
        frame->SetTimeStamp(stamp);
        stream->Push(frame);
    }
    // Ends the stream before reading: the loop below gets what is queued and then null, where an
    // open stream would block.
    stream->End();
    std::vector<std::int64_t> stamps;
    while (const auto frame = stream->Read())
        stamps.push_back(frame->GetTimeStamp());
    // Stamp 100 has dropped out of the queue of two. 200 becomes 1200, and 300, mapped to 100, is
    // raised to 1201, one past the frame before it.
    EXPECT_EQ(stamps, (std::vector<std::int64_t>{1200, 1201}));
}
