#pragma once

#include <Korvel/Proc/TimeToProgress.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core
{
class IProgressController; // core runtime
}

namespace Korvel::Proc
{
// Progress state every effect carries.
struct EffectProgress
{
    double value = 0.0;
    long long scale = 1000000;
    TimeToProgress timeToProgress{&TimeToProgress::Linear};
};

// Base of every effect. Effects are created by IEffectFactory and used through one of the typed
// interfaces (IOneInputEffectVideo, ITwoInputEffectVideo, IVarInputEffectVideo, IEffectVideoIO).
// One effect object serves one call at a time.
class IEffect : public virtual IRefCountable
{
public:
    ~IEffect() override = default;

    // Effects that report progress or honour a stop request keep the controller; the default
    // ignores it.
    virtual void SetProgressController(const boost::intrusive_ptr<Core::IProgressController>& controller) {}
    virtual EffectProgress& GetProgress() { return m_progress; }
    virtual const EffectProgress& GetProgress() const { return m_progress; }
    virtual void SetProgress(const TimeToProgress& timeToProgress) { m_progress.timeToProgress = timeToProgress; }

private:
    EffectProgress m_progress;
};
}
