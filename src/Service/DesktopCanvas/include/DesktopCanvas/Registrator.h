#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::DesktopCanvas
{
// DesktopView as IDesktopView and IPaintDevice, one instance per container.
Hypodermic::ContainerBuilder Register();
}
