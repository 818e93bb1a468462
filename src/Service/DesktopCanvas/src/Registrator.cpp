/*
 * Registers the canvas so that code asking for either interface shares one object and its state.
 */
#include "DesktopCanvas/Registrator.h"

#include "DesktopCanvas/DesktopView.h"

namespace Korvel::Rv::Service::DesktopCanvas
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<DesktopView>().as<IDesktopView>().as<IPaintDevice>().singleInstance();
    return builder;
}
}
