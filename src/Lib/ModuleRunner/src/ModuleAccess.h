#pragma once

#include "Korvel/Rv/Module/IModuleRunner.h"

#include <glog/logging.h>

// How the handlers reach modules. A module whose library is not part of the program is
// reported once per request and the request does nothing.
namespace Korvel::Rv::ModuleAccess
{
template <class T>
T* Take(Module::IModuleRunner* runner, const char* caller)
{
    if (!runner)
        return nullptr;
    T* module = runner->GetModule<T>();
    if (!module)
        LOG(WARNING) << caller << ": module " << Module::ModuleKey<T>() << " is not available";
    return module;
}

// Deactivates the module From and activates the module To; false, with nothing changed, when
// there is no runner or one of the two modules is missing.
template <class From, class To>
bool Switch(Module::IModuleRunner* runner, const char* caller)
{
    From* from = Take<From>(runner, caller);
    if (!from)
        return false;
    To* to = Take<To>(runner, caller);
    if (!to)
        return false;
    from->Deactivate();
    to->Activate();
    return true;
}
}
