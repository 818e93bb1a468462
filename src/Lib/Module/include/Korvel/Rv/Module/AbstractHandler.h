#pragma once

#include "Korvel/Rv/Module/IHandler.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Module
{
// The IHandler part of every handler: the runner pointer (not owned) and the attached
// extensions (owned).
class AbstractHandler : public virtual IHandler
{
public:
    ~AbstractHandler() override;

    void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) override;
    // Passes the action to the runner, which hands it to the common module; nothing without a runner.
    void ProcessAction(const std::string& actionId) override;
    void SetRunner(IModuleRunner* runner) override;
    IModuleRunner* GetRunner() const override;

protected:
    AbstractHandler();

    const std::list<std::shared_ptr<Extension::IExtension>>& GetExtensions() const;

private:
    IModuleRunner* m_runner = nullptr;
    std::list<std::shared_ptr<Extension::IExtension>> m_extensions;
};
}
