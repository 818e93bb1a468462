/*
 * Runs one upload at a time through the YouTube client and turns the client's callbacks into Qt
 * signals. StartUpload checks the sign-in and the tracker, hands over the file with its fields,
 * and records the ticket that the client returns. Progress and the end arrive later through two
 * lambdas, which first check that the logic still exists. The end frees the ticket and then emits
 * UploadFinished.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingLogic.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/Sharing/UploadTracker.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing::YouTube
{
namespace
{
using Social::RequestResult;
using Social::YoutubeProtocol;

// One protocol object fills all three roles. The lambda holds its own shared pointer, so the
// fields can be read as long as the Client lives. NotNull rejects null settings and a null
// protocol.
YouTubeSharingLogic::Client ClientOf(const std::shared_ptr<SocialSettings>& socialSettings)
{
    const NotNull<std::shared_ptr<YoutubeProtocol>> protocol =
        NotNull<std::shared_ptr<SocialSettings>>(socialSettings)->YouTubeProtocol();
    const std::shared_ptr<YoutubeProtocol> client = protocol.get();
    return {client, client, [client] { return client->GetUploadFields(); }};
}
}

class YouTubeSharingLogic::Impl
{
public:
    explicit Impl(Client client)
        : auth(NotNull<std::shared_ptr<Social::Ability::Auth>>(client.auth).get())
        , uploader(NotNull<std::shared_ptr<Uploader>>(client.uploader).get())
        , uploadFields(std::move(client.uploadFields))
    {
    }

    std::shared_ptr<Social::Ability::Auth> auth;
    std::shared_ptr<Uploader> uploader;
    std::function<QMap<QString, Field>()> uploadFields;
    // -1 means that no upload runs; UploadInProgress() relies on it.
    Ticket uploadTicket = -1;
    UploadTracker uploads;
};

YouTubeSharingLogic::YouTubeSharingLogic(const std::shared_ptr<SocialSettings>& socialSettings, QObject* parent)
    : YouTubeSharingLogic(ClientOf(socialSettings), parent)
{
}

YouTubeSharingLogic::YouTubeSharingLogic(Client client, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(std::move(client)))
{
}

YouTubeSharingLogic::~YouTubeSharingLogic()
{
    // The answers to these come after the logic is gone; the guard makes them touch nothing.
    for (const Ticket ticket : m_impl->uploads.Tickets())
        m_impl->auth->CancelRequest(ticket);
}

bool YouTubeSharingLogic::StartUpload(const Korvel::ioPath& file, const YouTubeInfoData& info)
{
    if (!m_impl->auth->IsAuthenticated())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": User is not logged in";
        return false;
    }
    if (m_impl->uploads.IsBusy())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Uploading already in progress";
        return false;
    }

    QMap<QString, QString> fields;
    fields[YoutubeProtocol::FIELD_TITLE] = info.title;
    fields[YoutubeProtocol::FIELD_DESCRIPTION] = info.description;
    fields[YoutubeProtocol::FIELD_TAGS] = info.tags;
    fields[YoutubeProtocol::FIELD_CATEGORY_ID] = info.categoryId;
    fields[YoutubeProtocol::FIELD_PRIVACY] = info.privacy;

    // A token that expires with the tracker. The lambdas must test it before they touch this,
    // since the client can call them after the logic is destroyed.
    const auto alive = m_impl->uploads.Watch();
    auto finished = [this, alive](Ticket ticket, RequestResult result, const Social::Ability::DefaultSharingResult& record) {
        if (alive.expired())
            return;
        if (result == RequestResult::Done)
            LOG(INFO) << "YouTubeSharingLogic/StartUpload/FinishCallBack: Uploading finished, uploadingTicket="
                      << m_impl->uploadTicket;
        else
            LOG(ERROR) << "YouTubeSharingLogic/StartUpload/FinishCallBack: Uploading failed with result="
                       << RequestResultToString(result) << ", uploadingTicket=" << m_impl->uploadTicket;
        // The ticket is cleared after the log lines, which print it, and before the signal, so a
        // slot of UploadFinished already sees UploadInProgress() as false.
        m_impl->uploads.Finish(ticket);
        m_impl->uploadTicket = -1;
        emit UploadFinished(result, record.link);
    };
    auto progress = [this, alive](Ticket ticket, int percent) {
        // Progress counts only for a ticket the tracker still holds, so a late report after the
        // end is dropped.
        if (alive.expired() || !m_impl->uploads.Has(ticket))
            return;
        const UploadTimes times = UploadTimesOf(m_impl->uploads.ElapsedMs(ticket), percent);
        emit ProgressChanged(percent, times.elapsed, times.remained);
    };

    const Ticket ticket = m_impl->uploader->UploadVideo(QString::fromStdString(file.utf8string()), fields,
                                                        std::move(finished), std::move(progress));
    m_impl->uploadTicket = ticket;
    m_impl->uploads.Start(ticket);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Uploading started, uploadingTicket=" << ticket;
    return true;
}

bool YouTubeSharingLogic::UploadInProgress() const
{
    return m_impl->uploadTicket != -1;
}

// Only asks the client to cancel. The ticket and the tracker entry stay until the finish callback
// comes, so until then StartUpload still refuses a new upload.
void YouTubeSharingLogic::CancelUpload()
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Uploading cancelled, uploadingTicket=" << m_impl->uploadTicket;
    m_impl->auth->CancelRequest(m_impl->uploadTicket);
}

// Gives an empty Field when the client has no field getter or its map lacks the key.
YouTubeSharingLogic::Field YouTubeSharingLogic::GetCathegoryField() const
{
    return m_impl->uploadFields ? m_impl->uploadFields().value(YoutubeProtocol::FIELD_CATEGORY_ID) : Field();
}

YouTubeSharingLogic::Field YouTubeSharingLogic::GetPrivacyField() const
{
    return m_impl->uploadFields ? m_impl->uploadFields().value(YoutubeProtocol::FIELD_PRIVACY) : Field();
}
}
