#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/IResultStrategy.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>
#include <Korvel/Rv/Sharing/SharingResultContext.h>
#include <Korvel/Social/RequestResult.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class IHardwareIdSource;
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

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
using SharingResultStrategy = IResultStrategy<SharingResultContext, Social::RequestResult>;

// Shares a recording or a screenshot through Korvel Cloud: asks for its conversion (a video to
// MP4 in the results folder, a screenshot to the screenshot format in the screenshots folder),
// signs in when needed, uploads the converted copy, removes that copy and shows the link through
// its result strategy. One share at a time: a share asked for while another one is prepared or
// uploading is refused and the running one goes on undisturbed. The source file and any file that
// was there before the share are never removed.
class KorvelCloudSharingManager : public AbstractSharingManager
{
    Q_OBJECT
public:
    // A null collaborator throws std::logic_error.
    KorvelCloudSharingManager(const std::shared_ptr<SocialSettings>& socialSettings,
                              const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                              const std::shared_ptr<App::ICustomizationManager>& customization,
                              const std::shared_ptr<IFileManager>& fileManager,
                              const std::shared_ptr<IProgressStrategy>& progress,
                              const std::shared_ptr<ConvertationSettings>& convertationSettings,
                              const std::shared_ptr<PathsSettings>& pathsSettings,
                              const std::shared_ptr<IConvertationSettingsController>& settingsController,
                              const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                              const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                              const std::shared_ptr<SharingResultStrategy>& result);
    ~KorvelCloudSharingManager() override;

    void ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts) override;
    void Upload(const ConvertationContext& context) override;
    void Cancel() override;
    // Forgets a prepared share. A share whose sign-in or upload runs is not dropped: its upload
    // still ends with its own result and SharingFinished.
    void Reset() override;
    Type GetType() const override;
    QString GetSharingName() const override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
