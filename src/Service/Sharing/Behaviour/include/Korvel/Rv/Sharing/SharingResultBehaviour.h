#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/IResultStrategy.h>
#include <Korvel/Rv/Sharing/SharingResultContext.h>
#include <Korvel/Social/RequestResult.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
}

namespace Korvel::Rv
{
class IFileManager;
class ISimpleAudioPlayer;
class IUiSettings;
namespace UI
{
class ParentProvider;
}
}

namespace Korvel::Rv::Service::Sharing
{
// The end of an upload: the success or failure sound, then the result dialog, the cancel alert
// or the error alert. Targets with their own texts derive from it and override the three
// extension points. The alerts and the dialog run modally: Process returns once they closed.
class SharingResultBehaviour : public IResultStrategy<SharingResultContext, Social::RequestResult>
{
public:
    // A null collaborator throws std::logic_error.
    SharingResultBehaviour(const std::shared_ptr<IUiSettings>& uiSettings,
                           const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                           const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                           const std::shared_ptr<IFileManager>& fileManager,
                           const std::shared_ptr<App::ILinksOpener>& linksOpener,
                           const std::shared_ptr<App::ICustomizationManager>& customization);
    ~SharingResultBehaviour() override;

    void SetSuccessText(const std::function<QString()>& getter) override;
    // Done shows the result dialog, Error the error alert, Cancelled the cancel alert; any other
    // value only plays the failure sound.
    void Process(const SharingResultContext& resultContext, const Social::RequestResult& result) override;

    virtual void OnCancel(const SharingResultContext& resultContext);
    virtual void OnError(const SharingResultContext& resultContext);
    virtual void OnSuccessSharing(const SharingResultContext& resultContext);

protected:
    // The alert of a failed or cancelled share: one visible button, "View in folder" for a file
    // kept on disk, which shows the file when it still exists.
    void ShowErrorDialog(const SharingResultContext& resultContext, const QString& text, int level);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
