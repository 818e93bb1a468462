#pragma once

#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/ExternalStimulus/Action.h"

#include <functional>

namespace Korvel::Rv
{
// The program's side of the external-stimulus gateway. Three groups of blocks hold outside
// requests back: the general actions, the area selection and dialogs. A block is a switch, not a
// count. Held requests wait in order until one of the Exec operations runs them at a moment when
// nothing holds them any more. GUI thread only.
class IExternalStimulusHandler
{
public:
    using ActionHandler = std::function<void(const ExternalStimulus::Action&)>;

    virtual ~IExternalStimulusHandler() = default;

    virtual void BlockActions() = 0;
    virtual void BlockSelectionActions() = 0;
    virtual void BlockDialogActions() = 0;
    virtual void UnblockActions() = 0;
    virtual void UnblockSelectionActions() = 0;
    virtual void UnblockDialogActions() = 0;
    virtual void ExecActions() = 0;
    virtual void ExecSelectionActions() = 0;
    virtual void ExecDialogActions() = 0;
    // A module is going away: the selection block it may have left is lifted. A dialog block
    // stays: the dialog that took it lifts it when it closes.
    virtual void OnModuleDeactivating() = 0;

    // Every handled action reaches each registered handler, in the order of registration. One
    // handler per owner; registering again for an owner replaces its handler.
    virtual void RegisterActionHandler(const void* owner, ActionHandler handler) = 0;
    virtual void UnregisterActionHandler(const void* owner) = 0;

    // Holds every request back until the returned object ends.
    virtual Core::ScopedFunctionCall CreateQuitGuard() = 0;
    // The program quits: held requests are dropped.
    virtual void OnApplicationQuit() = 0;

protected:
    IExternalStimulusHandler() = default;
    IExternalStimulusHandler(const IExternalStimulusHandler&) = default;
    IExternalStimulusHandler& operator=(const IExternalStimulusHandler&) = default;
};
}
