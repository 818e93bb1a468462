#include "ModuleRunner/ModuleRunner.h"

#include "ModuleRunner/RegisterModuleIoC.h"

#include "Korvel/App/ModalState.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/IHandler.h"
#include "Korvel/Rv/Module/IModule.h"

#include <Hypodermic/Container.h>

#include <QObject>

#include <glog/logging.h>

#include <map>
#include <utility>

namespace Korvel::Rv
{
// Destroyed bottom-up: first the preset storage, the container reference and the extensions,
// then the released modules still waiting, the modules, the handlers last.
struct ModuleRunner::Impl
{
    std::list<std::shared_ptr<Module::IHandler>> handlers;
    std::map<std::string, std::shared_ptr<Module::IModule>> modules;
    // Parent of the released modules' holders, which go with their deferred deletion.
    QObject releasing;
    std::list<std::shared_ptr<Extension::IExtension>> extensions;
    std::shared_ptr<Hypodermic::Container> container;
    CapturePreset::Storage presetStorage;
    // The module going away is being deactivated (it may ask the user something first).
    bool switching = false;

    class ReleasedModule : public QObject
    {
    public:
        ReleasedModule(std::shared_ptr<Module::IModule> module, QObject* parent)
            : QObject(parent), m_module(std::move(module))
        {
        }

    private:
        std::shared_ptr<Module::IModule> m_module;
    };

    // The module goes once control is back in the event loop at the level of this call: a
    // deferred deletion, unlike a queued call, is not run by a dialog or menu opened meanwhile,
    // so the code that released the module from inside a handler still finds it on its way out.
    void DeferRelease(std::shared_ptr<Module::IModule> module)
    {
        auto* holder = new ReleasedModule(std::move(module), &releasing);
        holder->deleteLater();
    }
};

ModuleRunner::ModuleRunner()
    : m_impl(new Impl)
{
}

ModuleRunner::~ModuleRunner() = default;

void ModuleRunner::Configure(const std::shared_ptr<Hypodermic::Container>& container)
{
    m_impl->container = container;
    if (!container)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": no container";
        return;
    }
    for (const auto& handler : container->resolveAll<Module::IHandler>())
        AttachHandler(handler);
    for (const auto& extension : container->resolveAll<Extension::IExtension>())
        AttachExtension(extension);
    InitializeHandlers();
}

void ModuleRunner::AttachHandler(const std::shared_ptr<Module::IHandler>& handler)
{
    m_impl->handlers.push_back(handler);
}

void ModuleRunner::AttachExtension(const std::shared_ptr<Extension::IExtension>& extension)
{
    m_impl->extensions.push_back(extension);
}

void ModuleRunner::InitializeHandlers()
{
    // Copies: an extension or handler may attach more while being offered.
    const auto handlers = m_impl->handlers;
    const auto extensions = m_impl->extensions;
    for (const auto& handler : handlers)
        handler->SetRunner(this);
    for (const auto& extension : extensions)
    {
        for (const auto& handler : handlers)
        {
            if (extension->AttchToHandler(std::weak_ptr<Module::IHandler>(handler)))
                handler->AttachExtension(extension);
        }
    }
}

std::list<Module::IModule*> ModuleRunner::GetModules()
{
    std::list<Module::IModule*> modules;
    for (const auto& entry : m_impl->modules)
        modules.push_back(entry.second.get());
    return modules;
}

void ModuleRunner::Activate(Module::IModule* module)
{
    Module::IModule* active = nullptr;
    Module::IModule* target = nullptr;
    for (const auto& entry : m_impl->modules)
    {
        if (entry.second->IsActivated())
            active = entry.second.get();
        if (entry.second.get() == module)
            target = entry.second.get();
    }
    if (!target)
    {
        LOG(ERROR) << "Not found module requested on activaton";
        return;
    }
    if (target == active)
        return;
    // A switch asked for beneath a dialog, or while another switch waits for the user, would
    // pull the active module away under the code that waits: it is refused.
    if (m_impl->switching || App::IsModalWindowShown())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": a module switch is refused while "
                     << (m_impl->switching ? "another switch is under way" : "a dialog is open");
        return;
    }
    if (active)
    {
        struct SwitchScope
        {
            bool& switching;
            explicit SwitchScope(bool& flag) : switching(flag) { switching = true; }
            ~SwitchScope() { switching = false; }
        } scope(m_impl->switching);
        active->Deactivate();
    }
    target->Activate();
}

Module::IModule* ModuleRunner::GetActiveModule()
{
    for (const auto& entry : m_impl->modules)
    {
        if (entry.second->IsActivated())
            return entry.second.get();
    }
    return nullptr;
}

bool ModuleRunner::ProcessAction(const std::string& actionId)
{
    auto* common = GetModule<Module::Common::IModule>();
    return common && common->ProcessAction(actionId);
}

Module::IModule* ModuleRunner::TakeModule(const std::string& key)
{
    const auto found = m_impl->modules.find(key);
    if (found != m_impl->modules.end())
        return found->second.get();
    if (!m_impl->container)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the runner is not configured; cannot take " << key;
        return nullptr;
    }
    std::shared_ptr<Module::IModule> module = m_impl->container->resolveNamed<Module::IModule>(key);
    if (!module)
        return nullptr;
    // Kept before it is configured: a configuration step may take it again.
    m_impl->modules.emplace(key, module);
    ConfigureModule(module);
    return module.get();
}

void ModuleRunner::ConfigureModule(const std::shared_ptr<Module::IModule>& module)
{
    const auto handlers = m_impl->handlers;
    const auto extensions = m_impl->extensions;
    module->SetRunner(this);
    for (const auto& handler : handlers)
        module->SetHandler(handler.get());
    for (const auto& extension : extensions)
    {
        if (extension->AttchToModule(std::weak_ptr<Module::IModule>(module)))
            module->AttachExtension(extension);
    }
    module->RegisterCapturePresets(m_impl->presetStorage);
    module->PublishPresetStorage(m_impl->presetStorage);
}

void ModuleRunner::ReleaseModule(const std::string& key)
{
    const auto found = m_impl->modules.find(key);
    if (found == m_impl->modules.end())
        return;
    std::shared_ptr<Module::IModule> module = std::move(found->second);
    m_impl->modules.erase(found);
    m_impl->DeferRelease(std::move(module));
}

void ModuleRunner::RunModules(Module::RunState runState, const std::string& presetId)
{
    PreInitModule(this);
    if (!presetId.empty() && ActivatePreset(presetId, runState))
        return;
    // An id the storage does not hold starts the launcher, as no id would.
    ActivateInitialModule(this, Module::ActivationContext(runState));
}

bool ModuleRunner::ActivatePreset(const std::string& presetId, Module::RunState runState)
{
    const auto preset = m_impl->presetStorage.Get(presetId);
    if (!preset)
        return false;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": activating the capture preset \"" << presetId << "\"";
    preset->Activate();
    // A preset that could not run must not leave the program without a window.
    if (!GetActiveModule())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": the capture preset \"" << presetId
                  << "\" did not start; starting the launcher";
        ActivateInitialModule(this, Module::ActivationContext(runState));
    }
    return true;
}
}
