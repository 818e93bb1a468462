#include "Vistrel/IoCBuilder.h"

#include "ExtensionRegistrator/Register.h"

namespace Korvel::Rv
{
// The extension library's own registrations, then the one active-window shower shared by
// IExtension and IShowActiveWindow.
void ConfigureExtensions(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    Extension::Register(builder);
    Extension::RegisterActiveWindowShower(builder);
}
}
