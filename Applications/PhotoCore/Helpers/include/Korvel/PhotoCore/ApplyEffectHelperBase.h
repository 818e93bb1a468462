#pragma once

#include <Korvel/PhotoCore/IApplyEffectHelper.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <Korvel/Core/Statistics.h>
#include <Korvel/RefCount.h>

namespace Korvel::PhotoCore::Helpers
{
// A helper that changes nothing around a run: empty callbacks, and both CheckException overloads
// rethrow the exception being handled. It reaches the engine's timer and, through a reference to
// the engine's pointer, whatever undo storage the engine holds at the time of a call.
class ApplyEffectHelperBase : public IApplyEffectHelper
{
public:
    ApplyEffectHelperBase(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override;

    void PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                       SettingsCore& core) const override;
    void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                       const SettingsCore& core) override;
    void Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result) override;
    void PostprocessEffect(SettingsCore& core, const boost::intrusive_ptr<Proc::IEffect>& effect) override;
    void ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                      IEffectSettings::Ptr settings) override;
    void CheckException(Korvel::Exception& e) const override;
    void CheckException(std::exception& e) const override;

protected:
    Core::PerformanceTimer& m_timer;
    const boost::intrusive_ptr<IPhotoCoreUndo>& m_undo;

private:
    mutable RefCountImpl m_refCount;
};
}
