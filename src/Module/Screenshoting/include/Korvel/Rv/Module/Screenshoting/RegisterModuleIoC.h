#pragma once

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Module::Screenshoting
{
// Registers the screenshot module (as Module::IModule under the name of its interface) and its
// configurator, both transient: every module object gets a configurator of its own.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
}
