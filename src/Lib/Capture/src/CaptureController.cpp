/*
 * Runs a recording from its set-up to its finished files. Initialize checks the target and has a
 * builder make the sources and processors, StartCapture starts them on a common clock, pausing
 * touches only that clock, and StopCapture releases everything and then checks what was written.
 * Cleanup empties the graph, so each recording needs its own Initialize. Engine failures enter
 * through Impl::OnException, are translated into the controller's exception types and go to the
 * observers. The controller mutex guards the recording's state, while the clock, the name provider
 * and the stop's write failure have locks of their own.
 */
#include "Capture/CaptureController.h"

#include "Capture/CachingRawStream.h"
#include "Capture/CaptureClock.h"
#include "ControllerLock.h"
#include "FirstDeliveryWatchdog.h"
#include "VolumeSources.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Core/Property.h"
#include "Korvel/Proc/MuxerException.h"
#include "Korvel/Proc/ProcException.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Util/PathUtils.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
// An exception thrown the way the engine throws, as a pointer.
template <class E>
std::exception_ptr MakeErrorPointer(const E& error)
{
    // Throwing and catching at once gives the pointer the stack and the throw location of a real
    // throw. The template keeps the concrete type, so a handler for E still catches it after a
    // rethrow.
    try
    {
        boost::throw_exception(Korvel::AddStack(error), BOOST_CURRENT_LOCATION);
    }
    catch (...)
    {
        return std::current_exception();
    }
}

// Translates between two separate sets of kind constants; a kind that is neither audio nor video
// becomes the general one.
std::int32_t ControllerKindOfSourceKind(std::int32_t sourceKind)
{
    switch (sourceKind)
    {
    case ICaptureSource::KindAudio:
        return ICaptureInfo::KindAudio;
    case ICaptureSource::KindVideo:
        return ICaptureInfo::KindVideo;
    default:
        return ICaptureInfo::KindGeneral;
    }
}

std::string CurrentDiagnostic()
{
    // Works only inside a catch block, since it describes the exception being handled.
    const std::string text = boost::current_exception_diagnostic_information(true);
    return text.empty() ? std::string("<empty>") : text;
}

std::string SettingsText(const CaptureSettings& settings)
{
    std::ostringstream codec;
    if (settings.video.codec)
        codec << static_cast<int>(settings.video.codec->GetCodecId());
    else
        codec << "<none>";
    std::ostringstream text;
    text << "Capture settings:"
              << "\n\taudio: qualitu=" << static_cast<int>(settings.audio.quality)
              << "\n\teffects: showCursor=" << settings.effects.showCursor
              << ", hlClick=" << settings.effects.highlightClicks
              << ", hlCursor=" << settings.effects.highlightCursor
              << ", clickSound=" << settings.effects.useClickSounds
              << ", typeRecordKeystrokes=" << static_cast<int>(settings.effects.keystrokes)
              << "\n\tvideo: codecId=" << codec.str() << ", frameRate=" << settings.video.frameRate
              << ", frameSizeId=" << static_cast<int>(settings.video.frameSizeId);
    return text.str();
}

std::exception_ptr WriteFailure(std::int32_t reason, const std::string& description)
{
    return MakeErrorPointer(ICaptureInfo::WriteException(ICaptureInfo::KindGeneral, reason, description));
}

// The packets the muxer wrote, from its statistics (the "count" of its statistics node); none
// when the muxer does not tell.
std::optional<std::uint64_t> PacketsWritten(const Korvel::Proc::IMuxer& muxer)
{
    try
    {
        // Statistics that are a plain value have no child nodes to search.
        const Korvel::Core::Property statistics = muxer.GetStatistic();
        if (statistics.IsValue())
            return std::nullopt;
        // The first child node with a "count" decides; later ones are not looked at.
        for (const Korvel::Core::Property& node : statistics)
            if (!node.IsValue() && node.ChildExists("count"))
                return static_cast<std::uint64_t>(node["count"].GetInt64());
    }
    catch (...)
    {
        // A muxer whose statistics cannot be read is treated like one that does not tell, so this
        // check alone never fails a recording.
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
    return std::nullopt;
}

// The output files that hold no recording after the writers closed them: missing, empty, or
// with no media packet in them (a container header alone plays nothing). The files that exist
// are removed.
std::vector<std::string> FilesNotWritten(const std::vector<CaptureOutput>& outputs)
{
    std::vector<std::string> failed;
    for (const CaptureOutput& output : outputs)
    {
        const std::string path = output.path.utf8string();
        const QFileInfo file(QString::fromStdString(path));
        if (!file.exists())
        {
            failed.push_back(path);
            continue;
        }
        // An unknown count is taken as 1: only a muxer that reports exactly 0 packets condemns a
        // file that has bytes in it.
        const bool noMedia = output.muxer && PacketsWritten(*output.muxer).value_or(1) == 0;
        if (file.size() != 0 && !noMedia)
            continue;
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": no media reached '" << path << "'; the file is removed";
        if (!QFile::remove(file.absoluteFilePath()))
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": could not remove '" << path << "'";
        // The file counts as not written even if removing it failed.
        failed.push_back(path);
    }
    return failed;
}

// Of the files that got nothing, the one that fails the recording: the project's own file when
// the outputs name it, else any (a builder that does not tell which file is the recording).
std::optional<std::string> RecordingNotWritten(const std::vector<CaptureOutput>& outputs,
                                               const std::vector<std::string>& notWritten,
                                               const std::shared_ptr<IProject>& project)
{
    if (notWritten.empty())
        return std::nullopt;
    // Without a project the name is empty, and the outputs are then normally treated as not naming
    // the recording.
    const std::string recording = project ? project->GetFilePath().utf8string() : std::string();
    const bool named = std::any_of(outputs.begin(), outputs.end(), [&recording](const CaptureOutput& output) {
        return output.path.utf8string() == recording;
    });
    if (!named)
        return notWritten.front();
    if (std::find(notWritten.begin(), notWritten.end(), recording) != notWritten.end())
        return recording;
    // The recording itself was written and only side files got nothing. With a movie and a camera
    // file of which only the camera file is empty, the answer is none.
    return std::nullopt;
}

bool HasEmptyArea(const Provider& input)
{
    // Only screen and window inputs are judged by their area; a camera or microphone passes with
    // whatever rectangle it carries.
    if (input.type != Screen && input.type != Window)
        return false;
    const QRect& area = input.captureArea;
    // QRect's right and bottom are inclusive, so a width of 0 at left 100 has its right edge at
    // 99, and 99 + 1 equals the left edge. The same holds for the height.
    return area.right() + 1 == area.left() || area.bottom() + 1 == area.top();
}
}

struct CaptureController::Impl : public Korvel::Proc::IProcessingEvents
{
    Impl(CaptureController* owner, const std::shared_ptr<Korvel::Time::IChronometer>& chronometer,
         const std::shared_ptr<ICaptureGraphBuilderFactory>& factory,
         const std::shared_ptr<ICaptureOverlayManager>& overlays)
        : graphBuilderFactory(factory)
        , overlayManager(overlays)
        , clock(std::make_shared<CaptureClock>(chronometer))
        , clockInterface(clock)
        , watchdog(clock)
        , registration(static_cast<ICaptureInfo*>(owner))
    {
    }

    // The controller follows its own start, pause and stop, so of the engine's events only
    // OnException matters to it.
    void OnStarted() override {}
    void OnProgress(std::int64_t, std::int64_t) override {}
    void OnPaused() override {}
    void OnResumed() override {}
    void OnFinished() override {}
    void OnException(std::exception_ptr error) override;

    void StartAll();
    void DoCleanup();
    // Tells the observers about an error, on the calling thread; an observer's failure is logged.
    void ReportError(const std::exception_ptr& error);
    // After a failed Initialize: releases whatever the build made (sources with their devices,
    // processors, registry entries such as the web camera's preview) and the builder's lists.
    void ReleaseFailedGraph(const std::shared_ptr<ICaptureGraphBuilder>& builder);
    // While StopCapture finishes the files, the writers' failures are kept for it: the end of the
    // recording (the last packets, the trailer, the close) is part of the stop.
    void WatchStopWrites();
    std::exception_ptr EndStopWatch();
    void NoteStopWriteFailure(const std::exception_ptr& failure);

    // Filled by Initialize together with the sources, and emptied by the clean-up.
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> processors;
    std::vector<boost::intrusive_ptr<ICaptureSource>> sources;
    // The files the processors write, checked when the recording stops.
    std::vector<CaptureOutput> outputs;
    VolumeSources volumeSources;
    // These two flags are guarded by the mutex below.
    bool capturing = false;
    bool paused = false;
    // This mutex can tell whether the calling thread holds it. Cleanup depends on that, because it
    // is called both with and without the lock.
    mutable ControllerMutex mutex;

    std::shared_ptr<ICaptureGraphBuilderFactory> graphBuilderFactory;
    std::shared_ptr<ICaptureOverlayManager> overlayManager;
    // Members are initialised in the order of declaration: the clock must stay ahead of
    // clockInterface and the watchdog, which are both built from it.
    std::shared_ptr<CaptureClock> clock;
    std::shared_ptr<ICaptureClock> clockInterface;
    CaptureSourceRegistry registry;
    FirstDeliveryWatchdog watchdog;

    // A lock of its own, so that asking for a source's name does not have to wait while a start or
    // stop holds the controller mutex.
    mutable std::mutex infoProviderMutex;
    std::shared_ptr<ICaptureSourceInfoProvider> infoProvider;

    Korvel::Core::EventHandlerList<ICaptureControllerObserver> observers;

    // What the observers are told about the recording. DoCleanup resets all three, so whoever
    // needs them afterwards has to copy them first.
    std::shared_ptr<IProject> project;
    CaptureSettings settings;
    std::vector<Provider> inputs;

    Korvel::Rv::AutoInstanceRegistrator registration;

    // OnException uses this lock and not the controller mutex: StopCapture holds that one while it
    // stops the processors, and a processor's thread reporting an error would be stuck behind it.
    std::mutex stopWatchMutex;
    bool watchingStopWrites = false;
    std::exception_ptr stopWriteFailure;
};

void CaptureController::Impl::WatchStopWrites()
{
    std::lock_guard<std::mutex> lock(stopWatchMutex);
    watchingStopWrites = true;
    // A failure left from an earlier stop must not be blamed on this one.
    stopWriteFailure = nullptr;
}

std::exception_ptr CaptureController::Impl::EndStopWatch()
{
    std::lock_guard<std::mutex> lock(stopWatchMutex);
    watchingStopWrites = false;
    // Hands the failure over and empties the member in one step, under the same lock that ends the
    // watch.
    return std::exchange(stopWriteFailure, nullptr);
}

void CaptureController::Impl::NoteStopWriteFailure(const std::exception_ptr& failure)
{
    std::lock_guard<std::mutex> lock(stopWatchMutex);
    // Keeps the first failure only, as later ones may just follow from it. Outside a stop nothing
    // is kept, and the observers alone hear of the failure.
    if (watchingStopWrites && !stopWriteFailure)
        stopWriteFailure = failure;
}

void CaptureController::Impl::OnException(std::exception_ptr error)
{
    // An error that fits none of the translations below reaches the observers as it came.
    std::exception_ptr reported = error;
    bool writeFailure = false;
    try
    {
        // Rethrowing is the way to get at the type behind an exception_ptr. A null pointer is
        // logged as "<empty>" and passed on as null.
        if (error)
            std::rethrow_exception(error);
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": <empty>";
    }
    catch (const Korvel::Proc::MuxerException& e)
    {
        // The code is extra data attached to the exception, and the pointer is null when the
        // thrower attached none. Such an error ends in the general write failure below, like one
        // with any other code.
        const Korvel::Proc::TranscodingErrors* code = boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(e);
        if (code && *code == Korvel::Proc::TRANSCODING_ERROR_NO_SPACE_LEFT)
            reported = MakeErrorPointer(ICaptureInfo::WriteException(ICaptureInfo::KindGeneral,
                                                                     ICaptureInfo::WriteReasonNoDiskSpace,
                                                                     Korvel::GetDescription(e)));
        else if (code && *code == Korvel::Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED)
            reported = MakeErrorPointer(ICaptureInfo::WriteException(ICaptureInfo::KindGeneral,
                                                                     ICaptureInfo::WriteReasonDestination,
                                                                     Korvel::GetDescription(e)));
        else
            reported = WriteFailure(ICaptureInfo::WriteReasonWriteFailed, Korvel::GetDescription(e));
        writeFailure = true;
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
    catch (const CachingRawStream::ReadAheadStallException& e)
    {
        // The writer took nothing for the stall limit: writing the file failed.
        reported = WriteFailure(ICaptureInfo::WriteReasonWriteFailed, Korvel::GetDescription(e));
        writeFailure = true;
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
    catch (const Korvel::Proc::ProcException& e)
    {
        const Korvel::Proc::TranscodingErrors* code = boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(e);
        // Only a muxer failure counts as a write failure here; an error with another code, or with
        // none, is logged and passed on unchanged.
        if (code && *code == Korvel::Proc::TRANSCODING_ERROR_MUXER_FAILURE)
        {
            reported = WriteFailure(ICaptureInfo::WriteReasonWriteFailed, Korvel::GetDescription(e));
            writeFailure = true;
        }
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
    catch (const ICaptureSource::ReadException& e)
    {
        // The source's kind is translated too, so observers can tell whether sound or picture
        // failed without knowing the source's constants.
        reported = MakeErrorPointer(
            ICaptureInfo::ReadException(ControllerKindOfSourceKind(e.kind), Korvel::GetDescription(e)));
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }

    // During a stop a write failure takes two ways: the observers hear it now, and StopCapture
    // throws it once the files are finished.
    if (writeFailure)
        NoteStopWriteFailure(reported);
    ReportError(reported);
}

void CaptureController::Impl::ReportError(const std::exception_ptr& error)
{
    try
    {
        observers.PerformAll(&ICaptureControllerObserver::OnCaptureError, error);
    }
    catch (...)
    {
        // A stream processor's or the watchdog's thread is no place for an observer's failure.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": an observer failed: " << CurrentDiagnostic();
    }
}

void CaptureController::Impl::ReleaseFailedGraph(const std::shared_ptr<ICaptureGraphBuilder>& builder)
{
    // The builder is null when the factory failed or gave none; the members are cleared all the
    // same.
    if (builder)
    {
        try
        {
            builder->Cleanup();
        }
        catch (...)
        {
            // Only logged: the release has to go on, and Initialize rethrows the failure that led
            // here.
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
        }
    }
    // Initialize's own lock lives inside its try block and is gone by the time its handler calls
    // this, so the mutex is free to be taken here.
    ControllerLock lock(mutex);
    processors.clear();
    volumeSources.Clear();
    sources.clear();
    outputs.clear();
    registry.clear();
}

// The clock starts first, so that every piece of data the sources deliver is stamped on the
// started clock and cut against its pre-start pause. A failure stops what was started.
void CaptureController::Impl::StartAll()
{
    clock->Start();
    // These count only the starts that returned. If the third of three sources throws,
    // startedSources is 2, so sources 0 and 1 are stopped and no processor is touched.
    std::size_t startedSources = 0;
    std::size_t startedProcessors = 0;
    try
    {
        for (const auto& source : sources)
        {
            source->StartCapture();
            ++startedSources;
        }
        for (const auto& processor : processors)
        {
            processor->Start();
            ++startedProcessors;
        }
        // Comes last, when everything it watches is running. Its errors go straight to
        // ReportError, so they skip both the translation in OnException and the record of write
        // failures kept for a stop.
        watchdog.Start(sources, [this](std::exception_ptr error) { ReportError(error); });
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
        for (std::size_t i = 0; i < startedSources; ++i)
        {
            try
            {
                // A source may have ended by itself since its start, so it is asked before it is
                // stopped.
                if (sources[i]->IsCapturing())
                    sources[i]->StopCapture();
            }
            catch (...)
            {
                // One failing stop must not keep the others from running; the failure of the start
                // is the one that gets thrown.
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
            }
        }
        for (std::size_t i = 0; i < startedProcessors; ++i)
        {
            try
            {
                processors[i]->Stop();
            }
            catch (...)
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
            }
        }
        // The clock goes back to its unstarted state, so the duration is 0 again. StartCapture
        // sets its flag only after this method returns, so the controller does not count as
        // capturing.
        clock->Stop();
        throw;
    }
}

// Every step runs even when an earlier one fails, so that a failing source cannot keep the
// processors from finishing their files; the first failure is passed on at the end.
void CaptureController::Impl::DoCleanup()
{
    std::exception_ptr firstFailure;
    // Runs one step, logs its failure and remembers only the first.
    const auto attempt = [&firstFailure](const std::function<void()>& step) {
        try
        {
            step();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    };

    // The watchdog goes first, so that it no longer watches sources that are being stopped on
    // purpose.
    attempt([this] { watchdog.Stop(); });
    // The sources end before the processors, so nothing new is captured while the files are being
    // finished. The check skips sources that were never started, as after an Initialize without a
    // StartCapture.
    for (const auto& source : sources)
    {
        attempt([&source] {
            if (source->IsCapturing())
                source->StopCapture();
        });
    }
    // Processors are stopped without such a check, so their Stop also runs when the recording
    // never started.
    for (const auto& processor : processors)
        attempt([&processor] { processor->Stop(); });
    // The lists are emptied only now, after every stop has been tried, because the loops above
    // walk over them.
    processors.clear();

    volumeSources.Clear();
    sources.clear();
    outputs.clear();
    registry.clear();

    project.reset();
    settings = CaptureSettings();
    inputs.clear();

    // From here on GetCaptureDuration gives 0, so the recorded length has to be read before the
    // clean-up.
    clock->Stop();

    // Thrown only after all members are reset, so even a failed clean-up leaves no old graph
    // behind.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

CaptureController::CaptureController(const std::shared_ptr<Korvel::Time::IChronometer>& chronometer,
                                     const std::shared_ptr<ICaptureGraphBuilderFactory>& graphBuilderFactory,
                                     const std::shared_ptr<ICaptureOverlayManager>& overlayManager)
    : m_impl(new Impl(this, chronometer, graphBuilderFactory, overlayManager))
{
}

CaptureController::~CaptureController()
{
    try
    {
        // Cleanup finds the mutex held by this thread and goes straight to the work. Its failure
        // is only logged, as an exception must not leave a destructor.
        ControllerLock lock(m_impl->mutex);
        Cleanup();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << CurrentDiagnostic();
    }
}

void CaptureController::RegisterEventHandler(ICaptureControllerObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void CaptureController::UnregisterEventHandler(ICaptureControllerObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

bool CaptureController::IsCapturing() const
{
    ControllerLock lock(m_impl->mutex);
    return m_impl->capturing;
}

bool CaptureController::IsPaused() const
{
    ControllerLock lock(m_impl->mutex);
    return m_impl->paused;
}

std::chrono::microseconds CaptureController::GetCaptureDuration() const
{
    // Goes past the controller mutex, since the clock has its own; a display can keep asking while
    // a start or stop is under way.
    return m_impl->clock->GetDuration();
}

double CaptureController::GetAudioLevel(const Provider& provider) const
{
    // The source is looked up by the provider's type alone, so its uid and name play no part.
    // Without such a source the level is 0.
    const boost::intrusive_ptr<IAudioCaptureSource> source = m_impl->volumeSources.For(provider.type);
    return source ? source->GetVolume() : 0.0;
}

void CaptureController::ChangeAudioLevel(const Provider& provider, double level)
{
    const boost::intrusive_ptr<IAudioCaptureSource> source = m_impl->volumeSources.For(provider.type);
    // With no source of that type the change is dropped without an error.
    if (source)
        source->SetVolume(level);
}

void CaptureController::StartCapture()
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    ControllerLock lock(m_impl->mutex);
    if (m_impl->capturing)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": already stareted";
        return;
    }

    // The observers are called with the controller mutex held, so their work lengthens the start
    // for every thread waiting on it.
    m_impl->observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureStarted, m_impl->project,
                                 m_impl->settings, m_impl->inputs);

    // Both lists are empty before Initialize and again after a stop, so starting twice on one
    // Initialize ends here. The observers have then heard BeforeCaptureStarted and no
    // AfterCaptureStarted follows.
    if (m_impl->sources.empty() || m_impl->processors.empty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": not set capture sources or converters";
        boost::throw_exception(Korvel::AddStack(std::logic_error("StartCapture has been called without Initialize call!")),
                               BOOST_CURRENT_LOCATION);
    }

    m_impl->StartAll();
    // Set only once everything runs; an exception from StartAll leaves both flags as they were.
    m_impl->capturing = true;
    m_impl->paused = false;

    m_impl->observers.PerformAll(&ICaptureControllerObserver::AfterCaptureStarted, m_impl->project,
                                 m_impl->settings, m_impl->inputs);
}

void CaptureController::PauseCapture(CapturePauseReason reason)
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    ControllerLock lock(m_impl->mutex);
    if (m_impl->paused)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": already paused";
        return;
    }
    m_impl->observers.PerformAll(&ICaptureControllerObserver::BeforeCapturePaused, reason);
    // Pausing only marks the time on the clock. Sources and processors keep running, and what they
    // deliver meanwhile is cut out by the clock's list of pauses.
    m_impl->clock->Pause();
    m_impl->paused = true;
    m_impl->observers.PerformAll(&ICaptureControllerObserver::AfterCapturePaused, reason);
}

void CaptureController::ResumeCapture()
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    ControllerLock lock(m_impl->mutex);
    if (!m_impl->paused)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": not paused";
        return;
    }
    m_impl->observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureResumed);
    // Closes the open pause on the clock: with a pause from 15 s to 18 s, those 3 s stay out of
    // the recorded length.
    m_impl->clock->Resume();
    m_impl->paused = false;
    m_impl->observers.PerformAll(&ICaptureControllerObserver::AfterCaptureResumed);
}

void CaptureController::StopCapture(CaptureStopReason reason)
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    ControllerLock lock(m_impl->mutex);
    if (!m_impl->capturing)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": already stopped";
        return;
    }

    m_impl->observers.PerformAll(&ICaptureControllerObserver::BeforeCaptureStopped, m_impl->project, m_impl->inputs,
                                 reason);
    m_impl->clock->Pause();
    // Whatever is captured from here on is cut: this is the recording's length.
    LOG(INFO) << __PRETTY_FUNCTION__ << ": recording stops with " << m_impl->clock->GetDuration().count()
              << " us recorded";
    m_impl->capturing = false;
    m_impl->paused = false;

    // Copies, because Cleanup empties both members, while the last notification and the check of
    // the files come after it.
    const std::shared_ptr<IProject> project = m_impl->project;
    const std::vector<CaptureOutput> outputs = m_impl->outputs;
    // Whatever fails while the files are finished, the observers hear the end and the files are
    // checked; the stop fails afterwards.
    m_impl->WatchStopWrites();
    std::exception_ptr cleanupFailure;
    try
    {
        // This thread already holds the mutex, so Cleanup works under the lock taken above.
        Cleanup();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": releasing the recording failed: " << CurrentDiagnostic();
        // Kept for the end of the method, so that the observers still hear that the recording has
        // stopped.
        cleanupFailure = std::current_exception();
    }
    // The watch ends once the processors have been stopped; a write failure reported later goes to
    // the observers only.
    const std::exception_ptr writeFailure = m_impl->EndStopWatch();
    m_impl->observers.PerformAll(&ICaptureControllerObserver::AfterCaptureStopped, project);

    // A recording that left no file, an empty one or one without media failed, whatever the
    // writers said. The recording is the project's file: a side file (the web camera's) that got
    // nothing is removed, but the recording beside it stands.
    const std::vector<std::string> missing = FilesNotWritten(outputs);
    const std::optional<std::string> failed = RecordingNotWritten(outputs, missing, project);
    // Only one failure can be thrown, so the gravest goes first: a recording that does not exist,
    // then a recording cut short, then trouble while releasing the graph.
    if (failed)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": nothing was recorded into '" << *failed << "'; no file is kept";
        // The path is also attached as data, so a handler can name the file without taking the
        // message apart.
        boost::throw_exception(Korvel::AddStack(ICaptureInfo::WriteException(
                                   ICaptureInfo::KindGeneral, ICaptureInfo::WriteReasonWriteFailed,
                                   "Nothing was recorded into " + *failed))
                                   << Korvel::TagFilename(*failed),
                               BOOST_CURRENT_LOCATION);
    }
    if (!missing.empty())
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": a side file got nothing and is gone: '" << missing.front()
                     << "'; the recording is complete";
    if (writeFailure)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the end of the recording could not be written; the file is kept "
                   << "up to where it ends";
        // This is the translated exception the observers got from OnException, so both sides see
        // the same reason.
        std::rethrow_exception(writeFailure);
    }
    if (cleanupFailure)
        std::rethrow_exception(cleanupFailure);
}

void CaptureController::Initialize(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                                   const std::vector<Provider>& inputs, CaptureMode)
{
    if (!project)
        boost::throw_exception(Korvel::AddStack(ICaptureControllerEx::CanNotCreateOutputFileException(
                                   ICaptureInfo::KindGeneral, "No project to record into")),
                               BOOST_CURRENT_LOCATION);

    const std::string projectPath = project->GetFilePath().utf8string();
    const QDir folder = QFileInfo(QString::fromStdString(projectPath)).absoluteDir();
    // Tested before anything is built, so a missing or read-only folder fails the set-up before
    // any device is opened.
    if (!folder.exists() || !Korvel::Util::CanCreateFileIn(folder.absolutePath()))
        boost::throw_exception(Korvel::AddStack(ICaptureControllerEx::CanNotCreateOutputFileException(
                                   ICaptureInfo::KindGeneral, "Can not create files in " + folder.absolutePath().toStdString())),
                               BOOST_CURRENT_LOCATION);

    LOG(INFO) << __PRETTY_FUNCTION__ << ": project='" << projectPath << "'";
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << SettingsText(settings);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": count providers=" << inputs.size();

    {
        // The lock covers just this assignment. Initialize takes it in short stretches and leaves
        // it free during the slow parts.
        ControllerLock lock(m_impl->mutex);
        m_impl->project = project;
    }

    for (const Provider& input : inputs)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << input;
        // The first empty area ends the set-up, again before a source exists.
        if (HasEmptyArea(input))
            boost::throw_exception(Korvel::AddStack(ICaptureControllerEx::InvalidAreaSizeException(
                                       ICaptureInfo::KindVideo, "The capture area has no width or no height")),
                                   BOOST_CURRENT_LOCATION);
    }

    try
    {
        // Two levels of try: the inner one releases a half-built graph after any failure, the
        // outer one then translates source errors into the controller's types. Errors of other
        // types leave unchanged, but also after the release.
        std::shared_ptr<ICaptureGraphBuilder> builder;
        try
        {
            {
                ControllerLock lock(m_impl->mutex);
                m_impl->settings = settings;
                m_impl->inputs = inputs;
            }

            // The graph is built without the controller lock. A camera may take up to its start
            // limit here, and calls such as IsCapturing from other threads must not hang that
            // long.
            builder = m_impl->graphBuilderFactory->CreateGraphBuilder();
            if (!builder)
                boost::throw_exception(Korvel::AddStack(std::logic_error("The graph builder factory gave no builder")),
                                       BOOST_CURRENT_LOCATION);

            ICaptureSourceFactory::Context sourceContext{m_impl->settings, m_impl->clockInterface, m_impl->registry,
                                                         m_impl->overlayManager};
            // Passing the Impl as the receiver of processing events is what brings the engine's
            // errors to OnException.
            const ICaptureGraphBuilder::Context graphContext{*project, m_impl->inputs, m_impl.get(), sourceContext};
            builder->BuildCaptureGraph(graphContext);

            ControllerLock lock(m_impl->mutex);
            // The lists are taken over before the builder's Cleanup, which releases its own.
            m_impl->sources = builder->GetCaptureSourceList();
            m_impl->processors = builder->GetStreamProcessorList();
            m_impl->outputs = builder->GetOutputList();
            builder->Cleanup();
            // Needs the new source list. Until this has run, GetAudioLevel and ChangeAudioLevel
            // find nothing of the new graph.
            m_impl->volumeSources.FindIn(m_impl->sources);
        }
        catch (...)
        {
            // Nothing of a failed build may keep a device open (the web camera streams from its
            // set-up on) or stay in the registry.
            m_impl->ReleaseFailedGraph(builder);
            throw;
        }
    }
    catch (const VideoCameraCaptureSourceException& e)
    {
        // A camera failure gets a type of its own, so callers can tell it from the failure of
        // another source.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::diagnostic_information(e);
        boost::throw_exception(Korvel::AddStack(ICaptureControllerEx::CameraCaptureInitException(
                                   ICaptureInfo::KindVideo, Korvel::GetDescription(e))),
                               BOOST_CURRENT_LOCATION);
    }
    catch (const ICaptureSource::InitializationException& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::diagnostic_information(e);
        // The source's kind is carried over in translated form, so the caller learns whether sound
        // or picture could not be set up.
        boost::throw_exception(Korvel::AddStack(ICaptureControllerEx::InitException(ControllerKindOfSourceKind(e.kind),
                                                                                   Korvel::GetDescription(e))),
                               BOOST_CURRENT_LOCATION);
    }
}

void CaptureController::Cleanup()
{
    // StopCapture and the destructor arrive with the mutex held, other callers without it; only
    // the latter need the lock below.
    if (m_impl->mutex.IsHeldByThisThread())
    {
        m_impl->DoCleanup();
        return;
    }
    ControllerLock lock(m_impl->mutex);
    m_impl->DoCleanup();
}

void CaptureController::SetCaptureSourceInfoProvider(const std::shared_ptr<ICaptureSourceInfoProvider>& provider)
{
    std::lock_guard<std::mutex> lock(m_impl->infoProviderMutex);
    m_impl->infoProvider = provider;
}

CaptureSourceRegistry& CaptureController::GetCaptureSourceRegistry()
{
    // A reference to the live registry, handed out without a lock. It is valid as long as the
    // controller, but its entries go with each clean-up.
    return m_impl->registry;
}

std::string CaptureController::GetCaptureSourceName(const Provider& provider) const
{
    std::shared_ptr<ICaptureSourceInfoProvider> infoProvider;
    {
        // Only the pointer is copied under the lock. The provider is called outside it, so a slow
        // answer does not block SetCaptureSourceInfoProvider, and the copy keeps the provider
        // alive if it is replaced meanwhile.
        std::lock_guard<std::mutex> lock(m_impl->infoProviderMutex);
        infoProvider = m_impl->infoProvider;
    }
    return infoProvider ? infoProvider->GetCaptureSourceName(provider) : std::string();
}

std::shared_ptr<ICaptureClock> CaptureController::GetCaptureClock() const
{
    // One clock serves the controller for its whole life. A clean-up resets its state but never
    // replaces it, so a holder of this pointer can keep it across recordings.
    return m_impl->clockInterface;
}

void CaptureController::SetFirstDeliveryLimit(std::chrono::milliseconds limit)
{
    m_impl->watchdog.SetLimit(limit);
}
}
