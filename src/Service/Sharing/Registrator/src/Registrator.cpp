/*
 * Fills a Hypodermic builder with the sharing registrations and later turns them into live
 * objects. Register runs while the container is still being put together and resolves nothing.
 * Asking the finished container for SharingManager runs CreateSharingManager when no manager is
 * alive, and that collects the targets through GetSharingManagers. RegisterSharings and
 * GetSharingManagers therefore have to list the same targets.
 */
#include "Korvel/Rv/Sharing/Registrator.h"

#include <FS/IFileManager.h>
#include <IoC/IoCUtils.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Rv/Converter/IConverterFactory.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingManager.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
// Korvel Cloud and the targets that send its link.
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudRegistration.h>
#include <Korvel/Rv/Sharing/Mailto/MailtoSharing.h>
#include <Korvel/Rv/Sharing/Telegram/TelegramSharing.h>
#include <Korvel/Rv/Sharing/WhatsApp/WhatsAppSharing.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeRegistration.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <MM/ISimpleAudioPlayer.h>
#include <ParentProvider/ParentProvider.h>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
// Runs inside a resolution, so each manager it makes starts with targets resolved for it alone.
std::shared_ptr<SharingManager> CreateSharingManager(Hypodermic::ComponentContext& context)
{
    // SharingManager is registered with this function as its maker, so it is asked for through the
    // wrapper type; resolving it directly would lead back here.
    std::shared_ptr<SharingManager> manager = context.resolve<AutowireableTypeWrapper<SharingManager>>();
    for (const std::shared_ptr<AbstractSharingManager>& target : GetSharingManagers(context))
        manager->RegisterSharingManagerInstance(target);
    return manager;
}
}

Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<SharingProgressBehaviour>();
    builder.registerType<SharingResultBehaviour>();
    RegisterSharings(builder);
    // The container does not keep the manager alive: a caller has to hold the pointer, and once
    // the last holder lets go the next resolution makes another.
    builder.registerInstanceFactory(WeakSingletonFactory<SharingManager>(&CreateSharingManager));
    return builder;
}

void RegisterSharings(Hypodermic::ContainerBuilder& builder)
{
    builder.addRegistrations(YouTube::Register());
    // Korvel Cloud and the targets that send its link.
    builder.addRegistrations(KorvelCloud::Register());
    builder.addRegistrations(WhatsApp::Register());
    builder.addRegistrations(Telegram::Register());
    builder.addRegistrations(Mailto::Register());
    builder.addRegistrations(GoogleDrive::Register());
}

// Works only on a context that already has the registrations of RegisterSharings.
std::list<std::shared_ptr<AbstractSharingManager>> GetSharingManagers(Hypodermic::ComponentContext& context)
{
    std::list<std::shared_ptr<AbstractSharingManager>> targets;
    targets.push_back(YouTube::Resolve(context));
    // Korvel Cloud and the targets that send its link.
    targets.push_back(KorvelCloud::Resolve(context));
    targets.push_back(WhatsApp::Resolve(context));
    targets.push_back(Telegram::Resolve(context));
    targets.push_back(Mailto::Resolve(context));
    targets.push_back(GoogleDrive::Resolve(context));
    return targets;
}
}
