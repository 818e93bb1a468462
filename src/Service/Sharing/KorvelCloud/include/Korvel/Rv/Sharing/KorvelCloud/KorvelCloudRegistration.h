#pragma once

#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>

#include <memory>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
// The Korvel Cloud target, a new one per resolution, with the sharing progress dialog and the
// Korvel Cloud result behaviour; everything else comes from the container.
Hypodermic::ContainerBuilder Register();
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context);
}
