/*
 * Renders an ordered set of effects over one source frame on a worker thread and commits the
 * result as an undo step. Start fixes the source frame, PaintEffect merges effects into the shared
 * set and wakes or starts the worker, and Save waits for pending rendering before it hands the
 * settings on. Two locks divide the work: m_requestLock guards the set, the callback and the
 * flags, while m_runLock is held for a whole worker run or commit. The gate, a flag with a
 * condition variable, keeps a commit from overtaking requested passes. Start must come before the
 * first pass or Save, since both use the source frame.
 */
#include <Korvel/PhotoCore/Painters/EffectsPackageBase.h>

#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/IApplyEffectHelper.h>
#include <Korvel/PhotoCore/IEffectRequester.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

namespace Korvel::PhotoCore::Painters
{
namespace
{
// An all-zero rectangle means no crop, and both sides must be shorter than the frame's. In a
// 100x80 frame, left 10, right 60, top 0, bottom 50 gives 50 < 100 and 50 < 80, so true. Reversed
// edges wrap to a huge unsigned length and give false.
bool IsCropped(const Proc::CropInfo& crop, const Conf::FrameInfo& info)
{
    const bool any = crop.left != 0 || crop.right != 0 || crop.top != 0 || crop.bottom != 0;
    return any && std::uint32_t(crop.right - crop.left) < std::uint32_t(info.width) &&
           std::uint32_t(crop.bottom - crop.top) < std::uint32_t(info.height);
}
}

PhotoCorePainterEffectsPackageBase::PhotoCorePainterEffectsPackageBase(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), CoreUtil::EffectsPriorityList(initializer.painterSettings),
      m_packageSettings(&dynamic_cast<const SettingsPainterEffectsPackage&>(*initializer.painterSettings)),
      m_packageIndex(m_undo->GetCurrentIndex()), m_packageName(m_packageSettings->packageName)
{
    const Helpers::ApplyEffectHelperFactory helpers(m_timer, m_undo);
    // The pointer cast yields null for a helper of another type, which is why each use tests
    // m_alphaHelper first.
    m_alphaHelper = dynamic_cast<Helpers::AlphaHelper*>(helpers.Create(Helpers::IApplyEffectHelper::ALPHA_HELPER).get());
    m_converter = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
}

PhotoCorePainterEffectsPackageBase::~PhotoCorePainterEffectsPackageBase()
{
    // The join lets the worker finish its requests; the gate and then m_runLock wait out a commit
    // still in progress.
    waitForReadyToDelete();
    WaitAndCloseGate();
    std::lock_guard<std::mutex> run(m_runLock);
}

void PhotoCorePainterEffectsPackageBase::waitForReadyToDelete()
{
    if (m_worker && m_worker->joinable())
        m_worker->join();
}

void PhotoCorePainterEffectsPackageBase::WaitAndCloseGate()
{
    std::unique_lock<std::mutex> lock(m_requestLock);
    // Waiting and closing happen under one lock, so of several waiters only one gets through per
    // opening. Whoever passes must call OpenGate, or the next waiter blocks for good.
    m_gateChanged.wait(lock, [this] { return m_gateOpen; });
    m_gateOpen = false;
}

void PhotoCorePainterEffectsPackageBase::OpenGate()
{
    std::lock_guard<std::mutex> lock(m_requestLock);
    m_gateOpen = true;
    m_gateChanged.notify_all();
}

void PhotoCorePainterEffectsPackageBase::Init()
{
    const SettingsCore& latest = m_undo->GetSettings(NO_INDEX);
    const EffectsSettingsPackage& package = latest.effects.package;
    if (package.name != m_packageName)
        return;
    // The flag is cleared in the settings object itself, so skipping works for one Init only and
    // leaves m_packageIndex as it was.
    auto& settings = const_cast<SettingsPainterEffectsPackage&>(*m_packageSettings);
    if (settings.skipOnce)
        settings.skipOnce = false;
    else if (package.packageIndex != NO_INDEX)
        m_packageIndex = package.packageIndex;
    // Built with the current comparator, so the swap below keeps the package's priorities; the
    // lock is needed only for the swap.
    EffectsSet effects(Effects().key_comp());
    for (const IEffectSettings::Ptr& effect : latest.effects.effects)
        effects.insert(EffectPtr(effect));
    std::lock_guard<std::mutex> lock(m_requestLock);
    Effects().swap(effects);
}

void PhotoCorePainterEffectsPackageBase::Start(unsigned, unsigned)
{
    Init();
    // Taken from the step the package started at, so effects applied again replace the earlier
    // result instead of piling up on it.
    m_sourceFrame = m_undo->GetVideo(m_packageIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
    if (m_packageSettings->restoreAlpha && m_alphaHelper)
        m_alphaHelper->SaveAlpha(m_sourceFrame);
}

void PhotoCorePainterEffectsPackageBase::PaintEffect(const EffectsSettings& effects, FrameNotifier callback,
                                                     bool recordOnly)
{
    if (effects.effects.empty() || !effects.effects.front())
    {
        m_emptyPackage = true;
        return;
    }
    m_emptyPackage = false;
    bool startWorker = false;
    {
        std::lock_guard<std::mutex> lock(m_requestLock);
        // Closed before the worker starts, so a Save that follows at once waits for this request.
        if (!recordOnly)
            m_gateOpen = false;
        for (const IEffectSettings::Ptr& effect : effects.effects)
        {
            const EffectPtr item(effect);
            // Inserting alone would keep an equal element already in the set, and with it the old
            // parameters.
            Effects().erase(item);
            Effects().insert(item);
        }
        m_callback = std::move(callback);
        // One flag and one callback serve all waiting requests: three calls during a pass lead to
        // one more pass, with the merged effects and the last callback.
        m_pending = true;
        // The worker decides under this lock whether it ends, so a request is either taken by the
        // running worker or starts a new one.
        if (!recordOnly && !m_running)
        {
            m_running = true;
            startWorker = true;
        }
    }
    if (startWorker)
    {
        // A worker that has left its loop is still joinable, and destroying a joinable std::thread
        // ends the program.
        waitForReadyToDelete();
        try
        {
            m_worker = std::make_shared<std::thread>([this] { ApplyEffects(); });
        }
        catch (...)
        {
            // No worker runs the request: the gate a commit waits at opens again.
            std::lock_guard<std::mutex> lock(m_requestLock);
            m_running = false;
            m_pending = false;
            m_gateOpen = true;
            m_gateChanged.notify_all();
            throw;
        }
    }
    ++m_paintedCount;
}

PhotoCorePainterEffectsPackageBase::EffectsSet PhotoCorePainterEffectsPackageBase::CopyEffects() const
{
    std::lock_guard<std::mutex> lock(m_requestLock);
    return Effects();
}

const CoreUtil::EffectsPriorityList::PropertyLess::Priorities& PhotoCorePainterEffectsPackageBase::OwnPriorities() const
{
    return Effects().key_comp().GetOwnPriorities();
}

void PhotoCorePainterEffectsPackageBase::ApplyEffects()
{
    std::lock_guard<std::mutex> run(m_runLock);
    for (;;)
    {
        EffectsSet effects(Effects().key_comp());
        FrameNotifier callback;
        {
            std::lock_guard<std::mutex> lock(m_requestLock);
            if (!m_pending)
            {
                m_running = false;
                // Opened in the same locked step that clears m_running, so no request can slip in
                // between and be left without a worker.
                m_gateOpen = true;
                m_gateChanged.notify_all();
                break;
            }
            m_pending = false;
            effects = Effects();
            callback = m_callback;
        }
        try
        {
            RunPass(effects, callback);
        }
        catch (...)
        {
            // An exception leaving the thread function would end the program; caught here, a
            // failed pass or callback still lets the loop reach the point where the gate opens.
            LOG(WARNING) << "Effects package error: " << boost::current_exception_diagnostic_information();
        }
    }
    CountRun();
}

void PhotoCorePainterEffectsPackageBase::RunPass(const EffectsSet& effects, const FrameNotifier& callback)
{
    VLOG(30) << "Effects package started";
    const FramePtr result = RenderPass(effects);
    // Runs on the worker thread without m_requestLock, so the callback may call PaintEffect, but
    // not Save, which would wait for this same worker.
    callback(result);
    VLOG(30) << "Effects package done";
}

IPhotoCorePainter::FramePtr PhotoCorePainterEffectsPackageBase::RenderPass(const EffectsSet& effects) const
{
    BeginPass();
    FramePtr work = m_sourceFrame->Copy(Proc::IDataVideo::COPY_DEEP);
    FramePtr output = work->Copy(Proc::IDataVideo::COPY_SHARED);
    const Proc::CropInfo crop = m_packageSettings->region;
    const bool cropped = IsCropped(crop, work->GetFrameInfo());
    if (cropped)
    {
        // Only output is cropped; work keeps the full picture for the region to be pasted into.
        output->Crop(crop.left, crop.top, crop.right - crop.left, crop.bottom - crop.top);
        if (std::int32_t(work->GetPixelFormat()) != m_converterFormat)
        {
            Proc::SettingsColorspaceConverter settings({work->GetPixelFormat()}, true);
            settings.SetPadColor(0, 0, 0);
            m_converter->SetSettings(settings);
            m_converterFormat = std::int32_t(work->GetPixelFormat());
        }
    }
    for (const EffectPtr& effect : effects)
        ApplyImpl(output, effect);
    FramePtr result = output;
    if (cropped)
    {
        // Effects may leave another pixel format, so the region is brought back to the frame's
        // format before the paste.
        m_converter->Process(output);
        Proc::CopyDataVideo(output, work, int(crop.left), int(crop.top));
        result = work;
    }
    if (m_packageSettings->restoreAlpha && m_alphaHelper)
        m_alphaHelper->RestoreAlpha(result);
    return result;
}

void PhotoCorePainterEffectsPackageBase::Save(bool)
{
    // With no effects there is nothing to wait for: the source frame is stored as the new step.
    if (m_emptyPackage)
    {
        const MaskInfo info({0, 0, 0, 0}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                              Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
        m_undo->Add(SettingsCore(m_undo->GetSettings(m_packageIndex)), m_sourceFrame, m_undo->GetMask(NO_INDEX), info);
        return;
    }
    WaitAndCloseGate();
    // The worker opens the gate while it still holds m_runLock, so passing the gate alone does not
    // mean it has finished.
    std::unique_lock<std::mutex> run(m_runLock);
    try
    {
        SettingsCore core = PrepareSettingsForSave();
        core.effects.statisticSettings = m_packageSettings->GetStatisticSettings();
        if (core.effects.package.GetCurrentToolID() == IToolsId::NONE)
            core.effects.package.SetCurrentTool(m_drawer->GetCurrentToolID());
        BeginPass();
        ApplyOnSave(m_sourceFrame, core);
    }
    catch (...)
    {
        // Released before the gate opens, as on the normal path, so the next one through does not
        // block on this lock. Without reopening here, a failed commit would block later ones and
        // the destructor.
        run.unlock();
        OpenGate();
        throw;
    }
    run.unlock();
    OpenGate();
}

SettingsCore PhotoCorePainterEffectsPackageBase::PrepareSettingsForSave() const
{
    SettingsCore core;
    core.passThrough = m_undo->GetSettings(NO_INDEX).passThrough;
    EffectsSettingsPackage& package = core.effects.package;
    package.packageIndex = m_packageIndex;
    package.name = m_packageName;
    package.presetName = m_packageSettings->presetName;
    package.drawingToolName = m_packageSettings->GetDrawingToolName();
    // Clones keep the stored step independent of the effect objects in the live set; they are
    // listed in the set's priority order.
    for (const EffectPtr& effect : CopyEffects())
        core.effects.effects.push_back(effect->Clone());
    return core;
}

IPhotoCorePainter::PaintPatch PhotoCorePainterEffectsPackage::PaintXY(unsigned, unsigned)
{
    return PaintPatch{nullptr, {0, 0, 0, 0}};
}

IPhotoCorePainter::FramePtr PhotoCorePainterEffectsPackage::GetVideo() const
{
    return nullptr;
}

void PhotoCorePainterEffectsPackage::ApplyOnSave(FramePtr&, const SettingsCore& core) const
{
    // A step refused because another one is still being applied would lose the commit.
    if (auto* requester = dynamic_cast<IEffectRequester*>(m_drawer))
    {
        // A refusal throws through Save, which reopens the gate, so the caller can try again.
        if (!requester->TryApplyEffect(core, OwnPriorities()))
            boost::throw_exception(
                AddStack(PhotoCoreException("The effects package was not applied: the engine is busy with another step")),
                BOOST_CURRENT_LOCATION);
        return;
    }
    m_drawer->ApplyEffect(core, OwnPriorities());
}
}
