#pragma once

#include "Korvel/Rv/Module/ActivationContext.h"

#include <functional>
#include <list>

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv
{
namespace Module
{
class IModuleRunner;
}

// The registration functions of the module libraries, called in this order by RegisterModuleIoC.
// A module library that exists adds its function here (see AvailableModules.cpp).
extern std::list<std::function<void(Hypodermic::ContainerBuilder&)>> AVAILABLE_RV_MODULES;

// Registers every module library of AVAILABLE_RV_MODULES, then the five handlers.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
// The handler registrations alone: one registration each under Module::IHandler, a new
// handler per resolution.
void RegisterHandlers(Hypodermic::ContainerBuilder& builder);
// Takes the common module, then the recording module.
void PreInitModule(Module::IModuleRunner* runner);
// Takes the launcher module and activates it with the context.
void ActivateInitialModule(Module::IModuleRunner* runner, const Module::ActivationContext& context);
}
