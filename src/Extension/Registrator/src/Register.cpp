#include "ExtensionRegistrator/Register.h"

#include "ExtensionRegistrator/ActiveWindowShower.h"
#include "ExtensionRegistrator/Dock.h"

#include "IoC/IoCUtils.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Extension
{
std::list<std::function<void(Hypodermic::ContainerBuilder&)>> EXTENSION_REGISTRATORS = {
    [](Hypodermic::ContainerBuilder& builder) { builder.registerType<Dock>().as<IExtension>(); },
};

void Register(Hypodermic::ContainerBuilder& builder)
{
    for (const auto& registerExtension : EXTENSION_REGISTRATORS)
        registerExtension(builder);
}

void RegisterActiveWindowShower(Hypodermic::ContainerBuilder& builder)
{
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<ActiveWindowShower, ActiveWindowShower>())
        .as<IExtension>()
        .as<IShowActiveWindow>();
}
}
