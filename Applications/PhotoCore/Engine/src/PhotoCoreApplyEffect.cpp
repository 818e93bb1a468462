// Editing steps: a request becomes a run on a control thread, which waits for the completion
// value, and a worker thread, which processes the step and stores it as one undo entry.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/HelperSettings.h>
#include <Korvel/PhotoCore/PhotoCoreApplyEffect.h>
#include <Korvel/PhotoCore/ReflectionSerializer.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/ProgressControllerStub.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <boost/chrono.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/thread.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <numeric>
#include <system_error>

namespace Korvel::PhotoCore
{
namespace
{
// Together these bound the wait after a stop: up to 10 timed joins of 50 ms, about half a second,
// before the worker is interrupted.
constexpr int STOP_GRACE_TRIES = 10;
constexpr int STOP_GRACE_STEP_MS = 50;

// Works on its own copy, so the stored name or class id keeps its '$' signs; "a$b" comes back as
// "ab".
std::string WithoutDollars(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
    return text;
}

const std::string& ClassIdOf(const IEffectSettings& effect)
{
    return effect.GetEffectSettings().GetClassId();
}

// Commits the transaction when the work finishes, rolls it back when it throws.
template <class Work>
auto InTransaction(IUndoTransactionManager& transactions, Work&& work)
{
    // Stands outside the try, so a start that throws is not followed by a rollback of a
    // transaction that never began.
    transactions.TransactionStart();
    try
    {
        // Only an exception rolls back. Work that returns false, such as a stopped step, is still
        // committed, so it must return before it has stored anything it does not want kept.
        auto result = work();
        transactions.TransactionCommit();
        return result;
    }
    catch (...)
    {
        // The catch also takes boost::thread_interrupted, which is no std::exception. It is thrown
        // on unchanged so that ProcessImpl can tell an interruption from a failure.
        transactions.TransactionRollback();
        throw;
    }
}
}

// Requests.

void PhotoCoreImpl::ApplyEffect(const SettingsCore& change, const Priorities& priorities)
{
    // The step is built on the settings as they are at the time of the request. The result of
    // ApplyEffectImpl is not passed on, so a caller of this overload learns of a dropped step only
    // from the log.
    ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), change), priorities);
}

void PhotoCoreImpl::ApplyEffect(const EffectsSettings& effects, const Priorities& priorities)
{
    ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), priorities);
}

// True means that the run was started, not that the effects succeeded: with `wait` set it returns
// after the run has ended, and still gives true for a failed or stopped one. False means that the
// step was dropped and no run was started.
bool PhotoCoreImpl::ApplyEffectImpl(const SettingsCore& step, const Priorities& priorities)
{
    try
    {
        // The check is advisory: a standard exception from it is logged and the step goes ahead.
        m_undo->CheckForSize();
    }
    catch (const std::exception& e)
    {
        LOG(WARNING) << "Memory check before an editing step failed: " << e.what();
    }

    // Tested before the lock and the join below, because a handler called on the control thread
    // would otherwise end up joining its own thread.
    if (m_runs->OnControlThread())
    {
        LOG(WARNING) << "Editing step dropped: requested from the thread of the run that is ending";
        return false;
    }
    std::thread waitFor;
    {
        std::lock_guard<std::mutex> lock(m_controlMutex);
        bool idle = false;
        // The exchange succeeds only from false to true, so of two simultaneous requests one wins
        // and the other is dropped, not queued. From here on each way out must give the flag back:
        // ProcessCtrl does it for a started run, the catch below for one that cannot start.
        if (!m_busy.compare_exchange_strong(idle, true))
        {
            LOG(WARNING) << "Editing step dropped: another step is still being applied";
            return false;
        }
        // Made ready here, under the lock the engine's end takes too: a stop asked for as soon as
        // the step was taken reaches its run.
        m_progress->ClearStop();
        m_progress->PrepareWait();
        // The previous run has given back the busy flag; what is left of it are its last events.
        if (m_controlThread.joinable())
            m_controlThread.join();
        // Begin comes before the thread exists and is paired with Abandon if its creation fails; a
        // thread that does start calls Enter and End itself.
        m_runs->Begin();
        try
        {
            // The step and the priorities are copied because the request may return long before
            // the run ends, and ProcessCtrl holds only references to these copies. `runs` is a
            // copy too, so End does not read a member of an engine that an event handler has
            // released.
            m_controlThread = std::thread([this, step, priorities, runs = m_runs] {
                runs->Enter();
                ProcessCtrl(step, priorities);
                runs->End();
            });
        }
        catch (const std::system_error& e)
        {
            LOG(ERROR) << "Editing step dropped: its thread cannot start: " << e.what();
            m_runs->Abandon();
            // Without this every later step would be refused as if this one were still running.
            m_busy.store(false);
            return false;
        }
        // Moving the handle out leaves m_controlThread not joinable, so a later request does not
        // try to join a thread that is already joined here.
        if (step.effects.wait)
            waitFor = std::move(m_controlThread);
    }
    // Joined without the lock: handlers of the run's events may ask for another step meanwhile.
    if (waitFor.joinable())
        waitFor.join();
    return true;
}

// The control thread.

void PhotoCoreImpl::ProcessCtrl(const SettingsCore& step, const Priorities& priorities)
{
    // The handlers of the run's last events may release the engine: what they use stays alive.
    const boost::intrusive_ptr<EngineProgress> progress = m_progress;
    const boost::intrusive_ptr<IPhotoCoreUndo> undo = m_undo;
    // Starts as failed so that a worker that cannot be started, where the wait below is never
    // reached, still reports a result.
    NotifyEvent value = NotifyEvent::NotifyFailed;
    boost::thread worker;
    try
    {
        // Capturing by reference works because the worker is joined before this method returns. It
        // is a boost::thread because the stop handling below needs timed joins and interruption.
        worker = boost::thread([this, &step, &priorities] {
            m_workerThreadId.store(std::this_thread::get_id());
            ProcessImpl(step, priorities);
            m_workerThreadId.store(std::thread::id());
        });
        // Waits for the completion value, not for the end of the thread: ProcessTryImpl sets the
        // value while its transaction is still open.
        value = progress->WaitForProcessImpl();
    }
    catch (const boost::thread_resource_error& e)
    {
        LOG(ERROR) << "The worker of an editing step cannot start: " << e.what();
    }

    if (value == NotifyEvent::NotifyStopped && worker.joinable())
    {
        LOG(WARNING) << "Process stopped " << CoreUtil::SerializerHelper::SerializeToString(step);
        // First the cooperative way: the worker asks CheckForStop after its effects and leaves by
        // itself when it sees the request.
        progress->RequestStop();
        bool ended = false;
        // The loop ends as soon as a join succeeds: a worker that needs 120 ms more is joined
        // during the third try.
        for (int i = 0; i < STOP_GRACE_TRIES && !ended; ++i)
            ended = worker.try_join_for(boost::chrono::milliseconds(STOP_GRACE_STEP_MS));
        // An interruption is noticed only at boost's interruption points, so an effect without one
        // runs on and the join below waits for it.
        if (!ended)
            worker.interrupt();
    }
    // Needed after a normal finish too: it lets the transaction be committed or rolled back before
    // the next step can claim the busy flag.
    if (worker.joinable())
        worker.join();

    // A stopped run must not leave its stop behind for the next synchronous effects.
    progress->ClearStop();
    // Cleared before the events go out, so another thread that reacts to them can already request
    // a step; that request then joins this thread before it starts its own.
    m_busy.store(false);
    // A handler may release the engine here, so the lines after it use the local `progress` and no
    // member.
    SendFrameEvent(__LINE__);
    // Sent even when a handler above released the engine: the caller waits for it.
    progress->NotifyOuter(value);
}

// The worker thread.

void PhotoCoreImpl::ProcessImpl(const SettingsCore& step, const Priorities& priorities)
{
    // An exception leaving a thread function would end the process, so each kind is caught here:
    // an interruption is silent, a loader error only fails the run, and anything else is reported
    // as well.
    try
    {
        // By the time this returns the transaction is committed, so the statistics describe a step
        // whose outcome is settled. False becomes the cancelled suffix.
        const bool applied = ProcessTry(step, priorities);
        if (!step.effects.statisticSettings.name.empty())
            ReportApplied(step, applied);
    }
    catch (const boost::thread_interrupted&)
    {
        // Interrupted after a stop: the stop is the run's result.
    }
    catch (const PhotoUtil::ImageLoaderException&)
    {
        m_progress->SetStopPromise(NotifyEvent::NotifyFailed);
        SendFrameEvent(__LINE__);
    }
    catch (...)
    {
        // Set before the report is built, so the control thread learns the result without waiting
        // for the reporter.
        m_progress->SetStopPromise(NotifyEvent::NotifyFailed);
        ThrowApplyEffect(boost::current_exception(), step);
        SendFrameEvent(__LINE__);
    }
}

// Collects the parameters for a statistics event or an error report on top of those passed in.
// `name` is also an output: the preparation of the step's own settings may replace it.
PhotoCoreImpl::Params PhotoCoreImpl::StepParams(const SettingsCore& step, Params params, std::string& name) const
{
    const StatisticSettings& statistics = step.effects.statisticSettings;
    std::string effects;
    for (const auto& effect : step.effects.effects)
    {
        const std::string& classId = ClassIdOf(*effect);
        // An effect whose class id is listed in `texts` is left out of both the EFFECTS list and
        // the parameters.
        if (std::find(statistics.texts.begin(), statistics.texts.end(), classId) != statistics.texts.end())
            continue;
        std::string reportName = WithoutDollars(classId);
        // Appended before the preparation, which may change reportName: ids "$Crop" and "$Blur"
        // give "Crop,Blur" whatever the events are renamed to.
        effects += (effects.empty() ? "" : ",") + reportName;
        // Whether the effect's own event would be reported does not matter here: its settings are
        // part of the step's parameters either way.
        Helpers::StatisticsHelper::PrepareStatisticsParameters(reportName, effect, params);
    }
    if (!effects.empty())
        params.emplace("EFFECTS", effects);
    // Prepared in a set of its own and merged last, so the helper does not see the effects'
    // parameters while it handles the step's settings.
    Params prepared;
    Helpers::StatisticsHelper::PrepareStatisticsParameters(name, statistics.settings, prepared);
    for (const auto& entry : prepared)
        params.insert(entry);
    return params;
}

void PhotoCoreImpl::ReportApplied(const SettingsCore& step, bool applied)
{
    // Statistics must not harm the step, which is already finished here: a standard exception is
    // only logged.
    try
    {
        const StatisticSettings& statistics = step.effects.statisticSettings;
        const std::string suffix = applied ? IStatisticsEventHandler::SUFFIX_APPLIED : IStatisticsEventHandler::SUFFIX_CANCELED;
        std::string name = WithoutDollars(statistics.name) + suffix;
        // The filter is matched against the original name with its suffix, before any renaming, so
        // an entry for a renamed event has no effect here.
        const auto& filtered = Helpers::StatisticsHelper::GetFilteredStatisticSettings();
        if (std::find(filtered.begin(), filtered.end(), name) != filtered.end())
            return;
        // The preparation may rename the event; the report then carries the new name with the same suffix.
        std::string preparedName = statistics.name;
        // The name goes in with its '$' signs, so the comparison below detects a real rename and
        // not just their removal.
        const Params params = StepParams(step, {}, preparedName);
        if (preparedName != statistics.name)
            name = WithoutDollars(preparedName) + suffix;
        // An event without parameters is not sent at all.
        if (params.empty())
            return;
        if (statistics.flag)
            m_statisticsHandlers.PerformAll(&IStatisticsEventHandler::TrackOnce, name, params);
        else
            m_statisticsHandlers.PerformAll(&IStatisticsEventHandler::Track, name, params);
    }
    catch (const std::exception& e)
    {
        LOG(WARNING) << e.what() << "\n" << boost::diagnostic_information(e);
    }
}

// Runs inside a catch block of the worker thread, so standard exceptions raised while reporting
// are logged here and not let out of the thread.
void PhotoCoreImpl::ThrowApplyEffect(const boost::exception_ptr& exception, const SettingsCore& step) const
{
    try
    {
        std::string name = step.effects.statisticSettings.name;
        const Params params = StepParams(step, GetProgramErrorParams(), name);
        name = WithoutDollars(name);
        // A step without a statistics name is reported under the name of the current tool.
        if (name.empty())
            name = IToolsId::GetToolName(GetCurrentToolID());
        m_reporter.Report(name, exception, params);
    }
    catch (const std::exception& e)
    {
        LOG(WARNING) << e.what() << "\n" << boost::diagnostic_information(e);
    }
}

// One step.

bool PhotoCoreImpl::ProcessTry(const SettingsCore& change, const Priorities& priorities)
{
    return InTransaction(*m_undo->GetTransactionManager(), [&] { return ProcessTryImpl(change, priorities); });
}

bool PhotoCoreImpl::ProcessTryImpl(const SettingsCore& change, const Priorities& priorities)
{
    // An explicit index lets the effects start from an older entry; NO_INDEX stands for the
    // current one.
    Index source = change.effects.package.packageIndex;
    if (source == NO_INDEX)
        source = m_undo->GetCurrentIndex();
    // A step whose effects only read the picture it starts from needs no copy of its own.
    const bool readsOnly = ReadsStartPictureOnly(change.effects.effects);
    const FramePtr start =
        m_undo->GetVideo(source)->Copy(readsOnly ? Proc::IDataVideo::COPY_FOR_READING : Proc::IDataVideo::COPY_DEEP);
    // `working` moves on from result to result, while `start` stays put for the comparison before
    // storing.
    FramePtr working = start;
    ProcessEffectSettings run;

    // The copy is adjusted for storing; `change` keeps the requested blendSource, which is needed
    // again at the end.
    SettingsCore step(change);
    step.effects.package.SetCurrentTool(GetCurrentTool());
    step.effects.package.packageIndex = source;

    auto& effects = step.effects.effects;
    // all_of is true for an empty list, so a step without effects may be answered from the history
    // as well.
    const bool oneInputOnly = std::all_of(effects.begin(), effects.end(),
                                          [](const IEffectSettings::Ptr& e) { return e->GetInputType() == 0; });
    // If the history already holds these settings, no effect runs. The value must be set on this
    // early way out too, because the control thread is waiting for it.
    if (oneInputOnly && BlendSource(step))
    {
        m_progress->SetStopPromise(NotifyEvent::NotifyFinished);
        return true;
    }
    // The result is first stored unblended. With the current entry at 3, effectIndex becomes 4,
    // the place meant for the new entry, and BlendSource later reads the unblended frame from that
    // index.
    step.effects.package.blendSource = 0;
    step.effects.package.effectIndex = m_undo->GetCurrentIndex() + 1;

    // Each effect runs once, in the order of the priorities when they name any of them.
    std::vector<std::size_t> order(effects.size());
    // Indices are sorted, not the effects, so the stored settings keep the caller's order.
    std::iota(order.begin(), order.end(), std::size_t(0));
    const bool prioritised = std::any_of(effects.begin(), effects.end(), [&](const IEffectSettings::Ptr& e) {
        return priorities.count(ClassIdOf(*e)) != 0;
    });
    if (prioritised)
    {
        const PrioritySort<std::string, int> before(priorities);
        // The stable sort keeps effects of equal priority in the order in which they were given.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return before(ClassIdOf(*effects[a]), ClassIdOf(*effects[b]));
        });
    }

    bool anyRan = false;
    bool undoSet = false;
    bool maskResult = false;
    for (const std::size_t index : order)
    {
        const IEffectSettings::Ptr effect = effects[index];
        IDataVideoList frames{working};
        if (!ProcessEffect(effect, step, frames, run))
        {
            // False from ProcessEffect can mean a stop or an effect with nothing to do; only the
            // stop flag tells them apart. Nothing has been stored at this point.
            if (m_progress->CheckForStop())
                return false;
            continue; // skipped: the others still run
        }
        working = frames[0];
        anyRan = true;
        // One effect asking for undoSet decides for the whole step, whereas maskResult follows the
        // last effect that ran: a mask effect followed by a picture effect stores a picture.
        undoSet = undoSet || effect->GetHelperSettings().undoSet;
        maskResult = (effect->GetHelperSettings().applyMode & 0x01) != 0;
    }
    // Last look before storing, for a stop that came in after the last effect returned.
    if (m_progress->CheckForStop())
        return false;

    // A step without effects stores the start picture under its new settings. If there were
    // effects and all were skipped, no picture is stored, yet the run still counts as finished.
    if (working && (anyRan || effects.empty()))
    {
        ++m_statisticCount[0];
        // An effect with nothing to do hands back the shared start picture: what is stored has pixels of its own.
        if (readsOnly && working == start)
            working = start->Copy(Proc::IDataVideo::COPY_DEEP);
        if (maskResult)
            m_undo->AddMask(working);
        else
        {
            m_colorspaceConverter->Process(working);
            if (undoSet)
            {
                // Set replaces the current entry, so the step takes over that entry's source and
                // names the entry itself: with the current entry at 3, effectIndex is 3 and not 4.
                step.effects.package.packageIndex = m_undo->GetSettings(NO_INDEX).effects.package.packageIndex;
                step.effects.package.effectIndex = m_undo->GetCurrentIndex();
                m_undo->Set(step, working, run.mask, DefaultStepMaskInfo());
            }
            else
                m_undo->Add(step, working, run.mask, DefaultStepMaskInfo());
            // The entry just stored is the unblended result. BlendSource looks it up and adds the
            // blended picture as a further entry; if it finds no match, the unblended one remains
            // the result.
            if (change.effects.package.blendSource != 0)
            {
                step.effects.package.blendSource = change.effects.package.blendSource;
                BlendSource(step);
            }
        }
    }
    // Done inside the step's transaction, together with the picture the shapes belong to.
    for (const auto& [shape, frame] : run.shapes)
        SetShape(shape, frame);
    m_progress->SetStopPromise(NotifyEvent::NotifyFinished);
    return true;
}

// Chooses between a special path and the common one by class id. Special paths may call back into
// this method for nested effects, as the tile effect does.
bool PhotoCoreImpl::ProcessEffect(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                                  ProcessEffectSettings& run)
{
    // Effects are handed at least two slots: the picture in the first, an empty one in the second.
    if (frames.size() < 2)
        frames.emplace_back();
    const auto special = SpecialPaths().find(ClassIdOf(*settings));
    if (special != SpecialPaths().end())
        return (this->*(special->second))(settings, core, frames, run);
    return ProcessEffectImpl(settings, core, frames, run);
}

bool PhotoCoreImpl::ProcessEffectImpl(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                                      ProcessEffectSettings& run)
{
    const std::string classId = ClassIdOf(*settings);
    // A painter's effects are timed by the painter's own timer, its helper's resizes among them.
    Core::PerformanceTimer& timer = run.timer ? *run.timer : m_timer;
    const auto helper = run.timer ? Helpers::ApplyEffectHelperFactory(timer, m_undo).Create(classId)
                                  : m_applyEffectHelperFactory.Create(classId);
    LOG(INFO) << classId << ": prepare";
    helper->PrepareEffect(frames, settings, core);
    // Read after PrepareEffect, which has been given the settings. Bit 0x08 means there is nothing
    // to run: an editing step goes on with its next effect, while the tile effect and the
    // painters' ApplyEffect end there.
    const std::int32_t applyMode = settings->GetHelperSettings().applyMode;
    if (applyMode & 0x08)
        return false;

    LOG(INFO) << classId << ": run";
    const int inputType = settings->GetInputType();
    // A run without a progress controller of its own is an editing step; it uses m_progress and
    // announces the start of each effect that gets this far.
    const bool step = !run.progress;
    const boost::intrusive_ptr<Core::IProgressController> progress =
        step ? boost::intrusive_ptr<Core::IProgressController>(m_progress) : run.progress;
    if (step)
        m_progress->NotifyOuter(NotifyEvent::NotifyStarted);
    // The helper decides what an exception means: if CheckException returns, the run goes on with
    // the frames as they are. A boost::thread_interrupted matches neither handler and passes
    // through to the worker's own catch.
    const auto run_effect = [&](IDataVideoList& list) {
        try
        {
            CoreUtil::ApplyEffect(list, settings, core, helper, progress, timer, m_frameDownloader);
        }
        catch (Korvel::Exception& e)
        {
            helper->CheckException(e);
        }
        catch (std::exception& e)
        {
            helper->CheckException(e);
        }
    };
    run_effect(frames);

    if ((applyMode & 0x06) && inputType == 0 && run.mask)
        run.mask = m_undo->GetMask(NO_INDEX);
    if ((applyMode & 0x02) && run.mask)
    {
        // Copied deeply because the mask may be the one held by the undo history, and the effect
        // is about to work on it.
        run.mask = run.mask->Copy(Proc::IDataVideo::COPY_DEEP);
        LOG(INFO) << classId << ": run mask";
        IDataVideoList maskFrames{run.mask};
        run_effect(maskFrames);
        run.mask = maskFrames[0];
    }
    // Asked after the effect has run, since a cancelled effect may return early; its frames must
    // not reach the postprocessing.
    if (progress->CheckForStop())
    {
        LOG(INFO) << classId << ": cancelled";
        return false;
    }
    LOG(INFO) << classId << ": postprocess";
    helper->Postprocess(frames[0]);
    if (run.processShapes)
        helper->ProcessShape(*this, frames[0], settings);
    LOG(INFO) << classId << ": done";
    return true;
}

// Answers a step from the history: returns false without storing when no entry has the same
// effects, otherwise adds one entry and returns true.
bool PhotoCoreImpl::BlendSource(const SettingsCore& core)
{
    const Index same = m_undo->GetSameSettingsIndex(core.effects);
    if (same == NO_INDEX)
        return false;
    const EffectsSettingsPackage found = m_undo->GetSettings(same).effects.package;
    SettingsCore stored(core);
    // Keeps pointing at the unblended result, so changing the strength again mixes from that frame
    // and not from one that is already blended.
    stored.effects.package.effectIndex = found.effectIndex;
    // Same effects and same strength: the finished picture is reused without touching a pixel.
    if (found.blendSource == core.effects.package.blendSource)
    {
        m_undo->Add(stored, m_undo->GetVideo(same)->Copy(Proc::IDataVideo::COPY_FOR_READING), nullptr,
                    DefaultStepMaskInfo());
        return true;
    }
    // The stored frames stay untouched: both inputs are copies.
    FramePtr source = m_undo->GetVideo(found.packageIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
    FramePtr result = m_undo->GetVideo(found.effectIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
    // Both inputs of the blender are brought to one format, that of the result. The converter is
    // created on first need and kept, but gets new settings each time because the target format
    // can differ.
    if (source->GetPixelFormat() != result->GetPixelFormat())
    {
        if (!m_blendSourceEffect)
            m_blendSourceEffect = Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
                Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
        m_blendSourceEffect->SetSettings(Proc::SettingsColorspaceConverter({result->GetPixelFormat()}, true));
        m_blendSourceEffect->Process(source);
    }
    m_imageBlender->SetSettings(Proc::SettingsEffectImageBlender(0, 0, core.effects.package.blendSource,
                                                                 Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL));
    m_imageBlender->Process(result, source);
    m_undo->Add(stored, result, nullptr, DefaultStepMaskInfo());
    return true;
}

// Effects on the caller's frames, for the painters.

IPhotoCoreDrawer::ShapeList PhotoCoreImpl::ApplyEffect(IDataVideoList& frames, SettingsCore& core,
                                                       ApplyEffectMode mode)
{
    // Runs on the caller's thread and returns the shapes instead of storing them. The timer is
    // local, so `run` must not outlive this call.
    Core::PerformanceTimer timer;
    ProcessEffectSettings run;
    run.processShapes = false;
    run.timer = &timer;
    // A controller that is set tells ProcessEffectImpl that this is no editing step: no start
    // event is sent, and stops are asked of this stub.
    run.progress = new Core::ProgressControllerStub;
    for (const auto& effect : core.effects.effects)
        if (!ProcessEffect(effect, core, frames, run))
            return run.shapes;
    if (mode == 1 && !frames.empty() && frames[0])
        frames[0] = m_frameOut.Process(frames[0]);
    for (auto& [shape, frame] : run.shapes)
        frame = m_frameOut.Process(frame);
    return run.shapes;
}
}
