#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/SharingFileType.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/Ability/VideoSharing.h>
#include <Korvel/Social/KorvelCloudSharingResult.h>
#include <Korvel/Social/RequestResult.h>
#include <Korvel/ioPath.h>

#include <QObject>
#include <QTime>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
enum ErrorType : std::int32_t
{
    NoError = 0,
    NoConnection = 1,
    NotEnoughSpace = 2,
    UploadError = 3,
    // This copy of the program has no address of the cloud's service: nothing was sent.
    NotSetUp = 4,
};

// The error kind of a failed upload's error reply: "No space left" in its "error" member is
// NotEnoughSpace; anything else, no "error" member or no JSON at all is UploadError.
ErrorType GetErrorType(const QString& errorText);

// Uploads one file at a time to the signed-in Korvel Cloud account, with progress, the link and
// the error kind at the end. Destroying it cancels its uploads; answers that come later touch
// nothing.
class KorvelCloudSharingLogic : public QObject
{
    Q_OBJECT
public:
    using Ticket = Social::Ability::Auth::RequestId;
    using Uploader = Social::Ability::VideoSharing<Social::KorvelCloudSharingResult>;
    using Upload = std::function<Ticket(const QString& path, const QMap<QString, QString>& fields,
                                        Uploader::UploadFinishCallback, Uploader::UploadProgressCallback)>;

    // What the logic uses of the Korvel Cloud client.
    struct Client
    {
        std::shared_ptr<Social::Ability::Auth> auth;
        std::shared_ptr<Uploader> uploader;
        Upload uploadImage;
    };

    // The Korvel Cloud protocol object of the settings; none throws std::logic_error.
    KorvelCloudSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings, QObject* parent = nullptr);
    KorvelCloudSharingLogic(Client client, QObject* parent = nullptr);
    ~KorvelCloudSharingLogic() override;

    bool IsLoggedIn() const;
    // False when not signed in or an upload runs.
    bool StartUpload(const Korvel::ioPath& file, Korvel::Rv::SharingFileType type);
    bool IsUploadInProgress() const;
    void CancelUpload();

signals:
    void UploadFinished(Korvel::Social::RequestResult, QUrl, Korvel::Rv::Service::Sharing::KorvelCloud::ErrorType);
    void ProgressChanged(int, const QTime&, const QTime&);

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
