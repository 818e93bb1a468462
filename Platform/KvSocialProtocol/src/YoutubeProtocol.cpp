#include "Korvel/Social/YoutubeProtocol.h"

#include <QJsonArray>

namespace Korvel::Social
{
namespace
{
const QStringList YOUTUBE_SCOPES = {QStringLiteral("openid"), QStringLiteral("profile"),
                            QStringLiteral("https://www.googleapis.com/auth/youtube.readonly"),
                            QStringLiteral("https://www.googleapis.com/auth/youtube.upload")};

QUrl ChannelPicture(const QJsonObject& snippet)
{
    const QJsonObject thumbnails = snippet.value(QLatin1String("thumbnails")).toObject();
    for (const char* size : {"high", "medium", "default"})
    {
        const QString address = thumbnails.value(QLatin1String(size)).toObject().value(QLatin1String("url")).toString();
        if (!address.isEmpty())
            return QUrl(address);
    }
    return QUrl();
}
}

const QString YoutubeProtocol::FIELD_TITLE = QStringLiteral("title");
const QString YoutubeProtocol::FIELD_DESCRIPTION = QStringLiteral("description");
const QString YoutubeProtocol::FIELD_TAGS = QStringLiteral("tags");
const QString YoutubeProtocol::FIELD_CATEGORY_ID = QStringLiteral("categoryId");
const QString YoutubeProtocol::FIELD_PRIVACY = QStringLiteral("privacyStatus");

YoutubeProtocol::YoutubeProtocol(const ProtocolSetup& setup) : OAuthProtocol(setup, YOUTUBE_SCOPES)
{
}

YoutubeProtocol::~YoutubeProtocol() = default;

void YoutubeProtocol::FetchAccount(RequestId id, AccountCallback done)
{
    const QUrl address(QString::fromStdString(Config().apiUrl) + QStringLiteral("/channels?part=snippet&mine=true"));
    GetJson(id, address, "channel", [this, id, done](bool ok, const QJsonObject& answer) {
        if (!ok)
        {
            done(false, AccountInfo());
            return;
        }
        const QJsonArray channels = answer.value(QLatin1String("items")).toArray();
        if (channels.isEmpty())
        {
            // An account without a channel: its Google name and picture, and no profile.
            FetchUserInfo(id, done);
            return;
        }
        const QJsonObject channel = channels.first().toObject();
        const QJsonObject snippet = channel.value(QLatin1String("snippet")).toObject();
        AccountInfo info;
        info.name = snippet.value(QLatin1String("title")).toString();
        info.picture = ChannelPicture(snippet);
        const QString channelId = channel.value(QLatin1String("id")).toString();
        if (!channelId.isEmpty())
            info.profile = QUrl(QString::fromStdString(Config().linkBaseUrl) + QStringLiteral("/channel/") +
                                    QString::fromLatin1(QUrl::toPercentEncoding(channelId)),
                                QUrl::StrictMode);
        done(true, info);
    });
}
}
