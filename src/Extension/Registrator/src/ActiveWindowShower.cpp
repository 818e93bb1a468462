#include "ExtensionRegistrator/ActiveWindowShower.h"

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Extension
{
ActiveWindowShower::ActiveWindowShower() = default;
ActiveWindowShower::~ActiveWindowShower() = default;

bool ActiveWindowShower::AttchToModule(const std::weak_ptr<Module::IModule>& module)
{
    const std::shared_ptr<Module::IModule> locked = module.lock();
    if (!locked || !dynamic_cast<IShowActiveWindow*>(locked.get()))
        return false;
    m_modules.push_back(module);
    return true;
}

bool ActiveWindowShower::AttchToHandler(const std::weak_ptr<Module::IHandler>&)
{
    return false;
}

void ActiveWindowShower::ShowActiveWindow()
{
    // A copy: showing a window may lead to more modules being attached.
    const auto modules = m_modules;
    for (const auto& entry : modules)
    {
        const std::shared_ptr<Module::IModule> module = entry.lock();
        if (!module || !module->IsActivated())
            continue;
        if (auto* shower = dynamic_cast<IShowActiveWindow*>(module.get()))
            shower->ShowActiveWindow();
    }
}
}
