#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::AreaSelector
{
// Selector as ISelector: every resolution builds a new selector over the container's canvas.
Hypodermic::ContainerBuilder Register();
}
