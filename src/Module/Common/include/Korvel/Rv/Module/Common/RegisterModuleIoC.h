#pragma once

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Module::Common
{
// Registers the factory as itself and the module as Module::IModule under the name of the
// common module's interface; both transient.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
}
