/*
 * Takes the capture controller through whole recordings with fake sources, processors and graph
 * builder, a chronometer set by hand and an observer that keeps a journal of its notifications.
 * Tests put the fakes into the builder, Initialize hands them to the controller, and start, pause
 * and stop are then judged by the journal, the fakes' state and the files left in a temporary
 * folder. A stop releases the graph, so a further recording needs another Initialize. Processor
 * errors are injected through the builder's events, often from a second thread. The watchdog for
 * silent inputs runs on its own thread but measures recorded time, so its tests move the
 * chronometer and then poll.
 */
#include "Capture/CachingRawStream.h"
#include "Capture/CaptureController.h"
#include "Capture/CaptureSourceDeliveryWatch.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/ErrorInfo.h"

#include "Fakes.h"
#include "LogCapture.h"

#include "Korvel/Proc/CodecFactoryException.h"
#include "Korvel/Proc/MuxerException.h"
#include "Korvel/Proc/ProcException.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Core/Statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::CaptureController;
using Korvel::Rv::ICaptureControllerEx;
using Korvel::Rv::ICaptureInfo;
using Korvel::Rv::ICaptureSource;
using Korvel::Rv::Provider;
using Journal = std::vector<std::string>;

// The uid is the type's number in decimal, which is where texts such as "uid 8208" and "name of
// 4097" in the expectations come from. The default area is not empty, so an input made without one
// passes the area check.
Provider Input(Korvel::Rv::DeviceTypeId type, QRect area = QRect(0, 0, 640, 480))
{
    Provider provider;
    provider.type = type;
    provider.uid = std::to_string(type);
    provider.captureArea = area;
    return provider;
}

class CaptureControllerTest : public testing::Test
{
protected:
    // The output folder exists from the start, since Initialize rejects a path whose folder is
    // missing. The builder's lists are only defaults: a test may replace them at any point before
    // its Initialize.
    CaptureControllerTest()
    {
        project = std::make_shared<Fakes::Project>(Korvel::ioPath(folder.path().toStdString()) / "Rec 1.mkv");
        settings.video.codec = Korvel::Rv::CreateDefaultVideoCodecSettings(Korvel::Rv::VideoCodecH264);
        builder().sources = {video, audio};
        builder().processors = {processor};
        controller.RegisterEventHandler(&observer);
    }
    // The controller was given the observer's address, so it has to let go of it before the
    // members are destroyed.
    ~CaptureControllerTest() override { controller.UnregisterEventHandler(&observer); }

    // The controller holds the same factory, so what a test changes here takes effect at the next
    // Initialize even though the controller already exists.
    Fakes::GraphBuilder& builder() { return *factory->builder; }

    // The project and settings are taken from the fixture at the time of the call, so a test can
    // swap them first.
    void Initialize(std::vector<Provider> inputs = {Input(Korvel::Rv::Screen)})
    {
        controller.Initialize(project, settings, inputs, Korvel::Rv::CaptureModeDefault);
    }

    QTemporaryDir folder;
    std::shared_ptr<Fakes::Chronometer> chronometer = std::make_shared<Fakes::Chronometer>();
    std::shared_ptr<Fakes::GraphBuilderFactory> factory = std::make_shared<Fakes::GraphBuilderFactory>();
    std::shared_ptr<Korvel::Rv::CaptureOverlayManager> overlays = std::make_shared<Korvel::Rv::CaptureOverlayManager>();
    std::shared_ptr<Fakes::Project> project;
    Korvel::Rv::CaptureSettings settings;
    boost::intrusive_ptr<Fakes::VideoSource> video = new Fakes::VideoSource;
    boost::intrusive_ptr<Fakes::AudioSource> audio = new Fakes::AudioSource;
    boost::intrusive_ptr<Fakes::Processor> processor = new Fakes::Processor;
    Fakes::Observer observer;
    // Declared last: it is constructed from the chronometer, factory and overlays above, and is
    // destroyed before the fakes and the observer.
    CaptureController controller{chronometer, factory, overlays};
};

// The life of one recording -------------------------------------------------------------------

TEST_F(CaptureControllerTest, RecordingLifecycleNotifiesBeforeAndAfterInOrder)
{
    // The two inputs are the 2 in the journal's start entries.
    Initialize({Input(Korvel::Rv::Screen), Input(Korvel::Rv::InputDevice)});
    EXPECT_EQ(1, builder().builds);
    // The builder is cleaned up once its graph has been built, within Initialize and not at the
    // end of the recording.
    EXPECT_EQ(1, builder().cleanups);

    controller.StartCapture();
    EXPECT_TRUE(controller.IsCapturing());
    EXPECT_TRUE(video->IsCapturing());
    EXPECT_TRUE(processor->running);

    controller.PauseCapture(Korvel::Rv::CapturePauseReasonModule);
    EXPECT_TRUE(controller.IsPaused());
    controller.ResumeCapture();
    EXPECT_FALSE(controller.IsPaused());

    controller.StopCapture(Korvel::Rv::CaptureStopReasonCancel);
    EXPECT_FALSE(controller.IsCapturing());
    EXPECT_FALSE(video->IsCapturing());
    EXPECT_FALSE(processor->running);

    // The number after a start is the count of inputs; after a pause or stop it is the reason,
    // here 1 for the module's pause and 1 for the cancel. Each command reports once before and
    // once after it took effect, and the final entry carries the project.
    EXPECT_EQ((Journal{"BeforeCaptureStarted 2", "AfterCaptureStarted 2", "BeforeCapturePaused 1", "AfterCapturePaused 1",
                       "BeforeCaptureResumed", "AfterCaptureResumed", "BeforeCaptureStopped 1", "AfterCaptureStopped project"}),
              observer.Journal());

    // Stop cleans up: the next start has nothing to start.
    EXPECT_THROW(controller.StartCapture(), std::logic_error);
}

TEST_F(CaptureControllerTest, ClockStartsBeforeTheSources)
{
    Initialize();
    std::vector<Korvel::Rv::ICaptureClock::Pauses> seen;
    chronometer->Set(2s);
    // Runs inside StartCapture, at the moment the source is started. The pause from 0 to 2 s is
    // listed only once the clock was started, so seeing it here proves the order. It also means
    // that the clock must be obtainable while a start is under way.
    video->onStart = [this, &seen] { seen.push_back(controller.GetCaptureClock()->GetAllPauses()); };
    controller.StartCapture();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ((Korvel::Rv::ICaptureClock::Pauses{{0us, 2s}}), seen.front());
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

TEST_F(CaptureControllerTest, DurationLeavesPausesOutAndStopsWithTheRecording)
{
    Initialize();
    chronometer->Set(1s);
    controller.StartCapture();
    chronometer->Set(2s);
    controller.PauseCapture(Korvel::Rv::CapturePauseReasonUser);
    chronometer->Set(4s);
    controller.ResumeCapture();
    chronometer->Set(5s);
    // Started at 1 s and paused from 2 s to 4 s: at 5 s that leaves 5 - 1 - 2 = 2 s recorded.
    EXPECT_EQ(2s, controller.GetCaptureDuration());
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    EXPECT_EQ(0us, controller.GetCaptureDuration());
}

TEST_F(CaptureControllerTest, StartFailureStopsWhatWasStartedAndTheClock)
{
    boost::intrusive_ptr<Fakes::VideoSource> failing = new Fakes::VideoSource;
    failing->SetStartThrows(true);
    // The failing source stands second, so the first one is already running when the start fails
    // and has to be stopped again.
    builder().sources = {video, failing};
    Initialize();
    EXPECT_THROW(controller.StartCapture(), ICaptureSource::InitializationException);
    EXPECT_FALSE(controller.IsCapturing());
    EXPECT_FALSE(video->IsCapturing());
    EXPECT_FALSE(processor->running);
    EXPECT_EQ(0us, controller.GetCaptureDuration());
    // A failed start leaves only the announcement: neither a started nor a stopped notification
    // follows it.
    EXPECT_EQ((Journal{"BeforeCaptureStarted 1"}), observer.Journal());
}

TEST_F(CaptureControllerTest, AFailingSourceStopDoesNotKeepTheProcessorsRunning)
{
    // The source's failure is passed on to the caller, but only after the processors were stopped,
    // the clock ended and the graph released.
    video->SetStopThrows(true);
    Initialize();
    controller.StartCapture();
    EXPECT_THROW(controller.StopCapture(Korvel::Rv::CaptureStopReasonStop), std::runtime_error);
    EXPECT_FALSE(controller.IsCapturing());
    EXPECT_FALSE(processor->running);
    EXPECT_EQ(0us, controller.GetCaptureDuration());
    EXPECT_THROW(controller.StartCapture(), std::logic_error); // everything was released
}

// Commands in the wrong state ---------------------------------------------------------------

TEST_F(CaptureControllerTest, CommandsInTheWrongStateOnlyLog)
{
    LogCapture log;
    // Nothing was initialized yet, so stop and resume meet an idle controller; both are to log and
    // return without throwing.
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    controller.ResumeCapture();
    Initialize();
    controller.StartCapture();
    controller.StartCapture();
    controller.PauseCapture(Korvel::Rv::CapturePauseReasonUser);
    controller.PauseCapture(Korvel::Rv::CapturePauseReasonUser);

    EXPECT_EQ(1, log.Count("already stopped"));
    EXPECT_EQ(1, log.Count("not paused"));
    // The searched texts must match the controller's log messages letter for letter, so a change
    // of wording there has to be made here too.
    EXPECT_EQ(1, log.Count("already stareted"));
    EXPECT_EQ(1, log.Count("already paused"));
    // Start and pause were called twice each, yet each appears with one pair of entries: a refused
    // command notifies nobody. The journal is compared before the last stop, which would add its
    // own entries.
    EXPECT_EQ((Journal{"BeforeCaptureStarted 1", "AfterCaptureStarted 1", "BeforeCapturePaused 0", "AfterCapturePaused 0"}),
              observer.Journal());
    EXPECT_EQ(1, video->startCount);
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

TEST_F(CaptureControllerTest, StartWithoutInitializeTellsBeforeAndThrows)
{
    LogCapture log;
    try
    {
        // The announcement goes out before the sources are checked, so observers hear of a start
        // with 0 inputs that then fails. An observer must not take the first notification for a
        // running recording.
        controller.StartCapture();
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(0, std::string(e.what()).rfind("StartCapture has been called without Initialize call!", 0));
    }
    EXPECT_EQ(1, log.Count("not set capture sources or converters", google::GLOG_ERROR));
    EXPECT_EQ((Journal{"BeforeCaptureStarted 0"}), observer.Journal());
}

TEST_F(CaptureControllerTest, PauseBeforeStartIsClearedByTheStart)
{
    Initialize();
    // A pause is accepted without a running recording, but it does not carry over: the start
    // begins unpaused.
    controller.PauseCapture(Korvel::Rv::CapturePauseReasonUser);
    EXPECT_TRUE(controller.IsPaused());
    controller.StartCapture();
    EXPECT_FALSE(controller.IsPaused());
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

// Initialize --------------------------------------------------------------------------------

TEST_F(CaptureControllerTest, MissingOutputFolderIsRejectedBeforeAnythingElse)
{
    // Only the folder is missing; the rest of the setup is valid. The check must come before the
    // graph is built, which the build count of 0 confirms.
    project = std::make_shared<Fakes::Project>(Korvel::ioPath(folder.path().toStdString()) / "missing" / "Rec.mkv");
    try
    {
        Initialize();
        FAIL();
    }
    catch (const ICaptureControllerEx::CanNotCreateOutputFileException& e)
    {
        EXPECT_EQ(ICaptureInfo::KindGeneral, e.kind);
    }
    EXPECT_EQ(0, builder().builds);
}

// An input with its area, and whether Initialize is expected to refuse it.
struct AreaCase
{
    Korvel::Rv::DeviceTypeId type;
    QRect area;
    bool rejected;
};

class CaptureControllerAreaTest : public CaptureControllerTest, public testing::WithParamInterface<AreaCase>
{
};

TEST_P(CaptureControllerAreaTest, EmptyAreasOfScreensAndWindowsAreRejected)
{
    // A valid screen stands first, so the check has to look at all inputs and not just at the
    // first one.
    const std::vector<Provider> inputs{Input(Korvel::Rv::Screen), Input(GetParam().type, GetParam().area)};
    if (GetParam().rejected)
    {
        try
        {
            Initialize(inputs);
            FAIL();
        }
        catch (const ICaptureControllerEx::InvalidAreaSizeException& e)
        {
            EXPECT_EQ(ICaptureInfo::KindVideo, e.kind);
        }
        // The refusal comes before the build, so there is no graph to take down again.
        EXPECT_EQ(0, builder().builds);
    }
    else
    {
        EXPECT_NO_THROW(Initialize(inputs));
        EXPECT_EQ(1, builder().builds);
    }
}

// Zero in one dimension is enough for a refusal, while a single pixel is accepted. Microphones and
// cameras have no area to capture, so their empty rectangle is no error.
INSTANTIATE_TEST_SUITE_P(Inputs, CaptureControllerAreaTest,
                         testing::Values(AreaCase{Korvel::Rv::Window, QRect(10, 10, 0, 100), true},
                                         AreaCase{Korvel::Rv::Screen, QRect(10, 10, 100, 0), true},
                                         AreaCase{Korvel::Rv::Window, QRect(10, 10, 1, 1), false},
                                         AreaCase{Korvel::Rv::InputDevice, QRect(), false},
                                         AreaCase{Korvel::Rv::WebCamera, QRect(), false}));

// An exception thrown during the build and what Initialize should turn it into.
struct InitFailureCase
{
    const char* name;
    std::function<void()> thrower;
    // Expected: camera, init with that kind, or passed on as it was.
    enum
    {
        Camera,
        Init,
        Unchanged
    } outcome;
    // Compared only when the outcome is Init; a camera failure is expected to be of the video kind
    // whatever stands here.
    std::int32_t kind;
};

class CaptureControllerInitFailureTest : public CaptureControllerTest,
                                         public testing::WithParamInterface<InitFailureCase>
{
};

TEST_P(CaptureControllerInitFailureTest, SourceInitialisationErrorsAreTranslated)
{
    // The exception leaves from inside the build, the place where real sources are created. Should
    // Initialize return normally, FAIL reports it, and an exception of a type not caught below
    // fails the test as well.
    builder().onBuild = [](const Korvel::Rv::ICaptureGraphBuilder::Context&) { GetParam().thrower(); };
    try
    {
        Initialize();
        FAIL() << GetParam().name;
    }
    catch (const ICaptureControllerEx::CameraCaptureInitException& e)
    {
        EXPECT_EQ(InitFailureCase::Camera, GetParam().outcome) << GetParam().name;
        EXPECT_EQ(ICaptureInfo::KindVideo, e.kind);
    }
    catch (const ICaptureControllerEx::InitException& e)
    {
        EXPECT_EQ(InitFailureCase::Init, GetParam().outcome) << GetParam().name;
        EXPECT_EQ(GetParam().kind, e.kind) << GetParam().name;
    }
    catch (const Korvel::Proc::CodecFactoryException&)
    {
        EXPECT_EQ(InitFailureCase::Unchanged, GetParam().outcome) << GetParam().name;
    }
}

// The audio and video kinds of a source are carried over to the matching kinds of the controller.
// A kind it does not know, such as 7, becomes the general one, and a codec error passes through
// untouched so that its own type stays visible to the caller.
INSTANTIATE_TEST_SUITE_P(
    Errors, CaptureControllerInitFailureTest,
    testing::Values(
        InitFailureCase{"camera", [] { throw Korvel::Rv::VideoCameraCaptureSourceException(); }, InitFailureCase::Camera, 2},
        InitFailureCase{"audio source", [] { throw ICaptureSource::InitializationException(ICaptureSource::KindAudio); },
                        InitFailureCase::Init, ICaptureInfo::KindAudio},
        InitFailureCase{"video source", [] { throw ICaptureSource::InitializationException(ICaptureSource::KindVideo); },
                        InitFailureCase::Init, ICaptureInfo::KindVideo},
        InitFailureCase{"unknown source kind", [] { throw ICaptureSource::InitializationException(7); },
                        InitFailureCase::Init, ICaptureInfo::KindGeneral},
        InitFailureCase{"codec", [] { throw Korvel::Proc::CodecFactoryException("no encoder"); },
                        InitFailureCase::Unchanged, 0}),
    [](const testing::TestParamInfo<InitFailureCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CaptureControllerTest, BuilderGetsTheRecordingsContext)
{
    // These checks run during Initialize, because the context is only handed over for the build.
    // Comparing addresses shows that the builder gets the project and the registry themselves and
    // not copies, so an entry it adds ends up in the controller.
    builder().onBuild = [this](const Korvel::Rv::ICaptureGraphBuilder::Context& context) {
        EXPECT_EQ(project.get(), &context.project);
        EXPECT_EQ(2u, context.providers.size());
        EXPECT_EQ(30.0, context.sourceContext.settings.video.frameRate);
        EXPECT_EQ(overlays, context.sourceContext.overlayManager);
        EXPECT_EQ(&controller.GetCaptureSourceRegistry(), &context.sourceContext.sourceRegistry);
        context.sourceContext.sourceRegistry["camera"] = video;
    };
    Initialize({Input(Korvel::Rv::Screen), Input(Korvel::Rv::SystemAudio)});
    EXPECT_EQ(controller.GetCaptureClock(), builder().clock);
    // The entry made during the build outlives Initialize; it stays until Cleanup.
    EXPECT_EQ(1u, controller.GetCaptureSourceRegistry().size());
    controller.Cleanup();
    EXPECT_TRUE(controller.GetCaptureSourceRegistry().empty());
}

// Audio levels ------------------------------------------------------------------------------

TEST_F(CaptureControllerTest, AudioLevelsComeFromTheMixedSourcesWithVolumeControl)
{
    // The three levels differ, so a mix-up of the two sources would show. The sources are
    // reachable only through the mixer: the controller has to look inside it.
    boost::intrusive_ptr<Fakes::AudioSource> microphone = new Fakes::AudioSource(Korvel::Rv::InputDevice);
    boost::intrusive_ptr<Fakes::AudioSource> system = new Fakes::AudioSource(Korvel::Rv::SystemAudio);
    microphone->SetVolume(0.5);
    system->SetVolume(0.75);
    boost::intrusive_ptr<Fakes::AudioMixer> mixer = new Fakes::AudioMixer({microphone, system});
    builder().sources = {video, mixer};
    Initialize();

    EXPECT_EQ(0.5, controller.GetAudioLevel(Input(Korvel::Rv::InputDevice)));
    EXPECT_EQ(0.75, controller.GetAudioLevel(Input(Korvel::Rv::SystemAudio)));
    // A screen has no volume, so the answer is 0 and not an error.
    EXPECT_EQ(0.0, controller.GetAudioLevel(Input(Korvel::Rv::Screen)));
    controller.ChangeAudioLevel(Input(Korvel::Rv::SystemAudio), 0.25);
    EXPECT_EQ(0.25, system->GetVolume());

    // After the cleanup the sources are forgotten, so the levels read 0 even though the fakes
    // still exist and keep their volumes.
    controller.Cleanup();
    EXPECT_EQ(0.0, controller.GetAudioLevel(Input(Korvel::Rv::InputDevice)));
    EXPECT_EQ(0.0, controller.GetAudioLevel(Input(Korvel::Rv::SystemAudio)));
}

TEST_F(CaptureControllerTest, WithoutAMixerTheSourceListIsSearched)
{
    // A microphone without volume control, placed last in the list. Since a later match replaces
    // an earlier one, it would win with 0.1 if it were not passed over; the expected 1.0 is the
    // level of the adjustable source before it.
    boost::intrusive_ptr<Fakes::AudioSource> fixed = new Fakes::AudioSource(Korvel::Rv::InputDevice, false);
    fixed->SetVolume(0.1);
    builder().sources = {video, audio, fixed};
    Initialize();
    EXPECT_EQ(1.0, controller.GetAudioLevel(Input(Korvel::Rv::InputDevice)));
}

// Errors while recording ---------------------------------------------------------------------

template <class E>
std::exception_ptr Thrown(const E& error)
{
    // Throwing and catching on the spot gives an exception_ptr like the one a processor thread
    // would deliver. The error is thrown as the type E it was passed as, so that type is what
    // handlers see later.
    try
    {
        boost::throw_exception(error);
    }
    catch (...)
    {
        return std::current_exception();
    }
}

// Attaches the code as error information to a muxer exception. Taking a plain int lets a test use
// bare numbers as well as the enumeration's names.
std::exception_ptr MuxerError(int code)
{
    Korvel::Proc::MuxerException error("write failed");
    error << Korvel::Proc::TagTranscodingErrorCode(static_cast<Korvel::Proc::TranscodingErrors>(code));
    return Thrown(error);
}

TEST_F(CaptureControllerTest, ProcessorErrorsReachObserversTranslatedOnTheirThread)
{
    Initialize();
    controller.StartCapture();
    ASSERT_NE(nullptr, builder().events);

    // Delivered from a second thread, as a running processor would do it. The observer is called
    // directly on that thread, so after the join the errors are complete and can be read without a
    // lock.
    std::thread processorThread([this] {
        builder().events->OnException(MuxerError(22));
        builder().events->OnException(MuxerError(33));
        builder().events->OnException(Thrown(ICaptureSource::ReadException(ICaptureSource::KindAudio)));
        builder().events->OnException(Thrown(std::runtime_error("other")));
    });
    processorThread.join();

    ASSERT_EQ(4u, observer.errors.size());
    // The messages and codes are derived from what the observer received, not from what was
    // thrown, so this also checks the translation in between.
    const auto info = [this](std::size_t i) { return Korvel::Rv::GetErrorInfoFromException(observer.errors[i]); };
    EXPECT_EQ("No disk space left.", info(0).message);
    EXPECT_EQ(7, info(0).code);
    EXPECT_EQ("Invalid destination path. Can't access the specified output folder.", info(1).message);
    EXPECT_EQ(3, info(2).code);
    // An error the controller has no translation for is passed on with its own type.
    EXPECT_THROW(std::rethrow_exception(observer.errors[3]), std::runtime_error);

    // The recording goes on; the observer decides.
    EXPECT_TRUE(controller.IsCapturing());
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

// Every way the writing of the file can fail reaches the user as the write-failure text, never as
// "Something goes wrong": a read-ahead stall (the writer took nothing for its limit), any other
// muxer failure (I/O errors) and a processor that gave up on its muxer.
TEST_F(CaptureControllerTest, WriterFailuresAreReportedAsWriteFailures)
{
    // The four failures differ in type and in whether they carry a code, but must end in the same
    // message. The muxer exception without a code shows that the type alone is enough; for the
    // plain processor exception it is the code that makes it a write failure.
    const std::vector<std::pair<const char*, std::exception_ptr>> failures = {
        {"read-ahead stall",
         Thrown(Korvel::Rv::CachingRawStream::ReadAheadStallException("The read-ahead queue stayed full"))},
        {"muxer I/O error", MuxerError(Korvel::Proc::TRANSCODING_ERROR_MUXER_FAILURE)},
        {"muxer without a code", Thrown(Korvel::Proc::MuxerException("av_write_frame failed"))},
        {"processor gave up on the muxer",
         Thrown(Korvel::Proc::ProcException("The muxer took no packet")
                << Korvel::Proc::TagTranscodingErrorCode(Korvel::Proc::TRANSCODING_ERROR_MUXER_FAILURE))},
    };
    Initialize();
    controller.StartCapture();
    std::thread processorThread([&] {
        for (const auto& failure : failures)
            builder().events->OnException(failure.second);
    });
    processorThread.join();

    // Stops the test if an error is missing, because the loop below indexes both lists with the
    // same position.
    ASSERT_EQ(failures.size(), observer.errors.size());
    for (std::size_t i = 0; i < failures.size(); ++i)
    {
        const Korvel::Rv::ErrorInfo info = Korvel::Rv::GetErrorInfoFromException(observer.errors[i]);
        EXPECT_EQ("Writing the recording to the file failed. The recording may be incomplete.", info.message)
            << failures[i].first;
        EXPECT_EQ(7, info.code) << failures[i].first;
    }
    // A processor failure of another kind keeps its own classification.
    builder().events->OnException(
        Thrown(Korvel::Proc::ProcException("encoder") << Korvel::Proc::TagTranscodingErrorCode(
                   Korvel::Proc::TRANSCODING_ERROR_ENCODER_FAILURE)));
    // The exception type is that of the last failure above and only the code differs, so the code
    // has to decide: an encoder failure gives 10, not the 7 of a failed write.
    EXPECT_EQ(10, Korvel::Rv::GetErrorInfoFromException(observer.errors.back()).code);
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

// The end of the recording is part of the stop: a write that fails while the files are finished
// (the last packets, the trailer, the close, streams that did not drain) fails the stop, after the
// observers heard the end and the files were checked; the kept file stays.
TEST_F(CaptureControllerTest, AFailureWhileTheFilesAreFinishedFailsTheStop)
{
    struct Case
    {
        const char* name;
        // A function rather than a finished exception, so the error is created on the writer
        // thread at the time of the stop.
        std::function<std::exception_ptr()> failure;
        std::string message;
    };
    const Case cases[] = {
        {"disk full in the drain", [] { return MuxerError(Korvel::Proc::TRANSCODING_ERROR_NO_SPACE_LEFT); },
         "No disk space left."},
        {"close failed", [] { return Thrown(Korvel::Proc::MuxerException("Can't close output file")); },
         "Writing the recording to the file failed. The recording may be incomplete."},
        {"streams did not drain",
         [] {
             return Thrown(Korvel::Proc::ProcException("The streams did not end; the end of the output is lost")
                           << Korvel::Proc::TagTranscodingErrorCode(Korvel::Proc::TRANSCODING_ERROR_MUXER_FAILURE));
         },
         "Writing the recording to the file failed. The recording may be incomplete."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The file is given content, so the check of the outputs finds nothing wrong and the
        // injected failure is the only reason for the stop to fail. Opening for writing empties
        // it, so each round begins with the same eight bytes.
        QFile recording(QString::fromStdString(project->GetFilePath().utf8string()));
        ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
        recording.write("recorded");
        recording.close();
        // No muxer is given, so there is no packet count to go by and a file with content passes.
        builder().outputs = {Korvel::Rv::CaptureOutput{project->GetFilePath(), nullptr}};
        // Called while StopCapture is stopping the processor. The join holds the stop up until the
        // other thread has delivered its error, so the failure falls inside the stop for certain.
        // It also means that taking in an error must not wait for the stop to finish, or both
        // threads would hang.
        processor->onStop = [this, &c] {
            std::thread writer([this, &c] { builder().events->OnException(c.failure()); });
            writer.join();
        };
        Initialize();
        controller.StartCapture();
        // Errors of earlier rounds are dropped, so the count of one at the end of the round
        // belongs to this stop.
        observer.errors.clear();
        try
        {
            controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
            // Records the failure without leaving the test, so the checks after the handler still
            // run.
            ADD_FAILURE() << "the stop succeeded";
        }
        catch (...)
        {
            EXPECT_EQ(c.message, Korvel::Rv::GetErrorInfoFromException(std::current_exception()).message);
        }
        // The end was announced although the stop threw, so an observer that waits for it is not
        // left hanging.
        EXPECT_EQ("AfterCaptureStopped project", observer.Journal().back());
        EXPECT_FALSE(controller.IsCapturing());
        EXPECT_TRUE(recording.exists()) << "what was written is kept";
        // The failure was reported to the observers as well, as it happened.
        EXPECT_EQ(1u, observer.errors.size());
    }
    // A failure after the stop belongs to no stop.
    processor->onStop = nullptr;
    // A full recording after three failed stops: the failure remembered from the last one must not
    // be charged to this stop. The output still names the file written in the last round, so the
    // file check passes as well.
    Initialize();
    controller.StartCapture();
    EXPECT_NO_THROW(controller.StopCapture(Korvel::Rv::CaptureStopReasonStop));
}

// A failing release does not cut the stop short: the observers hear the end (a scheduler waits
// for it) and the files are checked before the failure is passed on.
TEST_F(CaptureControllerTest, AFailingReleaseStillEndsTheStopForTheObservers)
{
    // The output is named but never written. Two things therefore go wrong in this stop: the
    // source throws a runtime_error and the recording's file is missing. The caller must see the
    // second, as a WriteException.
    builder().outputs = {Korvel::Rv::CaptureOutput{project->GetFilePath(), nullptr}};
    video->SetStopThrows(true);
    Initialize();
    controller.StartCapture();
    try
    {
        controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
        ADD_FAILURE() << "the stop succeeded";
    }
    catch (const ICaptureInfo::WriteException&)
    {
        // No file was written: that is what the user learns, not the source's failure.
    }
    EXPECT_EQ("AfterCaptureStopped project", observer.Journal().back());
    EXPECT_FALSE(controller.IsCapturing());
}

// Inputs that deliver nothing ------------------------------------------------------------------

template <class Interface>
boost::intrusive_ptr<Korvel::Rv::CaptureSourceDeliveryWatch<Interface>> Watched(boost::intrusive_ptr<Interface> source,
                                                                                 Korvel::Rv::DeviceTypeId type,
                                                                                 const std::string& name)
{
    // Puts a source behind a watch that knows the input's name and type, which is what a report
    // later quotes. The fake builder hands out its sources as they are, so a test that needs the
    // watch has to add it itself.
    Provider input = Input(type);
    input.name = name;
    return new Korvel::Rv::CaptureSourceDeliveryWatch<Interface>(std::move(source), input);
}

// Turns errors into text of the form "kind description", so that a whole list can be compared at
// once. Anything but a read error becomes "other", which keeps the positions and the count intact.
std::vector<std::string> ErrorDescriptions(const std::vector<std::exception_ptr>& errors)
{
    std::vector<std::string> descriptions;
    for (const auto& error : errors)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const ICaptureInfo::ReadException& e)
        {
            descriptions.push_back(std::to_string(e.kind) + " " + Korvel::GetDescription(e));
        }
        catch (...)
        {
            descriptions.push_back("other");
        }
    }
    return descriptions;
}

// A microphone that delivers nothing is reported, named, once the recording has run for the
// limit; the screen that delivers is not. Paused time does not count towards the limit.
TEST_F(CaptureControllerTest, AnInputThatDeliversNothingIsReportedByName)
{
    auto screen = Watched<Korvel::Rv::IVideoCaptureSource>(video, Korvel::Rv::Screen, "Screen 1");
    auto microphone = Watched<Korvel::Rv::IAudioCaptureSource>(audio, Korvel::Rv::InputDevice, "Quiet Mic");
    builder().sources = {screen, microphone};
    // Set before Initialize and measured in recorded time, not in the real time the test takes.
    controller.SetFirstDeliveryLimit(1000ms);
    Initialize();
    controller.StartCapture();
    // The frame is read through the watch, not from the source beneath it, since the watch can
    // only notice what passes through it.
    video->Script(Fakes::MakeFrame(0));
    ASSERT_NE(nullptr, screen->Read());

    // Half a second is recorded before the pause. The chronometer then runs to 5 s, far beyond the
    // limit, but the 4.5 s in between do not count, so nothing may be reported yet.
    chronometer->Set(500ms);
    controller.PauseCapture(Korvel::Rv::CapturePauseReasonUser);
    chronometer->Set(5s);
    std::this_thread::sleep_for(300ms); // the watchdog looks several times meanwhile
    const Journal paused = observer.Journal();
    EXPECT_EQ(0, std::count(paused.begin(), paused.end(), "OnCaptureError"));
    controller.ResumeCapture();
    // 5600 ms less the 4500 ms of the pause is 1100 ms, just over the limit of 1000 ms.
    chronometer->Set(5600ms); // 1.1 s recorded

    // The report comes from the watchdog's thread at its next look, so the test has to wait for
    // it. The journal is copied once per try, so both ends of the count refer to the same list.
    ASSERT_TRUE(Fakes::WaitUntil([this] {
        const Journal journal = observer.Journal();
        return std::count(journal.begin(), journal.end(), "OnCaptureError") == 1;
    }));
    // Stopped before the errors are looked at, so the list is not read while the recording can
    // still add to it.
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    // The leading 1 is the audio kind and 8208 the number of the microphone's type. Comparing the
    // whole list also proves that the screen, which delivered its frame, was not reported.
    EXPECT_EQ((std::vector<std::string>{"1 The input \"Quiet Mic\" (uid 8208) delivered nothing within 1000 ms of "
                                        "recording"}),
              ErrorDescriptions(observer.errors));
    EXPECT_EQ(3, Korvel::Rv::GetErrorInfoFromException(observer.errors.front()).code);
}

// Every input of a mixer is watched on its own; stopping before the limit reports nothing.
TEST_F(CaptureControllerTest, MixedInputsAreWatchedAndAStopBeforeTheLimitReportsNothing)
{
    boost::intrusive_ptr<Fakes::AudioSource> system = new Fakes::AudioSource(Korvel::Rv::SystemAudio);
    auto systemWatch = Watched<Korvel::Rv::IAudioCaptureSource>(system, Korvel::Rv::SystemAudio, "System Audio");
    auto microphone = Watched<Korvel::Rv::IAudioCaptureSource>(audio, Korvel::Rv::InputDevice, "Quiet Mic");
    boost::intrusive_ptr<Fakes::AudioMixer> mixer = new Fakes::AudioMixer({systemWatch, microphone});
    // Only the mixer is in the list, so the watches can be found only by looking at its inputs.
    builder().sources = {mixer};
    controller.SetFirstDeliveryLimit(1000ms);

    Initialize();
    controller.StartCapture();
    // 900 ms are recorded, 100 ms short of the limit.
    chronometer->Set(900ms);
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    EXPECT_TRUE(observer.errors.empty());

    // The same watches serve a second recording, and time spent in the first must not count
    // towards it.
    Initialize();
    controller.StartCapture();
    // The system sound delivers and the microphone does not, so exactly one of the mixer's two
    // inputs is left to report.
    system->Script(new Fakes::AudioPacket(0, 20000));
    ASSERT_NE(nullptr, systemWatch->Read());
    // This recording started at 900 ms, so 1100 ms have been recorded and the limit is passed.
    chronometer->Set(2s);
    ASSERT_TRUE(Fakes::WaitUntil([this] {
        const Journal journal = observer.Journal();
        return std::count(journal.begin(), journal.end(), "OnCaptureError") == 1;
    }));
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    ASSERT_EQ(1u, observer.errors.size());
    EXPECT_NE(std::string::npos, ErrorDescriptions(observer.errors).front().find("\"Quiet Mic\""));
}

// An observer that stops the recording right inside OnCaptureError, on the watchdog's thread: the
// stop cannot wait for the thread it runs on. The process goes on, the error arrived, the
// recording stopped, and the next recording is watched again.
class StoppingObserver : public Fakes::Observer
{
public:
    explicit StoppingObserver(CaptureController& controller)
        : m_controller(controller)
    {
    }
    void OnCaptureError(const std::exception_ptr& error) override
    {
        // The error is stored first, so it is on record before the stop begins.
        Fakes::Observer::OnCaptureError(error);
        m_controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
        // Set only after StopCapture has returned. The test waits for this flag and may then rely
        // on the stop being complete.
        stopped = true;
    }
    // Written on the watchdog's thread and polled by the test's thread.
    std::atomic<bool> stopped{false};

private:
    CaptureController& m_controller;
};

TEST_F(CaptureControllerTest, AnObserverMayStopTheRecordingFromTheWatchdogsReport)
{
    StoppingObserver stopper(controller);
    controller.RegisterEventHandler(&stopper);
    auto microphone = Watched<Korvel::Rv::IAudioCaptureSource>(audio, Korvel::Rv::InputDevice, "Quiet Mic");
    auto camera = Watched<Korvel::Rv::IVideoCaptureSource>(video, Korvel::Rv::WebCamera, "Dark Camera");
    controller.SetFirstDeliveryLimit(1000ms);
    // The second round shows that a stop from the watchdog's own thread leaves the controller able
    // to watch the next recording.
    for (int recording = 1; recording <= 2; ++recording)
    {
        SCOPED_TRACE(recording);
        // Cleared before the start; a flag left over from the first round would end the wait at
        // once.
        stopper.stopped = false;
        builder().sources = {microphone, camera};
        builder().processors = {new Fakes::Processor};
        // The rounds start at 10 s and 20 s, and moving on by 2 s passes the limit of 1 s in
        // either.
        chronometer->Set(recording * 10s);
        Initialize();
        controller.StartCapture();
        chronometer->Set(recording * 10s + 2s);
        ASSERT_TRUE(Fakes::WaitUntil([&stopper] { return stopper.stopped.load(); }));
        EXPECT_FALSE(controller.IsCapturing());
        // Both inputs delivered nothing; the stop ends the reports after the first.
        ASSERT_EQ(static_cast<std::size_t>(recording), stopper.errors.size());
        // The microphone stands before the camera in the list and is reported first. The stop
        // inside that report keeps the camera from being reported, so the list grows by just one
        // error a round.
        EXPECT_NE(std::string::npos, ErrorDescriptions(stopper.errors).back().find("\"Quiet Mic\""));
    }
    const Journal journal = stopper.Journal();
    EXPECT_EQ(2, std::count(journal.begin(), journal.end(), "AfterCaptureStopped project"));
    // The observer is local to the test and is destroyed before the fixture's controller, so its
    // address must be taken back here.
    controller.UnregisterEventHandler(&stopper);
}

// A recording whose file is missing, empty or holds no media packet when it stops is a failure,
// never a success; a file without media (empty, or the container header alone) is removed, and a
// side file without media fails nothing.
using OutputListBuilder = Fakes::GraphBuilder;

// Counts its packets the way the program's muxer does: a statistics node with a "count".
class CountingMuxer : public Korvel::RefCounted<Korvel::Proc::IMuxer>
{
public:
    explicit CountingMuxer(std::uint64_t packets)
        : m_packets(packets)
    {
    }
    Korvel::Index AddStream(boost::intrusive_ptr<const Korvel::Conf::IFormatCodec>) override { return 0; }
    void WriteHeader(int) override {}
    // Writing does not change the count: it is fixed by the constructor, so a case can pair any
    // number of packets with any file.
    void Write(Korvel::Index, boost::intrusive_ptr<Korvel::Proc::IData>) override {}
    void Close() override {}
    boost::intrusive_ptr<Korvel::Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Korvel::Core::Property GetStatistic() const override
    {
        // The count sits in a node below the root, so the controller has to find it there rather
        // than at the top.
        Korvel::Core::Property root = Korvel::Core::GetRootItem();
        root.Add(Korvel::Core::MakeStatistics("muxer", 0, m_packets));
        return root;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return "matroska"; }

private:
    std::uint64_t m_packets;
};

TEST(CaptureControllerOutputTest, StopFailsWhenAnOutputHoldsNoRecording)
{
    // Size and packets are set apart from each other, because a file can have bytes and still hold
    // no media: 6 bytes with 0 packets stands for a header alone.
    struct Output
    {
        const char* name;
        // -1: no file; else the bytes written into it.
        int bytes;
        // -1: the muxer is not known; else the packets it wrote.
        int packets;
    };
    struct Case
    {
        const char* name;
        std::vector<Output> outputs;
        bool fails;
        // The files left afterwards.
        QStringList kept;
    };
    // The expectation has two parts, whether the stop fails and which files remain, and they do
    // not go hand in hand: a side file with only a header is removed while the stop succeeds, and
    // a full camera file stays although the recording itself is lost.
    const Case cases[] = {
        {"media written", {{"Rec.mkv", 6, 12}}, false, {"Rec.mkv"}},
        {"muxer unknown", {{"Rec.mkv", 6, -1}}, false, {"Rec.mkv"}},
        {"header only", {{"Rec.mkv", 6, 0}}, true, {}},
        // The recording is the project's file (Rec.mkv): a side file that got nothing goes, and
        // the complete recording beside it is no failure.
        {"camera file header only", {{"Rec.mkv", 6, 12}, {"Rec_webcamera.mkv", 6, 0}}, false, {"Rec.mkv"}},
        {"empty side file", {{"Rec.mkv", 6, 12}, {"Empty.mkv", 0, -1}}, false, {"Rec.mkv"}},
        {"recording header only, camera file full", {{"Rec_webcamera.mkv", 6, 12}, {"Rec.mkv", 6, 0}}, true,
         {"Rec_webcamera.mkv"}},
        // Outputs that do not name the recording: any file without media fails it.
        {"no file", {{"Gone.mkv", -1, 0}}, true, {}},
        {"unnamed outputs, one header only", {{"One.mkv", 6, 12}, {"Two.mkv", 6, 0}}, true, {"One.mkv"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the listing at the end shows only what this case left
        // behind.
        QTemporaryDir folder;
        const auto path = [&folder](const char* name) { return Korvel::ioPath(folder.filePath(name).toStdString()); };
        auto factory = std::make_shared<Fakes::GraphBuilderFactory>();
        auto builder = std::make_shared<OutputListBuilder>();
        factory->builder = builder;
        builder->sources = {new Fakes::VideoSource};
        builder->processors = {new Fakes::Processor};
        for (const Output& output : c.outputs)
        {
            // The files are made before the recording starts, since the fakes write nothing. Minus
            // one skips this step, while 0 creates an empty file, and the two are different cases.
            if (output.bytes >= 0)
            {
                QFile file(folder.filePath(output.name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(output.bytes, 'h'));
            }
            // Stays null for minus one, where the controller knows no packet count and can judge
            // the file only by its size.
            boost::intrusive_ptr<Korvel::Proc::IMuxer> muxer;
            if (output.packets >= 0)
                muxer = new CountingMuxer(static_cast<std::uint64_t>(output.packets));
            builder->outputs.push_back(Korvel::Rv::CaptureOutput{path(output.name), muxer});
        }
        Fakes::Observer observer;
        CaptureController controller(std::make_shared<Fakes::Chronometer>(), factory,
                                     std::make_shared<Korvel::Rv::CaptureOverlayManager>());
        controller.RegisterEventHandler(&observer);
        Korvel::Rv::CaptureSettings settings;
        settings.video.codec = Korvel::Rv::CreateDefaultVideoCodecSettings(Korvel::Rv::VideoCodecH264);
        // The project's file is Rec.mkv in all cases. An output of that path is the recording; in
        // the cases that list only other names, no output can be recognised as it.
        controller.Initialize(std::make_shared<Fakes::Project>(path("Rec.mkv")), settings, {Input(Korvel::Rv::Screen)},
                              Korvel::Rv::CaptureModeDefault);
        controller.StartCapture();
        if (!c.fails)
        {
            EXPECT_NO_THROW(controller.StopCapture(Korvel::Rv::CaptureStopReasonStop));
        }
        else
        {
            try
            {
                controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
                ADD_FAILURE() << "the stop succeeded";
            }
            catch (const ICaptureInfo::WriteException&)
            {
                // Only a WriteException is caught, so a stop that fails with another type fails
                // the test. The message has to be the general one for a failed write.
                const auto info = Korvel::Rv::GetErrorInfoFromException(std::current_exception());
                EXPECT_EQ(7, info.code);
                EXPECT_EQ("Writing the recording to the file failed. The recording may be incomplete.", info.message);
            }
        }
        // Stopped either way: the observers were told, the controller is idle.
        EXPECT_EQ("AfterCaptureStopped project", observer.Journal().back());
        EXPECT_FALSE(controller.IsCapturing());
        // The listing is sorted by name, so a case that keeps more than one file has to list them
        // in that order.
        EXPECT_EQ(c.kept, QDir(folder.path()).entryList(QDir::Files, QDir::Name));
        controller.UnregisterEventHandler(&observer);
    }
}

// A failed Initialize keeps nothing of what the build made: no source, no processor, no registry
// entry (the web camera's preview would hold the streaming camera).
TEST_F(CaptureControllerTest, FailedInitializeReleasesWhatTheBuildMade)
{
    Initialize(); // an earlier graph that was never started
    // The builder registers a source and then fails, so there is something to release that the
    // controller never received as a finished graph.
    builder().onBuild = [this](const Korvel::Rv::ICaptureGraphBuilder::Context& context) {
        context.sourceContext.sourceRegistry["WEBCAMERA"] = video;
        throw Korvel::Proc::CodecFactoryException("no encoder");
    };
    // At this point the fixture, the builder's list and the controller's first graph refer to the
    // source. A lower count afterwards shows that the failed call gave up the old graph too,
    // instead of leaving it in place.
    const long before = video->GetRefCount();
    EXPECT_THROW(Initialize(), Korvel::Proc::CodecFactoryException);
    EXPECT_TRUE(controller.GetCaptureSourceRegistry().empty());
    EXPECT_EQ(2, builder().cleanups); // after the first build and after the failed one
    EXPECT_LT(video->GetRefCount(), before); // the controller's list let go of it too
    // Neither the old graph nor the failed one can be started.
    EXPECT_THROW(controller.StartCapture(), std::logic_error);
}

// Observers must not call back synchronously -------------------------------------------------

class ReentrantObserver : public Fakes::Observer
{
public:
    explicit ReentrantObserver(CaptureController& controller)
        : m_controller(controller)
    {
    }
    void AfterCaptureStarted(const std::shared_ptr<Korvel::Rv::IProject>&, const Korvel::Rv::CaptureSettings&,
                             const std::vector<Provider>&) override
    {
        // Called on the thread that is still inside StartCapture. The controller is expected to
        // notice this and throw, since waiting for a command that cannot finish would never end.
        m_controller.IsCapturing();
    }

private:
    CaptureController& m_controller;
};

TEST_F(CaptureControllerTest, SynchronousCallBackFromAnObserverFailsInsteadOfDeadlocking)
{
    Initialize();
    ReentrantObserver reentrant(controller);
    controller.RegisterEventHandler(&reentrant);
    try
    {
        // The observer does not catch the exception, so it comes out of StartCapture, after the
        // capture itself was started.
        controller.StartCapture();
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("called again from one of its own notifications"));
    }
    // Taken back before the rest of the test, because the observer is local and the controller
    // keeps only its address.
    controller.UnregisterEventHandler(&reentrant);
    // The start itself went through; the controller is still usable.
    EXPECT_TRUE(controller.IsCapturing());
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    EXPECT_FALSE(controller.IsCapturing());
}

// The recording module's pattern: on an error, post the stop to the GUI thread.
class PostingObserver : public Fakes::Observer
{
public:
    PostingObserver(CaptureController& controller, QObject* guiObject)
        : m_controller(controller)
        , m_guiObject(guiObject)
    {
    }
    // Runs on the thread that reported the error and only posts the work, so the controller is not
    // called from within its own notification. The posted call uses this object, which therefore
    // has to live until the event was handled.
    void OnCaptureError(const std::exception_ptr& error) override
    {
        Fakes::Observer::OnCaptureError(error);
        errorThread = std::this_thread::get_id();
        QMetaObject::invokeMethod(
            m_guiObject,
            [this] {
                stopThread = std::this_thread::get_id();
                // Both commands run later in the thread of the GUI object, outside any
                // notification, which is why they are allowed here.
                m_controller.PauseCapture(Korvel::Rv::CapturePauseReasonModule);
                m_controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
            },
            Qt::QueuedConnection);
    }

    // Written on the error's thread; the test joins that thread before reading it.
    std::thread::id errorThread;
    std::thread::id stopThread;

private:
    CaptureController& m_controller;
    QObject* m_guiObject;
};

TEST_F(CaptureControllerTest, ErrorObserverPostingToTheGuiThreadStopsTheRecording)
{
    // Leaves the posting observer as the only one. The fixture's destructor unregisters the same
    // observer again, so doing that twice must be harmless.
    controller.UnregisterEventHandler(&observer);
    QObject guiObject;
    PostingObserver posting(controller, &guiObject);
    controller.RegisterEventHandler(&posting);
    Initialize();
    controller.StartCapture();

    std::thread processorThread([this] { builder().events->OnException(MuxerError(22)); });
    processorThread.join();
    // The stop is waiting in the event queue, and nothing has processed events yet, so the
    // recording is still running.
    EXPECT_TRUE(controller.IsCapturing());

    // The GUI object belongs to the test's thread, so the posted stop runs inside processEvents,
    // called from this wait. The wait ends with the notification that closes the recording.
    ASSERT_TRUE(Fakes::WaitUntil([&posting] {
        QCoreApplication::processEvents();
        return !posting.Journal().empty() && posting.Journal().back() == "AfterCaptureStopped project";
    }));
    EXPECT_NE(std::this_thread::get_id(), posting.errorThread);
    EXPECT_EQ(std::this_thread::get_id(), posting.stopThread);
    // The error stands between the start and the pause: it was reported at once, while the
    // reaction to it came from the queue afterwards. The pause reason 1 is the module's and the
    // stop reason 0 is the ordinary stop.
    EXPECT_EQ((Journal{"BeforeCaptureStarted 1", "AfterCaptureStarted 1", "OnCaptureError", "BeforeCapturePaused 1",
                       "AfterCapturePaused 1", "BeforeCaptureStopped 0", "AfterCaptureStopped project"}),
              posting.Journal());
    EXPECT_FALSE(controller.IsCapturing());
    controller.UnregisterEventHandler(&posting);
}

// Odds and ends -----------------------------------------------------------------------------

class NamingProvider : public Korvel::Rv::ICaptureSourceInfoProvider
{
public:
    std::string GetCaptureSourceName(const Provider& provider) const override { return "name of " + provider.uid; }
};

TEST_F(CaptureControllerTest, SourceNamesComeFromTheInfoProvider)
{
    // Without a provider the name is empty and the call does not fail.
    EXPECT_EQ("", controller.GetCaptureSourceName(Input(Korvel::Rv::Screen)));
    controller.SetCaptureSourceInfoProvider(std::make_shared<NamingProvider>());
    // 4097 is the number of the screen type, which the helper uses as the uid.
    EXPECT_EQ("name of 4097", controller.GetCaptureSourceName(Input(Korvel::Rv::Screen)));
}

TEST(CaptureControllerRegistryTest, RegistersWhileAlive)
{
    // The registry has to exist before the controller is constructed and must stay until it is
    // destroyed, hence the inner block.
    Korvel::Rv::InstanceRegistry::Initialize();
    {
        CaptureController controller(std::make_shared<Fakes::Chronometer>(), std::make_shared<Fakes::GraphBuilderFactory>(),
                                     std::make_shared<Korvel::Rv::CaptureOverlayManager>());
        // The registry is searched by interface, so the controller's address is converted to that
        // base before the comparison; with several bases the two addresses can differ.
        EXPECT_EQ(static_cast<ICaptureInfo*>(&controller), Korvel::Rv::InstanceRegistry::Instance()->Find<ICaptureInfo>());
    }
    EXPECT_EQ(nullptr, Korvel::Rv::InstanceRegistry::Instance()->Find<ICaptureInfo>());
    Korvel::Rv::InstanceRegistry::Deinitialize();
}

TEST_F(CaptureControllerTest, DestroyingARunningControllerStopsEverything)
{
    // A second controller on the same fakes. The fixture's own was never initialized and holds
    // none of them, so whatever stops them here is this one's destructor.
    auto running = std::make_unique<CaptureController>(chronometer, factory, overlays);
    running->Initialize(project, settings, {Input(Korvel::Rv::Screen)}, Korvel::Rv::CaptureModeDefault);
    running->StartCapture();
    // No StopCapture came before, so the destruction itself has to stop the sources and
    // processors.
    running.reset();
    EXPECT_FALSE(video->IsCapturing());
    EXPECT_FALSE(processor->running);
}
}
