#pragma once

namespace Hypodermic
{
class ContainerBuilder;
}

namespace Korvel::Rv::Module::Capturing
{
// Registers what the recording module library offers the container: the scheduling extension
// (transient, as Extension::IExtension). Resolves nothing.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder);
}
