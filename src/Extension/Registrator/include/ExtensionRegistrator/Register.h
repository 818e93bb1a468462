#pragma once

#include <functional>
#include <list>

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Extension
{
// The extension registrations of this library: the Dock extension under IExtension, a new
// object per resolution.
extern std::list<std::function<void(Hypodermic::ContainerBuilder&)>> EXTENSION_REGISTRATORS;

// Calls every function of EXTENSION_REGISTRATORS in order.
void Register(Hypodermic::ContainerBuilder& builder);

// Registers the one active-window shower as a weak singleton under IExtension and under
// IShowActiveWindow (both share the one live object): what the main program adds after Register.
void RegisterActiveWindowShower(Hypodermic::ContainerBuilder& builder);
}
