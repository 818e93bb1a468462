#pragma once

#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>

#include <memory>

namespace Korvel::Rv::Service::Sharing
{
class AbstractSharingManager;
}

namespace Korvel::Rv::Service::Sharing::YouTube
{
// The YouTube target, transient, with the sharing progress and result behaviours; every other
// collaborator comes from the container.
Hypodermic::ContainerBuilder Register();
// A new YouTube target.
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context);
}
