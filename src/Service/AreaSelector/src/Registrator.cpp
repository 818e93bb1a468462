/*
 * Builds a container setup in which a request for ISelector is resolved with a Selector.
 */
#include "AreaSelector/Registrator.h"

#include "AreaSelector/Selector.h"

#include "DesktopCanvas/IDesktopView.h"

namespace Korvel::Rv::Service::AreaSelector
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Selector>().as<ISelector>();
    return builder;
}
}
