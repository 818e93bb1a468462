#pragma once

// What every effects-package painter shares: the ordered set of the package's effects, a preview
// worker thread that runs the newest set on a copy of the package step's frame and hands the
// result to the caller's callback, and the commit of the package as one editing step.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/EffectsPriorityList.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Proc/IEffect.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterEffectsPackageBase : public virtual PhotoCorePainterImpl, private CoreUtil::EffectsPriorityList
{
public:
    using EffectPtr = boost::intrusive_ptr<const IEffectSettings>;
    using EffectsSet = CoreUtil::EffectsPriorityList::Base;

    explicit PhotoCorePainterEffectsPackageBase(const Initializer& initializer);
    // Waits for a running preview and a commit to end. Concrete painters join the worker first.
    ~PhotoCorePainterEffectsPackageBase() override;

    void Start(unsigned x, unsigned y) override;
    void PaintEffect(const EffectsSettings& effects, FrameNotifier callback, bool recordOnly) override;
    void Save(bool force) override;

    // Commits the step made by PrepareSettingsForSave; called under the run lock.
    virtual void ApplyOnSave(FramePtr& source, const SettingsCore& core) const = 0;
    // Applies one effect of the set to the frame in place.
    virtual void ApplyImpl(FramePtr& frame, EffectPtr effect) const = 0;
    virtual SettingsCore PrepareSettingsForSave() const;

protected:
    // Continues the package of the latest step when it has this painter's package name.
    void Init();
    void waitForReadyToDelete();
    // Called on the thread of a pass (worker or commit) before its effects run, under the run lock.
    virtual void BeginPass() const {}
    // Counts one worker run among the operations; called on the worker, under the run lock.
    virtual void CountRun() { ++m_operationCount; }

    // One preview of the effects on a fresh copy of the source frame, without the callback.
    FramePtr RenderPass(const EffectsSet& effects) const;
    // A copy of the effects set, taken under the request lock.
    EffectsSet CopyEffects() const;
    const CoreUtil::EffectsPriorityList::PropertyLess::Priorities& OwnPriorities() const;
    EffectsSet& Effects() { return *this; }
    const EffectsSet& Effects() const { return *this; }

    boost::intrusive_ptr<const SettingsPainterEffectsPackage> m_packageSettings;
    Index m_packageIndex;
    std::string m_packageName;
    bool m_emptyPackage = false;
    boost::intrusive_ptr<Helpers::AlphaHelper> m_alphaHelper;
    FramePtr m_sourceFrame;

private:
    void ApplyEffects();
    void RunPass(const EffectsSet& effects, const FrameNotifier& callback);
    void WaitAndCloseGate();
    void OpenGate();

    FrameNotifier m_callback;
    mutable std::mutex m_requestLock;
    std::mutex m_runLock;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = true;
    std::atomic<bool> m_pending{false};
    std::atomic<bool> m_running{false};
    std::shared_ptr<std::thread> m_worker;
    mutable boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_converter;
    mutable std::int32_t m_converterFormat = -1;
};

// The package painters that work on the whole image without a brush.
class PhotoCorePainterEffectsPackage : public PhotoCorePainterEffectsPackageBase
{
public:
    using PhotoCorePainterEffectsPackageBase::PhotoCorePainterEffectsPackageBase;

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    FramePtr GetVideo() const override;
    bool IsSaveSlow() const override { return true; }
    // The engine runs the whole package on the current image and adds the step.
    void ApplyOnSave(FramePtr& source, const SettingsCore& core) const override;
};
}
