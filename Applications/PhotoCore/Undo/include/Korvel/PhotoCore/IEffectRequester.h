#pragma once

// An engine that tells the caller whether it took an editing step. The engine applies one step
// at a time: a step asked for while another is still being applied is refused, and a caller that
// must not lose its work (a painter whose stroke only a step would store) keeps it another way.

#include <Korvel/PhotoCore/SettingsCore.h>

#include <map>
#include <string>

namespace Korvel::PhotoCore
{
class IEffectRequester
{
public:
    // Starts the step as ApplyEffect(effects, priorities) does. True when the engine took it
    // (and, for a waited step, the run has ended); false when it refused it and nothing runs.
    virtual bool TryApplyEffect(const EffectsSettings& effects, const std::map<std::string, int>& priorities) = 0;
    // The same for a whole step, as ApplyEffect(change, priorities) starts it.
    virtual bool TryApplyEffect(const SettingsCore& change, const std::map<std::string, int>& priorities) = 0;
    // Returns once no step is being applied, so that the caller may store its work after the
    // step's own undo entry. False, at once, when called from a thread of the running step itself
    // (its handlers), which must not wait for its own end.
    virtual bool WaitForStep() = 0;

protected:
    ~IEffectRequester() = default;
};
}
