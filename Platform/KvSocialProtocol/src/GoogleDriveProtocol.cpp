#include "Korvel/Social/GoogleDriveProtocol.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <glog/logging.h>

namespace Korvel::Social
{
namespace
{
const QStringList DRIVE_SCOPES = {QStringLiteral("openid"), QStringLiteral("profile"),
                            QStringLiteral("https://www.googleapis.com/auth/drive.file")};
const QString FOLDER_TYPE = QStringLiteral("application/vnd.google-apps.folder");
const int MAX_FOLDER_PAGES = 1000;

QString Quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The files.list query of the folders that match.
QString FolderQuery(QMap<QString, QString> equal, const QMap<QString, QStringList>& in)
{
    QStringList terms;
    equal.insert(GoogleDriveProtocol::FIELD_MIME_TYPE, FOLDER_TYPE);
    if (!equal.contains(GoogleDriveProtocol::FIELD_TRASHED))
        equal.insert(GoogleDriveProtocol::FIELD_TRASHED, QStringLiteral("false"));
    for (auto item = equal.cbegin(); item != equal.cend(); ++item)
    {
        const bool flag = item.key() == GoogleDriveProtocol::FIELD_TRASHED;
        terms << item.key() + QStringLiteral(" = ") + (flag ? item.value().toLower() : Quoted(item.value()));
    }
    for (auto item = in.cbegin(); item != in.cend(); ++item)
    {
        QStringList any;
        for (const QString& value : item.value())
            any << Quoted(value) + QStringLiteral(" in ") + item.key();
        if (!any.isEmpty())
            terms << QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return terms.join(QStringLiteral(" and "));
}
}

const QString GoogleDriveProtocol::FIELD_TITLE = QStringLiteral("name");
const QString GoogleDriveProtocol::FIELD_MIME_TYPE = QStringLiteral("mimeType");
const QString GoogleDriveProtocol::FIELD_PARENT = QStringLiteral("parents");
const QString GoogleDriveProtocol::FIELD_TRASHED = QStringLiteral("trashed");

GoogleDriveProtocol::GoogleDriveProtocol(const ProtocolSetup& setup) : OAuthProtocol(setup, DRIVE_SCOPES)
{
}

GoogleDriveProtocol::~GoogleDriveProtocol() = default;

void GoogleDriveProtocol::FetchAccount(RequestId id, AccountCallback done)
{
    const QUrl address(QString::fromStdString(Config().apiUrl) + QStringLiteral("/about?fields=user"));
    GetJson(id, address, "drive owner", [this, done](bool ok, const QJsonObject& answer) {
        const QJsonObject user = answer.value(QLatin1String("user")).toObject();
        AccountInfo info;
        info.name = user.value(QLatin1String("displayName")).toString();
        info.picture = QUrl(user.value(QLatin1String("photoLink")).toString());
        info.profile = QUrl(QString::fromStdString(Config().linkBaseUrl) + QStringLiteral("/drive/my-drive"));
        done(ok, info);
    });
}

QUrl GoogleDriveProtocol::FileLink(const QString& fileId) const
{
    return QUrl(QString::fromStdString(Config().linkBaseUrl) + QStringLiteral("/open?id=") +
                QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
}

Ability::Auth::RequestId GoogleDriveProtocol::UploadVideo(const QString& path, const QMap<QString, QString>& fields,
                                                          UploadFinishCallback finished, UploadProgressCallback progress)
{
    return UploadFile(path, fields, std::move(finished), std::move(progress));
}

Ability::Auth::RequestId GoogleDriveProtocol::UploadFile(const QString& path, const QMap<QString, QString>& fields,
                                                         UploadFinishCallback finished, UploadProgressCallback progress)
{
    const QString parent = fields.value(FIELD_PARENT);
    const QString type = fields.value(FIELD_MIME_TYPE);
    const QJsonObject metadata{{FIELD_TITLE, fields.value(FIELD_TITLE)},
                               {FIELD_MIME_TYPE, type},
                               {FIELD_PARENT, QJsonArray{parent.isEmpty() ? QStringLiteral("root") : parent}}};
    QUrl start(QString::fromStdString(Config().uploadUrl));
    QUrlQuery query(start);
    query.addQueryItem(QStringLiteral("uploadType"), QStringLiteral("resumable"));
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id"));
    start.setQuery(query);
    return ResumableUpload(
        path, start, metadata, type.isEmpty() ? QByteArrayLiteral("application/octet-stream") : type.toLatin1(),
        [this](const QJsonObject& file) {
            const QString id = file.value(QLatin1String("id")).toString();
            return id.isEmpty() ? QUrl() : FileLink(id);
        },
        std::move(finished), std::move(progress));
}

Ability::Auth::RequestId GoogleDriveProtocol::shareFile(const QString& fileId, ShareCallback callback)
{
    const RequestId id = OpenRequest([callback](RequestId i) { callback(i, RequestResult::Cancelled, QString()); });
    const QUrl address(QString::fromStdString(Config().apiUrl) + QStringLiteral("/files/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(fileId)) + QStringLiteral("/permissions"));
    if (fileId.isEmpty())
    {
        AnswerRequest(id, [callback, id] { callback(id, RequestResult::Error, QString()); });
        return id;
    }
    const QString link = FileLink(fileId).toString();
    SendJson(id, "POST", address, QJsonObject{{"role", "reader"}, {"type", "anyone"}}, "permission",
             [this, id, callback, link](bool ok, const QJsonObject&) {
                 LOG_IF(WARNING, !ok) << ServiceName().toStdString() << ": permission request " << id << " failed";
                 const RequestResult result = ok ? RequestResult::Done : RequestResult::Error;
                 AnswerRequest(id, [callback, id, result, link] {
                     callback(id, result, result == RequestResult::Done ? link : QString());
                 });
             });
    return id;
}

Ability::Auth::RequestId GoogleDriveProtocol::RequestFolders(const QMap<QString, QString>& equal,
                                                             const QMap<QString, QStringList>& in,
                                                             FoldersCallback callback)
{
    const RequestId id = OpenRequest([callback](RequestId i) { callback(i, RequestResult::Cancelled, {}); });
    RequestFolderPage(id, FolderQuery(equal, in), QString(), {}, std::move(callback));
    return id;
}

void GoogleDriveProtocol::RequestFolderPage(RequestId id, const QString& query, const QString& pageToken,
                                            QList<FolderInfo> found, FoldersCallback callback)
{
    QUrl address(QString::fromStdString(Config().apiUrl) + QStringLiteral("/files"));
    QUrlQuery items;
    items.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(query)));
    items.addQueryItem(QStringLiteral("fields"), QStringLiteral("nextPageToken,files(id,name)"));
    items.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("100"));
    if (!pageToken.isEmpty())
        items.addQueryItem(QStringLiteral("pageToken"), QString::fromLatin1(QUrl::toPercentEncoding(pageToken)));
    address.setQuery(items);
    GetJson(id, address, "folder list", [=](bool ok, const QJsonObject& answer) mutable {
        if (!ok)
        {
            AnswerRequest(id, [callback, id] { callback(id, RequestResult::Error, {}); });
            return;
        }
        for (const QJsonValue& file : answer.value(QLatin1String("files")).toArray())
            found << FolderInfo{file[QLatin1String("id")].toString(), file[QLatin1String("name")].toString()};
        const QString next = answer.value(QLatin1String("nextPageToken")).toString();
        if (next.isEmpty() || next == pageToken || found.size() > MAX_FOLDER_PAGES * 100)
        {
            AnswerRequest(id, [callback, id, found] { callback(id, RequestResult::Done, found); });
            return;
        }
        RequestFolderPage(id, query, next, std::move(found), std::move(callback));
    });
}
}
