/*
 * Reads the channel of the signed-in account and turns a map of field values into a resumable
 * video upload. The requests themselves are left to GetJson, FetchUserInfo and ResumableUpload;
 * the code here builds the addresses and JSON that go out and picks the values from the JSON that
 * comes back. Results reach the caller through the callbacks passed in with each request.
 * GetUploadFields describes the fields with fixed choices and also supplies the privacy value that
 * UploadVideo falls back on.
 */
#include "Korvel/Social/YoutubeProtocol.h"

#include <QJsonArray>
#include <QMimeDatabase>
#include <QUrlQuery>

namespace Korvel::Social
{
namespace
{
const QStringList YOUTUBE_SCOPES = {QStringLiteral("openid"), QStringLiteral("profile"),
                            QStringLiteral("https://www.googleapis.com/auth/youtube.readonly"),
                            QStringLiteral("https://www.googleapis.com/auth/youtube.upload")};

using Field = YoutubeProtocol::Field;

// Keeps the choices in the order given. `picked` must be one of the identifiers in `values`;
// nothing here checks that.
Field Choices(std::initializer_list<std::pair<const char*, const char*>> values, const char* picked)
{
    Field field;
    for (const auto& [identifier, name] : values)
        field.choices << Korvel::Social::Ability::VideoSharing<Korvel::Social::Ability::DefaultSharingResult>::Choice{QString::fromLatin1(identifier), QObject::tr(name)};
    field.defaultIdentifier = QString::fromLatin1(picked);
    return field;
}

// Tries the sizes from largest to smallest. A missing size reads as an empty object and so as an
// empty address, which needs no check of its own: with only "default" present, the first two
// rounds find nothing and the third returns. With no address at all the URL is empty.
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

// These names are both the keys of the caller's field map and the JSON keys UploadVideo writes, so
// changing a value here changes the request sent to the service.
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
            // FetchUserInfo now has `done`; going on would report a second account for the same
            // request.
            return;
        }
        const QJsonObject channel = channels.first().toObject();
        const QJsonObject snippet = channel.value(QLatin1String("snippet")).toObject();
        AccountInfo info;
        info.name = snippet.value(QLatin1String("title")).toString();
        info.picture = ChannelPicture(snippet);
        const QString channelId = channel.value(QLatin1String("id")).toString();
        // Without an id the profile stays empty instead of pointing at a bare "/channel/". The id
        // is percent-encoded so that it stays a single path segment, and strict parsing leaves a
        // malformed address invalid rather than repairing it.
        if (!channelId.isEmpty())
            info.profile = QUrl(QString::fromStdString(Config().linkBaseUrl) + QStringLiteral("/channel/") +
                                    QString::fromLatin1(QUrl::toPercentEncoding(channelId)),
                                QUrl::StrictMode);
        done(true, info);
    });
}

// Only fields with a fixed set of values are listed; title, description and tags are free text and
// have no entry. The identifiers, not the displayed names, are what UploadVideo expects in its
// field map.
QMap<QString, YoutubeProtocol::Field> YoutubeProtocol::GetUploadFields() const
{
    return {{FIELD_CATEGORY_ID, Choices({{"1", "Film & Animation"},
                                         {"2", "Autos & Vehicles"},
                                         {"10", "Music"},
                                         {"15", "Pets & Animals"},
                                         {"17", "Sports"},
                                         {"19", "Travel & Events"},
                                         {"20", "Gaming"},
                                         {"22", "People & Blogs"},
                                         {"23", "Comedy"},
                                         {"24", "Entertainment"},
                                         {"25", "News & Politics"},
                                         {"26", "Howto & Style"},
                                         {"27", "Education"},
                                         {"28", "Science & Technology"}},
                                        "22")},
            {FIELD_PRIVACY, Choices({{"public", "Public"}, {"unlisted", "Unlisted"}, {"private", "Private"}}, "private")}};
}

Ability::Auth::RequestId YoutubeProtocol::UploadVideo(const QString& path, const QMap<QString, QString>& fields,
                                                      UploadFinishCallback finished, UploadProgressCallback progress)
{
    QJsonArray tags;
    // Two checks are needed: splitting "a, ,b," drops the empty part after the last comma, but the
    // part holding one space goes only once trimmed. The tags sent are "a" and "b".
    for (const QString& tag : fields.value(FIELD_TAGS).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!tag.trimmed().isEmpty())
            tags << tag.trimmed();
    QJsonObject snippet{{FIELD_TITLE, fields.value(FIELD_TITLE)}, {FIELD_DESCRIPTION, fields.value(FIELD_DESCRIPTION)}};
    if (!tags.isEmpty())
        snippet.insert(FIELD_TAGS, tags);
    // Left out when empty or missing; the default of GetUploadFields is not filled in here, unlike
    // the privacy below.
    if (!fields.value(FIELD_CATEGORY_ID).isEmpty())
        snippet.insert(FIELD_CATEGORY_ID, fields.value(FIELD_CATEGORY_ID));
    // The default, "private", stands in only when the map has no privacy entry; an entry that is
    // present is sent as it is.
    const QString privacy = fields.value(FIELD_PRIVACY, GetUploadFields().value(FIELD_PRIVACY).defaultIdentifier);
    const QJsonObject metadata{{"snippet", snippet}, {"status", QJsonObject{{FIELD_PRIVACY, privacy}}}};

    QUrl start(QString::fromStdString(Config().uploadUrl));
    // Starting from the query already in the configured address keeps its items. The "part" item
    // names the top-level objects of the metadata, so one added there must be named here too.
    QUrlQuery query(start);
    query.addQueryItem(QStringLiteral("uploadType"), QStringLiteral("resumable"));
    query.addQueryItem(QStringLiteral("part"), QStringLiteral("snippet,status"));
    start.setQuery(query);
    const QString site = QString::fromStdString(Config().linkBaseUrl);
    // The type follows from the file name alone; the content is not read.
    const QByteArray type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    // `site` is captured by value because the link is built from the service's answer, when the
    // locals of this function may be gone. An answer without an id gives an empty link.
    return ResumableUpload(
        path, start, metadata, type,
        [site](const QJsonObject& video) {
            const QString id = video.value(QLatin1String("id")).toString();
            return id.isEmpty() ? QUrl()
                                : QUrl(site + QStringLiteral("/watch?v=") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
        },
        std::move(finished), std::move(progress));
}
}
