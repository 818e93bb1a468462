#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/RequestResult.h>
#include <Korvel/Social/YoutubeProtocol.h>
#include <Korvel/ioPath.h>

#include <QObject>
#include <QTime>
#include <QUrl>

#include <functional>
#include <memory>

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::YouTube
{
// Uploads one video at a time to the signed-in YouTube account, with progress and the video's
// link at the end. Destroying it cancels the running upload; answers that come later touch
// nothing.
class YouTubeSharingLogic : public QObject
{
    Q_OBJECT
public:
    struct YouTubeInfoData
    {
        QString title;
        QString description;
        QString tags;
        QString categoryId;
        QString privacy;
    };

    using Field = Social::YoutubeProtocol::Field;
    using Ticket = Social::YoutubeProtocol::RequestId;
    using Uploader = Social::Ability::VideoSharing<Social::Ability::DefaultSharingResult>;

    // What the logic uses of the YouTube client.
    struct Client
    {
        std::shared_ptr<Social::Ability::Auth> auth;
        std::shared_ptr<Uploader> uploader;
        std::function<QMap<QString, Field>()> uploadFields;
    };

    // The YouTube protocol object of the settings; none throws std::logic_error.
    YouTubeSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings, QObject* parent = nullptr);
    YouTubeSharingLogic(Client client, QObject* parent = nullptr);
    ~YouTubeSharingLogic() override;

    // False when not signed in or an upload runs.
    bool StartUpload(const Korvel::ioPath& file, const YouTubeInfoData& info);
    bool UploadInProgress() const;
    void CancelUpload();

    Field GetCathegoryField() const;
    Field GetPrivacyField() const;

signals:
    void ProgressChanged(int progress, const QTime& elapsed, const QTime& remained);
    void UploadFinished(Korvel::Social::RequestResult status, const QUrl& url);

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
