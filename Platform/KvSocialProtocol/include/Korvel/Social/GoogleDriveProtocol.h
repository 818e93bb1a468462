#pragma once

#include "Korvel/Social/Ability/Folder.h"
#include "Korvel/Social/OAuthProtocol.h"

namespace Korvel::Social
{
// The Google Drive client. The account's name and picture come from the drive's owner; its
// profile is the drive's own page.
class GoogleDriveProtocol : public OAuthProtocol,
                            public Ability::VideoSharing<Ability::DefaultSharingResult>,
                            public Ability::Folder
{
public:
    static const QString FIELD_TITLE;
    static const QString FIELD_MIME_TYPE;
    static const QString FIELD_PARENT;
    static const QString FIELD_TRASHED;

    using RequestId = Ability::Auth::RequestId;
    using UploadFinishCallback = OAuthProtocol::UploadFinishCallback;
    using UploadProgressCallback = OAuthProtocol::UploadProgressCallback;
    using ShareCallback = std::function<void(RequestId, RequestResult, const QString& link)>;

    explicit GoogleDriveProtocol(const ProtocolSetup& setup);
    ~GoogleDriveProtocol() override;

    // Resumable uploads into the folder FIELD_PARENT names ("root" when it is empty), named
    // FIELD_TITLE, of type FIELD_MIME_TYPE. The result's link is "<drive site>/open?id=<file id>".
    RequestId UploadVideo(const QString& path, const QMap<QString, QString>& fields, UploadFinishCallback finished,
                          UploadProgressCallback progress) override;
    RequestId UploadFile(const QString& path, const QMap<QString, QString>& fields, UploadFinishCallback finished,
                         UploadProgressCallback progress);
    // Lets anyone with the link read the file; the callback gets the file's link.
    RequestId shareFile(const QString& fileId, ShareCallback callback);
    // Folders only, not in the bin unless `equal` asks for FIELD_TRASHED "true".
    RequestId RequestFolders(const QMap<QString, QString>& equal, const QMap<QString, QStringList>& in,
                             FoldersCallback callback) override;

protected:
    void FetchAccount(RequestId id, AccountCallback done) override;

private:
    QUrl FileLink(const QString& fileId) const;
    void RequestFolderPage(RequestId id, const QString& query, const QString& pageToken, QList<FolderInfo> found,
                           FoldersCallback callback);
};
}
