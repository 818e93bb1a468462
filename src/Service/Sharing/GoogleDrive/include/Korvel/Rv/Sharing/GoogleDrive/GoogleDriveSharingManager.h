#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/IResultStrategy.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>
#include <Korvel/Rv/Sharing/SharingResultContext.h>
#include <Korvel/Social/RequestResult.h>

#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
class IFileManager;
class IProgressStrategy;
class IProjectStreamsBuilder;
class PathsSettings;
class SocialSettings;
namespace UI
{
class ParentProvider;
}
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// The Google Drive sharing target: the upload dialog, the sign-in (or saving only), the
// conversion the dialog asks for, the upload with progress, the optional shareable link and the
// result. The converted file is removed after the upload unless the user kept a local copy, and
// never when it is the shared file itself.
class GoogleDriveSharingManager : public AbstractSharingManager
{
    Q_OBJECT
public:
    using ResultStrategy = IResultStrategy<SharingResultContext, Social::RequestResult>;

    // A null collaborator throws std::logic_error.
    GoogleDriveSharingManager(const std::shared_ptr<SocialSettings>& socialSettings,
                              const std::shared_ptr<IFileManager>& fileManager,
                              const std::shared_ptr<App::ICustomizationManager>& customization,
                              const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                              const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                              const std::shared_ptr<PathsSettings>& pathsSettings,
                              const std::shared_ptr<ConvertationSettings>& convertationSettings,
                              const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                              const std::shared_ptr<IConvertationSettingsController>& controller,
                              const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                              const std::shared_ptr<IProgressStrategy>& progress,
                              const std::shared_ptr<ResultStrategy>& result);
    ~GoogleDriveSharingManager() override;

    void ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts) override;
    void Upload(const ConvertationContext& context) override;
    void Cancel() override;
    void Reset() override;
    Type GetType() const override;
    QString GetSharingName() const override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// The target, transient, with the sharing progress and result behaviours.
Hypodermic::ContainerBuilder Register();
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context);
}
