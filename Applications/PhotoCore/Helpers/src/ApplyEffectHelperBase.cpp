/*
 * Carries the reference count of the helpers and a version of each run step that does nothing, so
 * that a derived helper overrides just the steps it needs. Its exception checks send whatever they
 * are given on to the engine's error path.
 */
#include <Korvel/PhotoCore/ApplyEffectHelperBase.h>

namespace Korvel::PhotoCore::Helpers
{
ApplyEffectHelperBase::ApplyEffectHelperBase(Core::PerformanceTimer& timer,
                                             const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : m_timer(timer), m_undo(undo)
{
}

// The count is held in a local because the object may be gone when it is returned. Since it
// deletes itself, a helper must be created with new.
long ApplyEffectHelperBase::Release() const
{
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

void ApplyEffectHelperBase::PrepareEffect(const IPhotoCoreDrawer::IDataVideoList&, IEffectSettings::Ptr,
                                          SettingsCore&) const
{
}

void ApplyEffectHelperBase::PrepareFrames(IPhotoCoreDrawer::IDataVideoList&, IEffectSettings::ConstPtr,
                                          const SettingsCore&)
{
}

void ApplyEffectHelperBase::Postprocess(boost::intrusive_ptr<Proc::IDataVideo>&) {}

void ApplyEffectHelperBase::PostprocessEffect(SettingsCore&, const boost::intrusive_ptr<Proc::IEffect>&) {}

void ApplyEffectHelperBase::ProcessShape(IPhotoCoreShape&, const boost::intrusive_ptr<const Proc::IDataVideo>&,
                                         IEffectSettings::Ptr)
{
}

void ApplyEffectHelperBase::CheckException(Korvel::Exception&) const
{
    // A bare throw passes on the exception being handled with its full type. Outside a handler it
    // would end the process through std::terminate.
    throw;
}

void ApplyEffectHelperBase::CheckException(std::exception&) const
{
    throw;
}
}
