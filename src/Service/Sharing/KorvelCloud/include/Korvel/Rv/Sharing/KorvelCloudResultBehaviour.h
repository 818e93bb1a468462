#pragma once

#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>

#include <memory>

namespace Korvel::DesktopNotification
{
class IPresenter;
}

namespace Korvel::Rv::Service::Sharing
{
// The end of a Korvel Cloud share: an uploaded screenshot's link goes straight to the clipboard
// with a desktop notification that says how to paste it; every other end (any video, a failure,
// a cancel) is shown as by SharingResultBehaviour. A "success" without a web link is shown as
// an error: nothing else is ever put on the clipboard.
class KorvelCloudResultBehaviour : public SharingResultBehaviour
{
public:
    // A null collaborator throws std::logic_error.
    KorvelCloudResultBehaviour(const std::shared_ptr<IUiSettings>& uiSettings,
                               const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                               const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                               const std::shared_ptr<IFileManager>& fileManager,
                               const std::shared_ptr<App::ILinksOpener>& linksOpener,
                               const std::shared_ptr<App::ICustomizationManager>& customization);
    ~KorvelCloudResultBehaviour() override;

    void Process(const SharingResultContext& resultContext, const Social::RequestResult& result) override;

private:
    std::shared_ptr<App::ICustomizationManager> m_customization;
    std::shared_ptr<DesktopNotification::IPresenter> m_presenter;
};
}
