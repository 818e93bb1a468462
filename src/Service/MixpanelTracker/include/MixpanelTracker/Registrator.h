#pragma once

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Service::MixpanelTracker
{
// MixpanelTracker as a usage-event endpoint (IRvTrackingEndpoint), one per container.
Hypodermic::ContainerBuilder Register();
}
