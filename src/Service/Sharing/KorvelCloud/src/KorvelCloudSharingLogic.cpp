/*
 * Runs one upload at a time through the cloud client and turns its callbacks into Qt signals.
 * StartUpload picks the video or the screenshot call, and the ticket it returns is put in a
 * tracker that answers whether an upload runs and how long it has taken. The finish callback takes
 * the ticket out again, works out the error kind from the reply and emits UploadFinished. Both
 * callbacks hold a token of the tracker and do nothing once it has expired.
 */
#include "Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingLogic.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/Sharing/UploadTracker.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Social/KorvelCloudProtocol.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
namespace
{
using Social::RequestResult;

// One protocol object fills all three members. The lambda holds its own shared pointer, so the
// object lives as long as any copy of the upload function does.
KorvelCloudSharingLogic::Client ClientOf(const std::shared_ptr<SocialSettings>& socialSettings)
{
    const NotNull<std::shared_ptr<Social::KorvelCloudProtocol>> protocol =
        NotNull<std::shared_ptr<SocialSettings>>(socialSettings)->KorvelCloudProtocol();
    const std::shared_ptr<Social::KorvelCloudProtocol> client = protocol.get();
    return {client, client,
            [client](const QString& path, const QMap<QString, QString>& fields,
                     KorvelCloudSharingLogic::Uploader::UploadFinishCallback finished,
                     KorvelCloudSharingLogic::Uploader::UploadProgressCallback progress) {
                return client->UploadImage(path, fields, std::move(finished), std::move(progress));
            }};
}
}

// For example, {"error":"No space left"} gives NotEnoughSpace, while {"error":"no space left"}
// gives UploadError, because the text must match exactly. An empty reply does not parse and gives
// UploadError.
ErrorType GetErrorType(const QString& errorText)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(errorText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        LOG(ERROR) << "Can not parse as JSON: " << errorText.toStdString();
        return UploadError;
    }
    // For a reply that is a JSON array this is an empty object, which then counts as one without
    // an error member.
    const QJsonObject object = document.object();
    if (!object.contains(QStringLiteral("error")))
    {
        // A failed upload is never NoError, even when the reply does not say why.
        LOG(ERROR) << "Error reply without an error member: " << errorText.toStdString();
        return UploadError;
    }
    return object.value(QStringLiteral("error")) == QJsonValue(QStringLiteral("No space left")) ? NotEnoughSpace
                                                                                               : UploadError;
}

class KorvelCloudSharingLogic::Impl
{
public:
    // NotNull throws for a missing auth or uploader, so the methods can use both without a check.
    explicit Impl(Client client)
        : auth(NotNull<std::shared_ptr<Social::Ability::Auth>>(client.auth).get())
        , uploader(NotNull<std::shared_ptr<Uploader>>(client.uploader).get())
        , uploadImage(std::move(client.uploadImage))
    {
    }

    std::shared_ptr<Social::Ability::Auth> auth;
    std::shared_ptr<Uploader> uploader;
    Upload uploadImage;
    UploadTracker uploads;
};

KorvelCloudSharingLogic::KorvelCloudSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings,
                                                 QObject* parent)
    : KorvelCloudSharingLogic(ClientOf(socialSettings), parent)
{
}

KorvelCloudSharingLogic::KorvelCloudSharingLogic(Client client, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(std::move(client)))
{
}

KorvelCloudSharingLogic::~KorvelCloudSharingLogic()
{
    // The answers to these come after the logic is gone; the guard makes them touch nothing.
    for (const Ticket ticket : m_impl->uploads.Tickets())
        m_impl->auth->CancelRequest(ticket);
}

bool KorvelCloudSharingLogic::IsLoggedIn() const
{
    return m_impl->auth->IsAuthenticated();
}

bool KorvelCloudSharingLogic::StartUpload(const Korvel::ioPath& file, Korvel::Rv::SharingFileType type)
{
    // Both refusals come before any request is made, so a false return means that no
    // UploadFinished will follow.
    if (!m_impl->auth->IsAuthenticated())
    {
        LOG(ERROR) << "StartUpload: Invalid user to upload file.";
        return false;
    }
    if (m_impl->uploads.IsBusy())
    {
        LOG(ERROR) << "StartUpload: Another upload active. Aborting.";
        return false;
    }

    const auto alive = m_impl->uploads.Watch();
    auto finished = [this, alive](Ticket ticket, RequestResult result, const Social::KorvelCloudSharingResult& record) {
        if (alive.expired())
            return;
        // The ticket goes before the signal is emitted, so a listener can start the next upload
        // from its handler; the manager's second attempt relies on this.
        m_impl->uploads.Finish(ticket);
        ErrorType error = NoError;
        if (result == RequestResult::Done)
        {
            LOG(INFO) << "UploadFinishCallback: Uploading finished, uploadingTicket=" << ticket;
        }
        else
        {
            LOG(ERROR) << "UploadFinishCallback: Uploading failed with result=" << RequestResultToString(result)
                       << ", uploadingTicket=" << ticket;
            // Any result but Done comes here, a cancelled one too, so listeners must read the
            // result before the error kind.
            error = GetErrorType(record.error);
        }
        // Nothing of this object is used after the signal.
        emit UploadFinished(result, record.link, error);
    };
    auto progress = [this, alive](Ticket ticket, int percent) {
        // Progress for a ticket the tracker does not hold is dropped, be it early, before Start,
        // or late, after Finish.
        if (alive.expired() || !m_impl->uploads.Has(ticket))
            return;
        const UploadTimes times = UploadTimesOf(m_impl->uploads.ElapsedMs(ticket), percent);
        emit ProgressChanged(percent, times.elapsed, times.remained);
    };

    const QString path = QString::fromStdString(file.utf8string());
    // Every type other than Video takes the screenshot call.
    const Ticket ticket =
        type == SharingFileType::Video
            ? m_impl->uploader->UploadVideo(path, {}, std::move(finished), std::move(progress))
            : m_impl->uploadImage(path, {}, std::move(finished), std::move(progress));
    // The ticket is known just now, when the request has been made; the elapsed time used for
    // progress is kept under it.
    m_impl->uploads.Start(ticket);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Uploading started, uploadingTicket=" << ticket;
    return true;
}

bool KorvelCloudSharingLogic::IsUploadInProgress() const
{
    return !m_impl->uploads.IsEmpty();
}

void KorvelCloudSharingLogic::CancelUpload()
{
    // Merely asks for the cancel. The tickets stay in the tracker until the finish callback
    // arrives, and that callback also emits UploadFinished.
    for (const Ticket ticket : m_impl->uploads.Tickets())
        m_impl->auth->CancelRequest(ticket);
}
}
