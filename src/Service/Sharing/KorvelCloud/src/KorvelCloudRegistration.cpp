/*
 * Tells the dependency container how to build the cloud sharing manager and which progress and
 * result strategies it gets, then resolves it by its concrete type.
 */
#include "Korvel/Rv/Sharing/KorvelCloud/KorvelCloudRegistration.h"

#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingManager.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudWiring.h>
#include <Korvel/Rv/Sharing/KorvelCloudResultBehaviour.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    // The two strategies are bound for this manager alone, so other targets can use different
    // ones.
    builder.registerType<KorvelCloudSharingManager>()
        .with<IProgressStrategy, SharingProgressBehaviour>()
        .with<SharingResultStrategy, KorvelCloudResultBehaviour>();
    return builder;
}

std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context)
{
    return context.resolve<KorvelCloudSharingManager>();
}
}
