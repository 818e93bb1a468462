#pragma once

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Module::Launcher
{
// Registers the launcher's factory and, under the launcher's module key, its module object;
// both transient.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
}
