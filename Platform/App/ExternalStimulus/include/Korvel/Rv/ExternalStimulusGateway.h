#pragma once

#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvel::Rv
{
class GlobalHotkeyGuard;

// The program's gateway of outside requests. A posted action is handled at once when nothing
// holds requests back: no group is blocked, no quit guard lives and the global hotkeys are not
// locked (a dialog or a starting recording has them). Otherwise it waits in a queue, first in
// first out; a later action of the same name replaces the waiting one and takes its turn at the
// end. Handling an action calls every registered action handler with it, then its perform
// function. GUI thread only.
class ExternalStimulusGateway : public ExternalStimulus::IGateway, public IExternalStimulusHandler
{
public:
    explicit ExternalStimulusGateway(std::shared_ptr<GlobalHotkeyGuard> hotkeyGuard);
    ~ExternalStimulusGateway() override;

    ExternalStimulusGateway(const ExternalStimulusGateway&) = delete;
    ExternalStimulusGateway& operator=(const ExternalStimulusGateway&) = delete;

    void Post(const ExternalStimulus::Action& action) override;

    void BlockActions() override;
    void BlockSelectionActions() override;
    void BlockDialogActions() override;
    void UnblockActions() override;
    void UnblockSelectionActions() override;
    void UnblockDialogActions() override;
    void ExecActions() override;
    void ExecSelectionActions() override;
    void ExecDialogActions() override;
    void OnModuleDeactivating() override;

    void RegisterActionHandler(const void* owner, ActionHandler handler) override;
    void UnregisterActionHandler(const void* owner) override;

    Core::ScopedFunctionCall CreateQuitGuard() override;
    void OnApplicationQuit() override;

    // The names of the waiting actions, oldest first.
    std::vector<std::string> GetQueuedActionNames() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
