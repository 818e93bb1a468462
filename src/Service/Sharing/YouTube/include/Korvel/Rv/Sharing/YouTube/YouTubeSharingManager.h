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
class ILinksGenerator;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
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

namespace Korvel::Rv::Service::Sharing::YouTube
{
// The YouTube target: the upload dialog for a recording, the sign-in when it is needed, the
// conversion with the chosen preset and kept spans, the upload with title, description, tags,
// category and privacy, and the result with the video's link. "Save file to hard drive" in
// place of a sign-in only converts.
class YouTubeSharingManager : public AbstractSharingManager
{
    Q_OBJECT
public:
    using ResultStrategy = IResultStrategy<SharingResultContext, Social::RequestResult>;

    // A null progress, result or parent provider throws std::logic_error, as does settings
    // without a YouTube client.
    YouTubeSharingManager(const std::shared_ptr<SocialSettings>& socialSettings,
                          const std::shared_ptr<PathsSettings>& pathsSettings,
                          const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                          const std::shared_ptr<IFileManager>& fileManager,
                          const std::shared_ptr<App::ICustomizationManager>& customization,
                          const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                          const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                          const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                          const std::shared_ptr<IProgressStrategy>& progress,
                          const std::shared_ptr<ResultStrategy>& result);
    ~YouTubeSharingManager() override;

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
}
