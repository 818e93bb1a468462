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
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <MM/ISimpleAudioPlayer.h>
#include <ParentProvider/ParentProvider.h>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
std::shared_ptr<SharingManager> CreateSharingManager(Hypodermic::ComponentContext& context)
{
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
    builder.registerInstanceFactory(WeakSingletonFactory<SharingManager>(&CreateSharingManager));
    return builder;
}

void RegisterSharings(Hypodermic::ContainerBuilder& builder)
{
    // Google Drive.
    builder.addRegistrations(GoogleDrive::Register());
}

std::list<std::shared_ptr<AbstractSharingManager>> GetSharingManagers(Hypodermic::ComponentContext& context)
{
    std::list<std::shared_ptr<AbstractSharingManager>> managers;
    // Google Drive.
    managers.push_back(GoogleDrive::Resolve(context));
    return managers;
}
}
