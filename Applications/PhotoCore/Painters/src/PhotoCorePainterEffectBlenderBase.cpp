/*
 * Paints an effect into the image through a mask: m_video is the start frame, m_overlay the same
 * frame with the effect at full strength, and a blender mixes them by mask and opacity. Strokes
 * change the mask on the caller's thread, while PaintEffect records new settings and wakes a
 * worker that recomputes the overlay if needed and sends a preview to the notifier. m_frameMutex
 * guards the overlay and mask, m_settingsMutex the settings and notifier, and m_requestMutex the
 * wake-up handshake. Save stops the worker first, then stores the full-effect frame if it has no
 * step yet, the blended frame and the mask in one undo transaction.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>

#include "BrushStroke.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Index.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using Blender::IBlender;

// How a stored step is shown: not at all (a palette over an empty mask).
MaskInfo StepMaskInfo()
{
    return MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(IBlender::Initializer(
                                          IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
}

bool SameEffects(const IEffectSettings::List& a, const IEffectSettings::List& b)
{
    return IEffectSettings::Equal(IEffectSettings::ToConstList(a), IEffectSettings::ToConstList(b));
}

std::uint8_t OpacityOf(std::int32_t blendSource)
{
    // The blend source counts the other way round from opacity: 0 gives 255, 55 gives 200 and 255
    // gives 0. Only the low byte matters, so 256 gives 255 again.
    return static_cast<std::uint8_t>(255 - (blendSource & 0xFF));
}
}

PhotoCorePainterEffectBlenderBase::PhotoCorePainterEffectBlenderBase(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterBrush(initializer, nullptr, false),
      m_noStartPoint(initializer.noStartPoint ? 1 : 0), m_blendersFactory(initializer.blendersFactory),
      m_blenderSettings(dynamic_cast<SettingsPainterEffectBlenderBase*>(initializer.painterSettings->Clone().get()))
{
    // The cast yields null for settings of another class; defaults stand in, because the code
    // below reads these settings without a check.
    if (!m_blenderSettings)
        m_blenderSettings = new SettingsPainterEffectBlenderWithBrush;
    m_blender = CreateFrameBlender(m_blenderSettings->core.effects.package.blendSource);
    if (m_brush)
        m_brush->SetIndex(255);
    CreateFrames();
}

PhotoCorePainterEffectBlenderBase::~PhotoCorePainterEffectBlenderBase()
{
    // The worker runs on this object, so it must be joined before the members go; destroying a
    // std::thread that is still joinable would also end the program.
    StopThread();
}

boost::intrusive_ptr<IBlender> PhotoCorePainterEffectBlenderBase::CreateFrameBlender(std::int32_t blendSource) const
{
    IBlender::Initializer settings(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color::Black(0));
    settings.SetOpacity(OpacityOf(blendSource));
    return m_blendersFactory->CreateBlender(settings);
}

void PhotoCorePainterEffectBlenderBase::CreateFrames()
{
    const SettingsCore& core = m_undo->GetSettings(NO_INDEX);
    EffectsSettings& effects = m_blenderSettings->core.effects;
    EffectsSettingsPackage& package = effects.package;
    package.SetCurrentTool(m_blenderSettings->GetCurrentToolID());
    package.packageIndex = m_undo->GetCurrentIndex();
    package.effectIndex = NO_INDEX;

    const EffectsSettingsPackage& stored = core.effects.package;
    if (package.GetCurrentToolID() == stored.GetCurrentToolID() && package.name == stored.name &&
        package.presetName == stored.presetName)
    {
        // The current step was made by this package and preset: blend against what it started from.
        package.packageIndex = stored.packageIndex;
        // Starting from the current picture instead would lay the effect over a frame that already
        // contains it.
        m_video = m_undo->GetVideo(stored.packageIndex);
        if (SameEffects(effects.effects, core.effects.effects))
        {
            package.effectIndex = stored.effectIndex;
            // With the same effects, the full-effect frame is already in the undo history, so it
            // is copied and nothing is recomputed. With other effects only the start frame is
            // taken over, and a new overlay is made below.
            m_overlay = m_undo->GetVideo(stored.effectIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
            return;
        }
    }
    if (!m_noStartPoint)
        CreateAlloy(effects, m_timer);
}

IPhotoCorePainter::FramePtr PhotoCorePainterEffectBlenderBase::ComputeAlloy(const EffectsSettings& effects,
                                                                          Core::PerformanceTimer& timer) const
{
    SettingsCore core;
    core.effects = effects;
    // The effect is rendered at full strength here, because the frame blender applies the strength
    // later. That way a change of strength needs a new blender but no new overlay.
    core.effects.package.blendSource = 0;
    FramePtr alloy = m_video->Copy(Proc::IDataVideo::COPY_DEEP);
    const PixFmt format = alloy->GetPixelFormat();
    IPhotoCoreDrawer::IDataVideoList frames{alloy};
    m_drawer->ApplyEffect(frames, core, IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
    alloy = frames[0];
    if (alloy->GetPixelFormat() != format)
        CoreUtil::ApplyEffect(Proc::SettingsColorspaceConverter({format}, true), alloy, &timer);
    return alloy;
}

void PhotoCorePainterEffectBlenderBase::CreateAlloy(const EffectsSettings& effects, Core::PerformanceTimer& timer)
{
    // The slow effect runs before the lock is taken, so strokes and GetVideo wait only for the
    // swap. The old overlay leaves with the local pointer, after the lock is released.
    FramePtr alloy = ComputeAlloy(effects, timer);
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_overlay.swap(alloy);
}

IPhotoCorePainter::FramePtr PhotoCorePainterEffectBlenderBase::GetVideo() const
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    return GetVideoImpl(m_video, m_overlay);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterEffectBlenderBase::PaintRaising(unsigned x, unsigned y)
{
    // Without a start point the painter makes no overlay of its own, and strokes return an empty
    // patch.
    if (m_noStartPoint)
        return PaintPatch{};
    PaintPatch patch;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        patch = PaintStroke<Raise>(x, y, true, true);
    }
    ShowChangedEffects();
    return patch;
}

IPhotoCorePainter::PaintPatch PhotoCorePainterEffectBlenderBase::PaintLowering(unsigned x, unsigned y)
{
    if (m_noStartPoint)
        return PaintPatch{};
    PaintPatch patch;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        patch = PaintStroke<Lower>(x, y, true, true);
    }
    ShowChangedEffects();
    return patch;
}

void PhotoCorePainterEffectBlenderBase::PaintEffect(const EffectsSettings& settings, FrameNotifier notifier, bool)
{
    {
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        m_notifier = std::move(notifier);
        EffectsSettings& effects = m_blenderSettings->core.effects;
        bool strengthChanged = false;
        const std::int32_t blendSource = settings.package.blendSource;
        if (blendSource != effects.package.blendSource)
        {
            effects.package.blendSource = blendSource;
            m_blender = CreateFrameBlender(blendSource);
            strengthChanged = true;
        }
        // An empty effect list means that the effects stay as they are, so a caller can change the
        // strength alone. New effects reset effectIndex, which tells Save that their full-effect
        // frame is not stored yet.
        if (!settings.effects.empty() && !SameEffects(settings.effects, effects.effects))
        {
            m_effectsChanged = true;
            effects.package.effectIndex = NO_INDEX;
            effects.SetEffectsConst(settings.EffectsConst());
        }
        else if (!strengthChanged)
            return;
        m_drawer->PaintInit(m_blenderSettings, nullptr);
    }
    // An empty mask would show no effect, so no preview is asked for. The settings and
    // m_effectsChanged are kept, and the first painted pixels or Save pick them up.
    if (!AlphaExists())
        return;
    m_changed = true;
    RequestPreview();
}

void PhotoCorePainterEffectBlenderBase::ShowChangedEffects()
{
    // Effects changed while the mask was empty reached no preview: the first painted pixels ask
    // for one, so that the stroke shows the effects it is going to store.
    if (m_effectsChanged && !m_requested && AlphaExists())
        RequestPreview();
}

void PhotoCorePainterEffectBlenderBase::RequestPreview()
{
    {
        // The flag is set under the mutex the worker waits with; otherwise the notification could
        // fall between its test of the flag and its sleep, and be lost.
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requested = true;
    }
    m_wakeCondition.notify_one();
    if (!m_worker)
        StartThread();
}

void PhotoCorePainterEffectBlenderBase::StartThread()
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": Start thread";
    m_started = false;
    m_worker = std::make_shared<std::thread>([this] { PaintEffectImpl(); });
    std::unique_lock<std::mutex> lock(m_startMutex);
    // Waiting until the worker has set m_running keeps the order of writes: if StopThread could
    // clear the flag first, the late start would set it again and the join would never return.
    m_startCondition.wait(lock, [this] { return m_started.load(); });
}

void PhotoCorePainterEffectBlenderBase::StopThread()
{
    if (!m_worker)
        return;
    VLOG(30) << __PRETTY_FUNCTION__ << ": Stop thread";
    {
        std::unique_lock<std::mutex> lock(m_requestMutex);
        // The last request is served first.
        m_idleCondition.wait(lock, [this] { return !m_requested.load(); });
        // Cleared under the request mutex, so the worker either sees the change in its wait
        // condition or is already asleep and gets the notification.
        m_running = false;
        m_wakeCondition.notify_one();
    }
    if (m_worker->joinable())
        m_worker->join();
    m_worker.reset();
}

void PhotoCorePainterEffectBlenderBase::PaintEffectImpl()
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": Thread started";
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_started = true;
        m_running = true;
    }
    m_startCondition.notify_one();

    // The worker's own: the engine's thread uses m_blender and m_timer meanwhile.
    boost::intrusive_ptr<IBlender> blender;
    std::int32_t blenderSource = 0;
    Core::PerformanceTimer timer;
    while (m_running)
    {
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            m_wakeCondition.wait(lock, [this] { return m_requested.load() || !m_running.load(); });
            // Woken to stop, not to work: the loop condition then ends the thread.
            if (!m_requested)
                continue;
            // Cleared before the pass, so a request that arrives during it starts another one.
            // Several requests made before this point are served by a single pass with the latest
            // settings.
            m_requested = false;
            m_idleCondition.notify_one();
        }
        const bool changed = m_effectsChanged.exchange(false);
        try
        {
            PreviewPass(changed, blender, blenderSource, timer);
        }
        catch (...)
        {
            // An exception that left the thread function would end the program; here a failed
            // preview is logged and the worker waits for the next request.
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": Thread exception: " << boost::current_exception_diagnostic_information();
        }
    }
    VLOG(30) << __PRETTY_FUNCTION__ << ": Thread done";
}

void PhotoCorePainterEffectBlenderBase::PreviewPass(bool effectsChanged, boost::intrusive_ptr<IBlender>& blender,
                                                    std::int32_t& blenderSource, Core::PerformanceTimer& timer)
{
    FrameNotifier notifier;
    EffectsSettings effects;
    std::int32_t blendSource = 0;
    {
        // Everything the pass needs is copied under the lock, so that PaintEffect can change the
        // settings while the effect is being computed.
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        notifier = m_notifier;
        blendSource = m_blenderSettings->core.effects.package.blendSource;
        if (effectsChanged)
            effects = m_blenderSettings->core.effects;
    }
    if (effectsChanged)
        CreateAlloy(effects, timer);

    // A snapshot of the mask: strokes go on writing it meanwhile.
    FramePtr mask;
    FramePtr alloy;
    Proc::CropInfo rect;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        mask = m_alpha->Copy(Proc::IDataVideo::COPY_DEEP);
        rect = m_alphaRect;
        alloy = m_overlay;
    }
    // The worker's blender is kept between passes and rebuilt only when the opacity differs.
    // Comparing opacities, not raw values, treats blend sources 0 and 256 as equal.
    if (!blender || OpacityOf(blendSource) != OpacityOf(blenderSource))
    {
        blender = CreateFrameBlender(blendSource);
        blenderSource = blendSource;
    }
    // The blender gets its own copy of the start frame, since m_video is needed unchanged for the
    // next preview and for Save.
    FramePtr frame = m_video->Copy(Proc::IDataVideo::COPY_DEEP);
    const FramePtr result = blender->Process(frame, mask, rect, alloy, 0, 0);
    notifier(result);
}

void PhotoCorePainterEffectBlenderBase::Save(bool force)
{
    // This has to come first: once the worker is joined, the code below can use the settings,
    // overlay and mask without locks.
    StopThread();
    if ((!m_changed && !force) || FixTransparency(true))
    {
        // The engine sends no paint-tool event for a stroke that stored nothing.
        m_statisticSettings.name.clear();
        return;
    }
    SettingsCore core = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), SettingsCore());
    core.effects = m_blenderSettings->core.effects;

    IUndoTransactionManager* transactions = m_undo->GetTransactionManager();
    transactions->TransactionStart();
    try
    {
        EffectsSettingsPackage& package = core.effects.package;
        const std::int32_t blendSource = package.blendSource;
        // No index means that the full-effect frame is not in the history yet, so it goes in
        // before the blended one. With current index 4 it is expected at 5 and the blended frame
        // at 6, whose package then points back to 5 through effectIndex.
        if (package.effectIndex == NO_INDEX)
        {
            // Effects changed while nothing was painted yet reached no preview: their alloy is
            // made here, not stored from the effects before.
            if (!m_overlay || m_effectsChanged.exchange(false))
                CreateAlloy(m_blenderSettings->core.effects, m_timer);
            package.effectIndex = m_undo->GetCurrentIndex() + 1;
            package.blendSource = 0;
            m_undo->Add(core, m_overlay, nullptr, StepMaskInfo());
        }
        const FramePtr frame = GetVideoImpl(m_video->Copy(Proc::IDataVideo::COPY_SHARED), m_overlay);
        package.blendSource = blendSource;
        m_undo->Add(core, frame, nullptr, StepMaskInfo());
        m_undo->AddMask(m_alpha,
                        MaskInfo(m_alphaRect, MaskInfo::MaskInfoEx(m_blenderSettings,
                                                                   IBlender::Initializer(IBlender::Initializer::MASK_TYPE_FRAME,
                                                                                         Proc::Color::Black(1)))));
    }
    catch (...)
    {
        // Nothing of a failed save stays: the full-effect frame alone must not become the picture.
        try
        {
            transactions->TransactionRollback();
        }
        catch (...)
        {
            // A failed rollback is only logged, so that the throw below still passes on the
            // exception that made the save fail.
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the rollback failed: "
                       << boost::current_exception_diagnostic_information();
        }
        throw;
    }
    transactions->TransactionCommit();
}
}
