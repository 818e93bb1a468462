#pragma once

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Module::Editing
{
// Registers the editor's factory and, under the editor's module key, its module object; both
// transient.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
}
