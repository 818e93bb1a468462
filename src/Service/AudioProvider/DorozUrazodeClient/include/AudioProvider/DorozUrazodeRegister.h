#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::DorozUrazode
{
// A builder with DorozUrazodeClient as IAudioProvider (a weak singleton) when the system
// version is 10.9 or later, else an empty builder.
Hypodermic::ContainerBuilder Register();
} // namespace Korvel::Rv::Service::DorozUrazode
