#pragma once

#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/IShowActiveWindow.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Extension
{
// Remembers the modules that can bring their window to the front and, on request, shows the
// window of every one of them that is active. Owns no module.
class ActiveWindowShower : public IExtension, public IShowActiveWindow
{
public:
    ActiveWindowShower();
    ~ActiveWindowShower() override;

    // Attaches modules that implement IShowActiveWindow.
    bool AttchToModule(const std::weak_ptr<Module::IModule>& module) override;
    // No handler is attached.
    bool AttchToHandler(const std::weak_ptr<Module::IHandler>& handler) override;
    void ShowActiveWindow() override;

private:
    std::list<std::weak_ptr<Module::IModule>> m_modules;
};
}
