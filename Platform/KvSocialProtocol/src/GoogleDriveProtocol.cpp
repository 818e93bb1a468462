#include "Korvel/Social/GoogleDriveProtocol.h"

namespace Korvel::Social
{
namespace
{
const QStringList DRIVE_SCOPES = {QStringLiteral("openid"), QStringLiteral("profile"),
                            QStringLiteral("https://www.googleapis.com/auth/drive.file")};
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
}
