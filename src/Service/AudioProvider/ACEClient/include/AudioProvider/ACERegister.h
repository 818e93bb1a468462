#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::ACE
{
// A builder with one registration: ACEClient as IAudioProvider, a weak singleton.
Hypodermic::ContainerBuilder Register();
} // namespace Korvel::Rv::Service::ACE
