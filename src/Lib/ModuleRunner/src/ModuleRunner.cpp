#include "ModuleRunner/ModuleRunner.h"

#include "ModuleRunner/RegisterModuleIoC.h"

#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/IHandler.h"
#include "Korvel/Rv/Module/IModule.h"

#include <Hypodermic/Container.h>

#include <QMetaObject>
#include <QObject>

#include <glog/logging.h>

#include <map>
#include <utility>

namespace Korvel::Rv
{
// Destroyed bottom-up: first the release context (dropping a pending release call), the
// preset storage, the container reference and the extensions, then the modules, the handlers last.
struct ModuleRunner::Impl
{
    std::list<std::shared_ptr<Module::IHandler>> handlers;
    std::map<std::string, std::shared_ptr<Module::IModule>> modules;
    // Released modules waiting for the event loop.
    std::list<std::shared_ptr<Module::IModule>> releasing;
    std::list<std::shared_ptr<Extension::IExtension>> extensions;
    std::shared_ptr<Hypodermic::Container> container;
    CapturePreset::Storage presetStorage;
    QObject releaseContext;

    void DeferRelease(std::shared_ptr<Module::IModule> module)
    {
        releasing.push_back(std::move(module));
        if (releasing.size() > 1)
            return; // a call is already queued
        QMetaObject::invokeMethod(
            &releaseContext,
            [this] {
                // Moved out first, so a module's destructor meets a consistent runner.
                std::list<std::shared_ptr<Module::IModule>> released;
                released.swap(releasing);
            },
            Qt::QueuedConnection);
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
    if (active)
        active->Deactivate();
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
    if (!presetId.empty())
    {
        if (const auto preset = m_impl->presetStorage.Get(presetId))
        {
            preset->Activate();
            return;
        }
        // An id the storage does not hold starts the launcher, as no id would.
    }
    ActivateInitialModule(this, Module::ActivationContext(runState));
}
}
