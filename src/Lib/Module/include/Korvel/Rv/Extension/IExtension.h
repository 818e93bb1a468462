#pragma once

#include <memory>

namespace Korvel::Rv::Module
{
class IHandler;
class IModule;
}

namespace Korvel::Rv::Extension
{
// Behaviour added across modules. The runner offers every extension to every module it
// configures and to every handler; the extension answers whether it attached itself.
class IExtension
{
public:
    virtual ~IExtension();

    virtual bool AttchToModule(const std::weak_ptr<Module::IModule>& module) = 0;
    virtual bool AttchToHandler(const std::weak_ptr<Module::IHandler>& handler) = 0;
};
}
