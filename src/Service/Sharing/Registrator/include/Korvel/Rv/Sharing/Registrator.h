#pragma once

#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>

#include <list>
#include <memory>

namespace Korvel::Rv::Service::Sharing
{
class AbstractSharingManager;

// All of sharing for the program's container: the sharing progress and result behaviours
// (transient), the targets, and SharingManager as a weak singleton that is handed the targets
// when it is made.
Hypodermic::ContainerBuilder Register();

// Merges the registrations of the target libraries into the builder, in the order YouTube,
// KorvelCloud, WhatsApp, Telegram, Mailto, GoogleDrive; each target library adds its line here.
void RegisterSharings(Hypodermic::ContainerBuilder& builder);

// New targets, one per target library, in the order of RegisterSharings.
std::list<std::shared_ptr<AbstractSharingManager>> GetSharingManagers(Hypodermic::ComponentContext& context);
}
