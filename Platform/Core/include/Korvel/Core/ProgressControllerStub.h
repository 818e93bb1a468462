#pragma once

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Core/IProgressController.h"
#include "Korvel/Core/SyncExecutePolicy.h"
#include "Korvel/RefCount.h"

namespace Korvel::Core
{
// A progress controller that ignores every report and never asks to stop; for work that has no
// controller of its own. Observers may register but are never told anything.
class ProgressControllerStub : public EventHandlerList<IProgressObserver, SyncExecutePolicy>,
                               public RefCounted<IProgressController>
{
public:
    ProgressControllerStub() = default;

    void Notify(NotifyEvent) override {}
    void SetMaximum(long long) override {}
    void SetProgress(long long) override {}
    void IncProgress(long long) override {}
    bool CheckForStop() const override { return false; }

};
}
