/*
 * Puts the YouTube target into the dependency container and hands it out as the abstract manager.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeRegistration.h"

#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingManager.h"

// Every type the container builds for the target must be complete here.
#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksGenerator.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/App/ILookAndFeelManager.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <MM/ISimpleAudioPlayer.h>
#include <ParentProvider/ParentProvider.h>
#include <SettingsManagers/IApplicationSettingsManager.h>
#include <SettingsManagers/IProductSettingsManager.h>

namespace Korvel::Rv::Service::Sharing::YouTube
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    // The two strategy interfaces are bound for this type alone, so another target can pair them
    // with other behaviours. Without singleInstance() each resolve builds a new manager.
    builder.registerType<YouTubeSharingManager>()
        .with<IProgressStrategy, SharingProgressBehaviour>()
        .with<YouTubeSharingManager::ResultStrategy, SharingResultBehaviour>();
    return builder;
}

// The context must come from a container that includes the registrations of Register(), or the
// manager's strategies are not the ones bound there.
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context)
{
    return context.resolve<YouTubeSharingManager>();
}
}
