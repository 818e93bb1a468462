#pragma once

#include "Korvel/Rv/Module/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"

#include <list>
#include <memory>
#include <string>

namespace Korvel::Rv::Extension
{
class IExtension;
}

namespace Korvel::Rv::Module
{
class IHandler;

// The module runner as handlers and modules see it.
class IModuleRunner
{
public:
    virtual ~IModuleRunner();

    virtual void AttachHandler(const std::shared_ptr<IHandler>& handler) = 0;
    virtual void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) = 0;
    virtual void InitializeHandlers() = 0;
    // The taken modules in key order.
    virtual std::list<IModule*> GetModules() = 0;
    virtual void Activate(IModule* module) = 0;
    virtual IModule* GetActiveModule() = 0;
    // Hands an application-wide action to the common module; false when there is none.
    virtual bool ProcessAction(const std::string& actionId) = 0;
    // The module registered under the key, created and configured on first use; null when
    // no library registers it.
    virtual IModule* TakeModule(const std::string& key) = 0;
    virtual void ReleaseModule(const std::string& key) = 0;

    // The module of interface T, or null when it is not registered or is of another type.
    template <class T>
    T* GetModule()
    {
        return dynamic_cast<T*>(TakeModule(ModuleKey<T>()));
    }
};
}
