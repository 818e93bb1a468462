#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/Ability/VideoSharing.h>
#include <Korvel/Social/RequestResult.h>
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

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// Uploads one file at a time to the signed-in Google Drive account, with progress and the file's
// link at the end, and makes uploaded files shareable by link. Destroying it cancels its uploads
// and link requests; answers that come later touch nothing.
class GoogleDriveSharingLogic : public QObject
{
    Q_OBJECT
public:
    struct GoogleDriveInfoData
    {
        GoogleDriveInfoData() = default;
        GoogleDriveInfoData(const QString& title, const QString& mimeType, const QString& parentId,
                            bool getShareableLink)
            : title(title), mimeType(mimeType), parentId(parentId), getShareableLink(getShareableLink)
        {
        }
        GoogleDriveInfoData(const QString& title, const QString& mimeType, bool getShareableLink)
            : GoogleDriveInfoData(title, mimeType, QString(), getShareableLink)
        {
        }

        QString title;
        QString mimeType;
        // Empty: the drive's root.
        QString parentId;
        bool getShareableLink = false;
    };

    using Ticket = Social::Ability::Auth::RequestId;
    using Uploader = Social::Ability::VideoSharing<Social::Ability::DefaultSharingResult>;
    using Upload = std::function<Ticket(const QString& path, const QMap<QString, QString>& fields,
                                        Uploader::UploadFinishCallback, Uploader::UploadProgressCallback)>;
    using ShareCallback = std::function<void(Ticket, Social::RequestResult, const QString&)>;
    using Share = std::function<Ticket(const QString& fileId, ShareCallback)>;

    // What the logic uses of the Google Drive client.
    struct Client
    {
        std::shared_ptr<Social::Ability::Auth> auth;
        std::shared_ptr<Uploader> uploader;
        Upload uploadFile;
        Share shareFile;
    };

    // The Google Drive protocol object of the settings; none throws std::logic_error.
    GoogleDriveSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings, QObject* parent = nullptr);
    GoogleDriveSharingLogic(Client client, QObject* parent = nullptr);
    ~GoogleDriveSharingLogic() override;

    bool IsLoggedIn() const;
    // False when not signed in or an upload runs. Types with "video/" go up as videos.
    bool StartUpload(const Korvel::ioPath& file, const GoogleDriveInfoData& info);
    // Lets anyone with the link read the file; the answer comes as SharingFinished.
    bool ShareFile(const QString& fileId);
    bool IsUploadInProgres() const;
    void CancelUpload();

signals:
    void UploadFinished(Korvel::Social::RequestResult, QUrl);
    void SharingFinished(Korvel::Social::RequestResult);
    void ProgressChanged(int, const QTime&, const QTime&);

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
