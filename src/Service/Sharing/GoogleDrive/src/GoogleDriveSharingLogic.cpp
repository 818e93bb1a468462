/*
 * Runs Google Drive requests and turns their callbacks into signals. StartUpload checks the
 * sign-in and that the tracker is free, picks the video or the plain file route and hands over two
 * callbacks; ShareFile sends the link request in the same manner. The tracker holds the upload
 * tickets, a set holds those of link requests, and both serve cancelling. Each callback carries a
 * handle from the tracker and looks at it before touching the object, since an answer may come
 * after destruction.
 */
#include "Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingLogic.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/Sharing/UploadTracker.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Social/GoogleDriveProtocol.h>

#include <glog/logging.h>

#include <set>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
using Social::GoogleDriveProtocol;
using Social::RequestResult;

GoogleDriveSharingLogic::Client ClientOf(const std::shared_ptr<SocialSettings>& socialSettings)
{
    const NotNull<std::shared_ptr<GoogleDriveProtocol>> protocol =
        NotNull<std::shared_ptr<SocialSettings>>(socialSettings)->GoogleDriveProtocol();
    // The lambdas below capture this shared pointer by value, so the protocol object lives at
    // least as long as the Client that holds them. Settings without a client have already thrown
    // at the NotNull above.
    const std::shared_ptr<GoogleDriveProtocol> client = protocol.get();
    return {client, client,
            [client](const QString& path, const QMap<QString, QString>& fields,
                     GoogleDriveSharingLogic::Uploader::UploadFinishCallback finished,
                     GoogleDriveSharingLogic::Uploader::UploadProgressCallback progress) {
                return client->UploadFile(path, fields, std::move(finished), std::move(progress));
            },
            [client](const QString& fileId, GoogleDriveSharingLogic::ShareCallback callback) {
                return client->shareFile(fileId, std::move(callback));
            }};
}
}

class GoogleDriveSharingLogic::Impl
{
public:
    explicit Impl(Client client)
        : auth(NotNull<std::shared_ptr<Social::Ability::Auth>>(client.auth).get())
        , uploader(NotNull<std::shared_ptr<Uploader>>(client.uploader).get())
        , uploadFile(std::move(client.uploadFile))
        , shareFile(std::move(client.shareFile))
    {
    }

    std::shared_ptr<Social::Ability::Auth> auth;
    std::shared_ptr<Uploader> uploader;
    Upload uploadFile;
    Share shareFile;
    // Tickets of link requests without an answer yet: ShareFile adds them, the answer removes
    // them, the destructor cancels what is left.
    std::set<Ticket> shareRequests;
    UploadTracker uploads;
};

GoogleDriveSharingLogic::GoogleDriveSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings,
                                                 QObject* parent)
    : GoogleDriveSharingLogic(ClientOf(socialSettings), parent)
{
}

GoogleDriveSharingLogic::GoogleDriveSharingLogic(Client client, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(std::move(client)))
{
}

GoogleDriveSharingLogic::~GoogleDriveSharingLogic()
{
    // The answers to these come after the logic is gone; the guard makes them touch nothing.
    for (const Ticket ticket : m_impl->uploads.Tickets())
        m_impl->auth->CancelRequest(ticket);
    // Iterates over a copy, because an answer delivered from within CancelRequest would erase its
    // ticket from the original set during the loop.
    const std::set<Ticket> shares = m_impl->shareRequests;
    for (const Ticket id : shares)
        m_impl->auth->CancelRequest(id);
}

bool GoogleDriveSharingLogic::IsLoggedIn() const
{
    return m_impl->auth->IsAuthenticated();
}

bool GoogleDriveSharingLogic::StartUpload(const Korvel::ioPath& file, const GoogleDriveInfoData& info)
{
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

    QMap<QString, QString> fields;
    fields[GoogleDriveProtocol::FIELD_TITLE] = info.title;
    fields[GoogleDriveProtocol::FIELD_MIME_TYPE] = info.mimeType;
    fields[GoogleDriveProtocol::FIELD_PARENT] = info.parentId.isEmpty() ? QStringLiteral("root") : info.parentId;

    const auto alive = m_impl->uploads.Watch();
    auto finished = [this, alive](Ticket ticket, RequestResult result, const Social::Ability::DefaultSharingResult& record) {
        // Must come first: once the handle has expired, the object and its m_impl are gone.
        if (alive.expired())
            return;
        if (result == RequestResult::Done)
            LOG(INFO) << "UploadFinishCallback: Uploading finished, uploadingTicket=" << ticket;
        else
            LOG(ERROR) << "UploadFinishCallback: Uploading failed with result=" << RequestResultToString(result)
                       << ", uploadingTicket=" << ticket;
        // Finished before the signal, because a slot may call CancelUpload, as the manager's reset
        // does after a failed upload, and must not cancel a request that has already ended.
        m_impl->uploads.Finish(ticket);
        emit UploadFinished(result, record.link);
    };
    auto progress = [this, alive](Ticket ticket, int percent) {
        // Progress for a ticket the tracker does not hold is dropped, for example when it arrives
        // after the upload's end.
        if (alive.expired() || !m_impl->uploads.Has(ticket))
            return;
        const UploadTimes times = UploadTimesOf(m_impl->uploads.ElapsedMs(ticket), percent);
        emit ProgressChanged(percent, times.elapsed, times.remained);
    };

    const QString path = QString::fromStdString(file.utf8string());
    // The type video/mp4 takes UploadVideo and image/png the plain file upload. The test is
    // case-sensitive, so Video/mp4 counts as a plain file.
    const bool video = info.mimeType.contains(QStringLiteral("video/"), Qt::CaseSensitive);
    const Ticket ticket = video ? m_impl->uploader->UploadVideo(path, fields, std::move(finished), std::move(progress))
                                : m_impl->uploadFile(path, fields, std::move(finished), std::move(progress));
    // The ticket is known only once the request has been made, so tracking can start no earlier.
    m_impl->uploads.Start(ticket);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Uploading started, uploadingTicket=" << ticket;
    return true;
}

bool GoogleDriveSharingLogic::ShareFile(const QString& fileId)
{
    if (!m_impl->auth->IsAuthenticated())
    {
        LOG(ERROR) << "ShareFile: Invalid user to upload file.";
        return false;
    }
    const auto alive = m_impl->uploads.Watch();
    const Ticket id = m_impl->shareFile(fileId, [this, alive](Ticket id, RequestResult result, const QString&) {
        if (alive.expired())
            return;
        m_impl->shareRequests.erase(id);
        emit SharingFinished(result);
    });
    m_impl->shareRequests.insert(id);
    return true;
}

bool GoogleDriveSharingLogic::IsUploadInProgres() const
{
    return !m_impl->uploads.IsEmpty();
}

void GoogleDriveSharingLogic::CancelUpload()
{
    // Only asks for cancellation: the tickets stay tracked until their finish callbacks run, and
    // link requests go on.
    for (const Ticket ticket : m_impl->uploads.Tickets())
        m_impl->auth->CancelRequest(ticket);
}
}
