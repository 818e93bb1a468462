#pragma once

#include <utility>

namespace Korvel::Core
{
// Execution policy of EventHandlerList: a notification pass runs at once on the caller's thread.
struct SyncExecutePolicy
{
    template <class Pass>
    static void Execute(Pass&& pass)
    {
        std::forward<Pass>(pass)();
    }
};
}
