#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/IModuleRunner.h"

#include <list>
#include <memory>
#include <string>

namespace Hypodermic
{
class Container;
}

namespace Korvel::Rv
{
// Owns the modules: takes each from the container when it is first needed, configures it,
// switches between them and releases them on request. Owns the one capture preset storage.
// GUI thread only.
class ModuleRunner : public Module::IModuleRunner
{
public:
    ModuleRunner();
    ~ModuleRunner() override;
    ModuleRunner(const ModuleRunner&) = delete;
    ModuleRunner& operator=(const ModuleRunner&) = delete;

    // Keeps the container, attaches every handler and extension it resolves, then
    // initialises the handlers. Call once, before any module is taken.
    void Configure(const std::shared_ptr<Hypodermic::Container>& container);
    // Creates the common and recording modules, then activates the preset named by presetId
    // when the storage holds it, otherwise the launcher with the run state.
    void RunModules(Module::RunState runState, const std::string& presetId);
    // Activates the stored preset of that id, as a start of the program naming it does; when
    // no module is active afterwards (the preset could not run) the launcher comes up with the
    // run state. False, with nothing done, when the storage holds no such preset.
    bool ActivatePreset(const std::string& presetId, Module::RunState runState = Module::Normal);
    void ConfigureModule(const std::shared_ptr<Module::IModule>& module);

    void AttachHandler(const std::shared_ptr<Module::IHandler>& handler) override;
    void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) override;
    void InitializeHandlers() override;
    std::list<Module::IModule*> GetModules() override;
    void Activate(Module::IModule* module) override;
    Module::IModule* GetActiveModule() override;
    bool ProcessAction(const std::string& actionId) override;
    Module::IModule* TakeModule(const std::string& key) override;
    // Forgets the module at once (the next TakeModule creates a new one) and lets it go from
    // the event loop, so a module that asked for its own release is not destroyed while its
    // code is still running.
    void ReleaseModule(const std::string& key) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
