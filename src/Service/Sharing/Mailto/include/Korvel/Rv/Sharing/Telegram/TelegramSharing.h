#pragma once

#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingManager.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>

#include <memory>

namespace Korvel::Rv::Service::Sharing
{
namespace Telegram
{
// Sends a Korvel Cloud link through Telegram: its share page opens in the browser with the link. The file is uploaded exactly as by the Korvel Cloud target.
class TelegramSharingManager : public KorvelCloud::KorvelCloudSharingManager
{
    Q_OBJECT
public:
    using KorvelCloudSharingManager::KorvelCloudSharingManager;
    ~TelegramSharingManager() override;

    Type GetType() const override;
    QString GetSharingName() const override;
};

// The target, a new one per resolution, with the sharing progress dialog and TelegramResultBehaviour.
Hypodermic::ContainerBuilder Register();
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context);
}

// Opens the share address of an uploaded file's link; a failure or cancel shows as by
// SharingResultBehaviour, and so does a "success" without a web link (nothing is opened then).
class TelegramResultBehaviour : public SharingResultBehaviour
{
public:
    // A null collaborator throws std::logic_error.
    TelegramResultBehaviour(const std::shared_ptr<IUiSettings>& uiSettings,
                            const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                            const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                            const std::shared_ptr<IFileManager>& fileManager,
                            const std::shared_ptr<App::ILinksOpener>& linksOpener,
                            const std::shared_ptr<App::ICustomizationManager>& customization);
    ~TelegramResultBehaviour() override;

    void OnSuccessSharing(const SharingResultContext& resultContext) override;

private:
    std::shared_ptr<App::ILinksOpener> m_linksOpener;
    std::shared_ptr<App::ICustomizationManager> m_customization;
};
}
