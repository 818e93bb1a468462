#pragma once

#include <memory>
#include <string>

namespace Korvel::Rv::Extension
{
class IExtension;
}

namespace Korvel::Rv::Module
{
class IModuleRunner;

// The common part of every module's handler: how a module reports requests to the runner side.
class IHandler
{
public:
    virtual ~IHandler();

    virtual void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) = 0;
    // An application-wide action by id; it ends in the common module.
    virtual void ProcessAction(const std::string& actionId) = 0;
    virtual void SetRunner(IModuleRunner* runner) = 0;
    virtual IModuleRunner* GetRunner() const = 0;
};
}
