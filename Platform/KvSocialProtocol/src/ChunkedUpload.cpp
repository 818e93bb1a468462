#include "ChunkedUpload.h"

#include <QTimer>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Social
{
ChunkedUpload::ChunkedUpload(std::unique_ptr<IUploadDialect> dialect, Authorizer authorize, const QString& path,
                             const Options& options, Progress progress, Finished finished, QObject* parent)
    : QObject(parent)
    , m_dialect(std::move(dialect))
    , m_authorize(std::move(authorize))
    , m_options(options)
    , m_progress(std::move(progress))
    , m_finished(std::move(finished))
    , m_path(path)
{
}

ChunkedUpload::~ChunkedUpload()
{
    Stop();
}

void ChunkedUpload::Start()
{
    m_file.emplace(m_path, *this);
    if (!m_file->IsOpen())
    {
        LOG(ERROR) << "Upload: the file cannot be read";
        Finish(false, HttpAnswer());
        return;
    }
    m_size = m_file->Size();
    m_sender = std::make_unique<UploadSender>();
    OpenSession();
}

void ChunkedUpload::Stop()
{
    m_stopped = true;
    if (m_sender)
        m_sender->Abort();
}

void ChunkedUpload::OpenSession()
{
    m_session.clear();
    m_offset = 0;
    m_lastPieceSent = false;
    Send(m_dialect->OpenSession(m_size), Step::Open);
}

void ChunkedUpload::SendPiece()
{
    const qint64 length = std::min(m_options.pieceBytes, m_size - m_offset);
    const qint64 offset = m_offset;
    m_file->Take(offset, length, [this, offset](std::optional<QByteArray> bytes) {
        if (m_stopped || offset != m_offset)
            return;
        if (!bytes)
        {
            LOG(ERROR) << "Upload: the file changed while it was sent";
            return Finish(false, HttpAnswer());
        }
        SendPiece(*bytes);
    });
}

void ChunkedUpload::SendPiece(const QByteArray& bytes)
{
    UploadCall call = m_dialect->Piece(m_session, m_offset, bytes.size(), m_size);
    call.body = bytes;
    // Of the piece being answered: a middle piece sent again after the last one is no end.
    const qint64 next = m_offset + bytes.size();
    m_lastPieceSent = next == m_size;
    Send(std::move(call), Step::Piece);
    if (!m_stopped && next < m_size)
        m_file->ReadAhead(next, std::min(m_options.pieceBytes, m_size - next));
}

void ChunkedUpload::AskStatus()
{
    if (m_session.isEmpty())
        OpenSession();
    else
        Send(m_dialect->Status(m_session, m_size), Step::Status);
}

void ChunkedUpload::Send(UploadCall call, Step step)
{
    m_authorize.get([this, guard = QPointer<ChunkedUpload>(this), call = std::move(call), step](const QByteArray& header) mutable {
        if (!guard || m_stopped)
            return;
        if (header.isEmpty())
        {
            LOG(WARNING) << "Upload: no authorization";
            Finish(false, HttpAnswer());
            return;
        }
        call.request.setRawHeader("Authorization", header);
        const qint64 base = m_offset;
        const auto progress = [this, base, step](qint64 sent) {
            if (step == Step::Piece)
                Report(base + sent);
        };
        m_sender->Send(call.request, call.verb, call.body, progress,
                       [this, step, header](const HttpAnswer& answer) { OnAnswer(step, answer, header); });
    });
}

void ChunkedUpload::OnAnswer(Step step, const HttpAnswer& answer, const QByteArray& authorization)
{
    if (m_dialect->Read(answer).kind == PieceReply::Kind::Refused)
    {
        if (!m_authorize.refused)
            return Finish(false, answer);
        m_authorize.refused(authorization);
        return OnFault(answer);
    }
    VLOG(30) << "Upload: step " << int(step) << " answered with HTTP " << answer.status;
    if (step == Step::Open)
    {
        const PieceReply reply = m_dialect->Read(answer);
        if (reply.kind == PieceReply::Kind::Retry)
            return OnFault(answer);
        m_session = answer.IsSuccess() ? m_dialect->SessionAddress(answer) : QUrl();
        if (m_session.isEmpty())
            return Finish(false, answer);
        m_faults = 0;
        return SendPiece();
    }
    const PieceReply reply = m_dialect->Read(answer);
    switch (reply.kind)
    {
    case PieceReply::Kind::Accepted:
        if (reply.offset < 0 || reply.offset > m_size)
            return Finish(false, answer);
        if (step == Step::Piece && reply.offset <= m_offset)
        {
            // The piece was not taken: wait and ask again, a bounded number of times.
            m_offset = reply.offset;
            return OnFault(answer);
        }
        if (reply.offset > m_offset)
            m_faults = 0;
        m_offset = reply.offset;
        Report(m_offset);
        return SendPiece();
    case PieceReply::Kind::Complete:
        return OnComplete(step, reply, answer);
    case PieceReply::Kind::Expired:
        return Restart(answer);
    case PieceReply::Kind::Retry:
        return OnFault(answer);
    case PieceReply::Kind::Refused: // taken up above, before the step's own reading
    case PieceReply::Kind::Failed:
        return Finish(false, answer);
    }
}

// A service that says "complete" before it has the whole file lost part of it.
void ChunkedUpload::OnComplete(Step step, const PieceReply& reply, const HttpAnswer& answer)
{
    const bool covered = reply.offset >= 0 ? reply.offset == m_size : m_lastPieceSent;
    if (covered)
        return Finish(true, answer);
    LOG(WARNING) << "Upload: the service answered HTTP " << answer.status << " to step " << int(step)
                 << " before it had the whole file";
    Finish(false, answer);
}

void ChunkedUpload::OnFault(const HttpAnswer& answer)
{
    if (++m_faults > m_options.maxFaultsInARow)
    {
        LOG(WARNING) << "Upload: gave up after " << m_options.maxFaultsInARow << " faults in a row";
        return Finish(false, answer);
    }
    const int wait = m_options.firstBackoffMs << std::min(m_faults - 1, 6);
    LOG(INFO) << "Upload: HTTP " << answer.status << ", asking where the upload stands in " << wait << " ms";
    QTimer::singleShot(wait, this, [this] {
        if (!m_stopped)
            AskStatus();
    });
}

void ChunkedUpload::Restart(const HttpAnswer& answer)
{
    if (m_restarted)
    {
        LOG(WARNING) << "Upload: the session expired again";
        return Finish(false, answer);
    }
    LOG(INFO) << "Upload: the session expired, starting again";
    m_restarted = true;
    OpenSession();
}

void ChunkedUpload::Report(qint64 bytes)
{
    // 100 only once the service confirmed the whole file.
    const int percent = m_size > 0 ? int(std::min<qint64>(99, bytes * 100 / m_size)) : 0;
    if (percent <= m_percent || m_stopped)
        return;
    m_percent = percent;
    m_progress(percent);
}

void ChunkedUpload::Finish(bool ok, const HttpAnswer& answer)
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_file.reset();
    if (ok)
        m_progress(100);
    const Finished finished = m_finished;
    deleteLater();
    finished(ok, answer);
}
}
