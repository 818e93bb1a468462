#pragma once

// The effect blenders apply an effects package through a painted mask. The package runs once over
// the whole image (the alloy); what is shown and stored is the image with the alloy blended in
// where the mask says, with an adjustable strength. A worker thread recomputes the previews when
// the package's effects or strength change. The brush variant paints the mask up, the eraser
// paints it down.
//
// Threads: the engine's thread constructs, paints, asks for pictures, hands packages, saves and
// destroys; the worker computes the alloy and the previews and calls the engine's notifier. The
// alloy pointer and the mask are shared under m_frameMutex: the worker publishes a new alloy under
// it and takes a snapshot of the mask under it for each preview, and strokes write the mask under
// it. The worker blends with a blender of its own.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterEffectBlenderBase : public PhotoCorePainterBrush
{
public:
    explicit PhotoCorePainterEffectBlenderBase(const Initializer& initializer);
    // Stops the worker (the derived painters have stopped it already); a failure there ends the
    // program.
    ~PhotoCorePainterEffectBlenderBase() override;

    // Takes the package's effects and strength; a change starts a preview on the worker once the
    // mask holds anything. The flag plays no part.
    void PaintEffect(const EffectsSettings& settings, FrameNotifier notifier, bool flag) override;
    // Stores, in one undo transaction, the full-effect frame (unless an earlier stroke of the
    // package stored it), the blended result and the mask. A failure stores nothing.
    void Save(bool force) override;
    FramePtr GetVideo() const override;

protected:
    // Waits for the last request to be served, then ends the worker. The painters call it first
    // thing in their destructors, while the object is still whole for the worker.
    void StopThread();
    // The stroke's mask painting, under the frame lock; nothing while started without a point.
    // Effects changed before the first painted pixel are previewed then.
    PaintPatch PaintRaising(unsigned x, unsigned y);
    PaintPatch PaintLowering(unsigned x, unsigned y);

private:
    void CreateFrames();
    // Computes the alloy of the effects and makes it the current one.
    void CreateAlloy(const EffectsSettings& effects, Core::PerformanceTimer& timer);
    FramePtr ComputeAlloy(const EffectsSettings& effects, Core::PerformanceTimer& timer) const;
    boost::intrusive_ptr<Blender::IBlender> CreateFrameBlender(std::int32_t blendSource) const;
    // Asks the worker for a preview of effects changed while the mask was empty, once the mask
    // holds anything.
    void ShowChangedEffects();
    // Wakes the worker for one preview, starting it on the first request.
    void RequestPreview();
    void StartThread();
    void PaintEffectImpl();
    // One preview of the worker.
    void PreviewPass(bool effectsChanged, boost::intrusive_ptr<Blender::IBlender>& blender,
                     std::int32_t& blenderSource, Core::PerformanceTimer& timer);

    std::int32_t m_noStartPoint;
    boost::intrusive_ptr<Blender::IBlendersFactory> m_blendersFactory;
    boost::intrusive_ptr<SettingsPainterEffectBlenderBase> m_blenderSettings;
    FrameNotifier m_notifier;
    std::mutex m_startMutex;
    std::mutex m_requestMutex;
    std::mutex m_settingsMutex;
    // Guards m_overlay and the writes of m_alpha and m_alphaRect against the worker.
    mutable std::mutex m_frameMutex;
    std::condition_variable m_idleCondition;
    std::condition_variable m_wakeCondition;
    std::condition_variable m_startCondition;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_requested{false};
    std::atomic<bool> m_effectsChanged{false};
    std::shared_ptr<std::thread> m_worker;
};

// Adds effect area: raises the mask to the brush values.
class PhotoCorePainterEffectBlenderWithBrush final : public PhotoCorePainterEffectBlenderBase
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectBlenderWithBrush(const Initializer& initializer);
    ~PhotoCorePainterEffectBlenderWithBrush() override { StopThread(); }

    PaintPatch PaintXY(unsigned x, unsigned y) override { return PaintRaising(x, y); }
};

// Removes effect area: lowers the mask to the complement of the brush values.
class PhotoCorePainterEffectBlenderWithErase final : public PhotoCorePainterEffectBlenderBase
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectBlenderWithErase(const Initializer& initializer);
    ~PhotoCorePainterEffectBlenderWithErase() override { StopThread(); }

    PaintPatch PaintXY(unsigned x, unsigned y) override { return PaintLowering(x, y); }
};
}
