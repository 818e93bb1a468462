/*
 * Runs VideoCameraCaptureSource against fake camera classes, so no real device or real time line
 * is needed. Each test builds a Fixture, describes a camera with MakeDevice and hands both over
 * through SetSettings, which picks a mode, opens a session and waits for its start. The tests then
 * look at what reached the fake factory and session, or push frames into the fake stream and take
 * them out again with Read. SetSettings has to come before StartCapture and Read, because the
 * stream the tests push into belongs to the session it creates.
 */
#include "Capture/Camera/VideoCameraCaptureSource.h"

#include "CameraFakes.h"

#include "Capture/CaptureClock.h"

#include "Korvel/Conf/IFormatCodecVideo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace CameraFakes;
using Korvel::Rv::VideoCameraCaptureSource;
using namespace std::chrono_literals;

namespace
{
// A source with the fakes it was built from, kept at hand so that a test can steer the time and
// see what the source asked for. Tests build a new one for each case, since the factory remembers
// the last initializer and session.
struct Fixture
{
    // The timeout is the limit for the camera's start. With the default AtOnce it plays no part,
    // so only the start tests pass their own.
    explicit Fixture(Start start = Start::AtOnce, std::chrono::milliseconds timeout = 2000ms)
        : chronometer(std::make_shared<Chronometer>())
        , clock(std::make_shared<Korvel::Rv::CaptureClock>(chronometer))
        , factory(new Factory(start))
        , source(new VideoCameraCaptureSource(clock, factory, timeout))
    {
    }

    // Fills in the web camera part alone. The size and rate are wishes: the source may settle on
    // another mode, as the mode table below shows.
    Korvel::Rv::CaptureSettings Settings(QSize size, double fps) const
    {
        Korvel::Rv::CaptureSettings settings;
        settings.web.enabled = true;
        settings.web.resolution = size;
        settings.web.fps = fps;
        return settings;
    }

    // The declaration order matters: members are initialised in this order, and the clock needs
    // the chronometer, the source the clock and the factory.
    std::shared_ptr<Chronometer> chronometer;
    std::shared_ptr<Korvel::Rv::CaptureClock> clock;
    boost::intrusive_ptr<Factory> factory;
    boost::intrusive_ptr<VideoCameraCaptureSource> source;
};

// Builds a camera with the uid "cam". The modes keep their order, because the tests name the
// expected mode by its index and the source falls back on the first one.
boost::intrusive_ptr<Device> MakeDevice(std::vector<std::pair<std::string, Rates>> modes)
{
    std::vector<boost::intrusive_ptr<Mode>> list;
    for (auto& [description, rates] : modes)
        list.push_back(new Mode(description, rates));
    return new Device("cam", std::move(list));
}

// Writes the denominator even for whole rates: 30 gives "30/1", and 30000/1001 stays exact where a
// decimal would be rounded.
std::string Text(const FrameRate& rate)
{
    return std::to_string(rate.numerator()) + "/" + std::to_string(rate.denominator());
}
}

TEST(VideoCameraCaptureSource, ChoosesModeAndRate)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, Rates>> modes;
        QSize requested;
        double fps;
        std::size_t mode;        // index of the chosen mode
        // Compared with the Text of the rate the source set on the mode; a mode that was given no
        // rate counts as "".
        const char* rate;        // the rate set on it, "" for none
        QSize size;              // capture area and format size
        // A whole number: 30000/1001 is about 29.97 and is expected as 29. For a mode without
        // rates the requested 24 is expected.
        long long formatRate;    // frames per second of the format description
    };
    const Rates usual{FrameRate(15), FrameRate(30)};
    // The order is deliberate. For a request of 30 the rate 30000/1001 is much nearer than 25, yet
    // 25/1 is expected, which shows that the fallback goes by position in the list and not by
    // distance.
    const Rates ntsc{FrameRate(30000, 1001), FrameRate(25)};
    const std::vector<Case> cases{
        {"exact mode and rate", {{"640 x 480", usual}, {"1280 x 720", usual}}, {1280, 720}, 30.0, 1, "30/1",
         {1280, 720}, 30},
        {"unknown size: the first mode", {{"640 x 480", usual}, {"1280 x 720", usual}}, {1920, 1080}, 15.0, 0,
         "15/1", {640, 480}, 15},
        {"no exact rate: the last", {{"640 x 480", ntsc}}, {640, 480}, 30.0, 0, "25/1", {640, 480}, 25},
        {"a fractional rate matches exactly", {{"640 x 480", ntsc}}, {640, 480}, 30000.0 / 1001, 0, "30000/1001",
         {640, 480}, 29},
        {"a mode without rates", {{"320 x 240", {}}}, {320, 240}, 24.0, 0, "", {320, 240}, 24},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Fixture fixture;
        const auto device = MakeDevice(test.modes);
        fixture.source->SetSettings(fixture.Settings(test.requested, test.fps), Korvel::Rv::Provider(device));

        // Stops the test here if no session was asked for, as the next line dereferences the
        // initializer. The size check below guards the access to the first unit likewise.
        ASSERT_TRUE(fixture.factory->initializer);
        const auto& initializer = *fixture.factory->initializer;
        ASSERT_EQ(initializer.GetUnits().size(), 1u);
        EXPECT_EQ(initializer.GetUnits()[0].GetDevice(), device);
        EXPECT_EQ(initializer.GetUnits()[0].GetSettings(), device->modes[test.mode]);
        EXPECT_EQ(initializer.GetPixelFormat(), Korvel::PIX_FMT_BGRA);
        // The session gets the capture clock itself, not the chronometer behind it.
        EXPECT_EQ(initializer.GetChronometer(), fixture.clock);
        EXPECT_TRUE(initializer.GetEffectFactory());
        EXPECT_EQ(fixture.factory->implName, "DEFAULT_IMPL");
        // Empty when the source set no rate, which is the expected outcome for the 320 x 240 mode.
        const auto& chosen = device->modes[test.mode]->chosen;
        EXPECT_EQ(chosen ? Text(*chosen) : std::string(), test.rate);

        // The provider's area follows the chosen mode, while GetCapturingRect keeps the requested
        // size. With 1920 x 1080 asked of a camera that lacks it, the area is 640 x 480 and the
        // capturing rectangle stays 1920 x 1080.
        EXPECT_EQ(fixture.source->GetProvider().captureArea, QRect(QPoint(0, 0), test.size));
        EXPECT_EQ(fixture.source->GetProvider().uid, "cam");
        EXPECT_EQ(fixture.source->GetCapturingRect(), QRect(QPoint(0, 0), test.requested));
        EXPECT_EQ(fixture.source->GetScaleFactor(), 1.0);
        const auto format = fixture.source->GetFormatCodec();
        EXPECT_EQ(format->GetFrameInfo().width, static_cast<std::uint32_t>(test.size.width()));
        EXPECT_EQ(format->GetFrameInfo().height, static_cast<std::uint32_t>(test.size.height()));
        EXPECT_EQ(format->GetFrameRate(), boost::rational<long long>(test.formatRate));
        EXPECT_EQ(format->GetPixelFormat(), Korvel::PIX_FMT_BGRA);
        // Compares the whole list, so a second registration with the provider would fail here too.
        EXPECT_EQ(fixture.factory->session->provider->clients,
                  (std::vector<std::string>{"VideoCameraCaptureSource::captureStarted() 0"}));
        EXPECT_TRUE(fixture.factory->session->provider->stream->shift);
    }
}

TEST(VideoCameraCaptureSource, WaitsForTheStartOnlyWithinItsLimit)
{
    struct Case
    {
        const char* name;
        Start start;
        // Decides both the time limit and the expectations: a start that works must not throw or
        // stop the session, any other must do both.
        bool works;
    };
    for (const Case& test : {Case{"started at once", Start::AtOnce, true},
                             // The wait runs no events of this thread (whatever they would do to
                             // the recording that is being built): only the camera's thread counts.
                             Case{"started by an event of this thread", Start::ByQtEvent, false},
                             Case{"started from the camera's thread", Start::FromThread, true},
                             Case{"a minor error does not end the wait", Start::MinorErrorFirst, true},
                             Case{"failed", Start::Fails, false},
                             Case{"never started", Start::Never, false}})
    {
        SCOPED_TRACE(test.name);
        // A start that comes is waited for as long as the program does (a busy machine may take
        // a while to run the camera's thread); one that does not come ends the wait at the limit.
        Fixture fixture(test.start, test.works ? VideoCameraCaptureSource::kDefaultStartTimeout : 300ms);
        const auto device = MakeDevice({{"640 x 480", {FrameRate(30)}}});
        bool eventRan = false;
        // Queued before SetSettings and due at once, so it fires as soon as anything runs this
        // thread's events. That makes eventRan a detector for a nested event loop inside the wait.
        QTimer::singleShot(0, [&eventRan] { eventRan = true; });
        QElapsedTimer timer;
        timer.start();
        if (test.works)
        {
            EXPECT_NO_THROW(
                fixture.source->SetSettings(fixture.Settings({640, 480}, 30), Korvel::Rv::Provider(device)));
            EXPECT_EQ(fixture.factory->session->stops, 0);
            EXPECT_FALSE(eventRan) << "the wait ran the events of this thread";
            // Lets the queued timer fire while eventRan still exists. Left pending, it would write
            // to a dead variable during a later case.
            QCoreApplication::processEvents();
            continue;
        }
        EXPECT_THROW(fixture.source->SetSettings(fixture.Settings({640, 480}, 30), Korvel::Rv::Provider(device)),
                     VideoCameraCaptureSource::VideoCameraCaptureSourceException);
        EXPECT_FALSE(eventRan) << "the wait ran the events of this thread";
        // The events held back (the fake camera's late start among them) reach a session that
        // has let the source go.
        QCoreApplication::processEvents();
        // Only these two use up the whole limit. A start that fails may end the wait early, so it
        // gets no lower bound.
        if (test.start == Start::Never || test.start == Start::ByQtEvent)
        {
            EXPECT_GE(timer.elapsed(), 300);
        }
        // Well above the 300 ms limit, to leave room for a slow machine, yet low enough to catch a
        // wait that ignores the limit.
        EXPECT_LT(timer.elapsed(), 3000);
        // The failed session is ended and forgets the source.
        EXPECT_EQ(fixture.factory->session->stops, 1);
        EXPECT_FALSE(fixture.factory->session->observer.load());
    }
}

TEST(VideoCameraCaptureSource, CameraErrorsForUnusableDevices)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, Rates>> modes;
        bool withDevice;
    };
    for (const Case& test : {Case{"no mode", {}, true},
                             Case{"a mode that names no size", {{"HD ready", {FrameRate(30)}}}, true},
                             Case{"a size that is no number", {{"640 x 4x0", {FrameRate(30)}}}, true},
                             Case{"no device known by the uid", {{"640 x 480", {FrameRate(30)}}}, false}})
    {
        SCOPED_TRACE(test.name);
        Fixture fixture;
        Korvel::Rv::Provider provider(MakeDevice(test.modes));
        // The uid stays in the provider, but this fixture's monitor lists no devices, so the
        // lookup by uid finds nothing.
        if (!test.withDevice)
            provider.device.reset();
        EXPECT_THROW(fixture.source->SetSettings(fixture.Settings({640, 480}, 30), provider),
                     VideoCameraCaptureSource::VideoCameraCaptureSourceException);
        // The device is turned down before a session is requested from the factory.
        EXPECT_FALSE(fixture.factory->initializer);
    }

    // Without a device reference the camera is found by its uid.
    Fixture fixture;
    const auto device = MakeDevice({{"640 x 480", {FrameRate(30)}}});
    // Registering the device with the monitor is the only difference from the failing case above.
    fixture.factory->monitor->devices.push_back(device);
    Korvel::Rv::Provider provider(device);
    provider.device.reset();
    EXPECT_NO_THROW(fixture.source->SetSettings(fixture.Settings({640, 480}, 30), provider));

    // A mode the device no longer offers: the library's error passes through.
    Fixture changing;
    const auto fickle = MakeDevice({{"640 x 480", {FrameRate(30)}}});
    // The mode is there when the source first asks and gone afterwards, as if the camera had
    // changed in between.
    fickle->forgetModesAfterFirstCall = true;
    EXPECT_THROW(changing.source->SetSettings(changing.Settings({640, 480}, 30), Korvel::Rv::Provider(fickle)),
                 std::logic_error);
}

TEST(VideoCameraCaptureSource, FramesOutsideTheRecordingAreStampedBeforeTheTimeLine)
{
    Fixture fixture;
    const auto device = MakeDevice({{"640 x 480", {FrameRate(30)}}});
    fixture.source->SetSettings(fixture.Settings({640, 480}, 30), Korvel::Rv::Provider(device));
    // Keeps the stream alive on its own, since it is still examined after StopCapture has ended
    // the session.
    const auto stream = fixture.factory->session->provider->stream;
    EXPECT_EQ(fixture.source->GetDuration(), 0);

    // Frames of the preview time leave the source at once, stamped -1 s for the cutter.
    stream->Push(1000000);
    const auto preview = fixture.source->Read();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetTimeStamp(), -1000000);

    // Has to precede StartCapture: the duration counts from the clock's time at that call.
    fixture.chronometer->Set(3000000us);
    fixture.source->StartCapture();
    EXPECT_TRUE(fixture.source->IsCapturing());
    stream->Push(3000000);
    const auto first = fixture.source->Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTimeStamp(), 2900000); // 100 ms earlier than the camera stamped it

    fixture.chronometer->Set(3500000us);
    stream->Push(3500000);
    const auto second = fixture.source->Read();
    ASSERT_TRUE(second);
    // The same 100 ms are taken off: 3500000 - 100000 = 3400000.
    EXPECT_EQ(second->GetTimeStamp(), 3400000);
    // Clock time since StartCapture, 3500000 - 3000000. The 100 ms taken off the frames do not
    // enter into it.
    EXPECT_EQ(fixture.source->GetDuration(), 500000);

    // Stop ends the stream and the session.
    fixture.source->StopCapture();
    EXPECT_FALSE(fixture.source->IsCapturing());
    EXPECT_EQ(fixture.source->GetDuration(), 0);
    EXPECT_TRUE(stream->IsTerminated());
    EXPECT_EQ(fixture.factory->session->stops, 1);
    // After the stop, Read answers null, which tells a reading loop to finish.
    EXPECT_FALSE(fixture.source->Read());
}

TEST(VideoCameraCaptureSource, EndsWhenTheCameraStreamEnds)
{
    Fixture fixture;
    const auto device = MakeDevice({{"640 x 480", {FrameRate(30)}}});
    fixture.source->SetSettings(fixture.Settings({640, 480}, 30), Korvel::Rv::Provider(device));
    fixture.source->StartCapture();
    const auto stream = fixture.factory->session->provider->stream;
    // Pushed before the end on purpose: a frame already waiting must still be delivered, and only
    // the Read after it returns null.
    stream->Push(500000);
    stream->End();
    EXPECT_TRUE(fixture.source->Read());
    EXPECT_FALSE(fixture.source->Read());
}

TEST(VideoCameraCaptureSource, NullClockIsRefused)
{
    // Written out instead of EXPECT_THROW because the message is checked as well. FAIL records the
    // failure and returns without throwing, so the handler below cannot swallow it.
    try
    {
        VideoCameraCaptureSource source(nullptr, new Factory);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "NotNull can not initialized by null");
    }
}
