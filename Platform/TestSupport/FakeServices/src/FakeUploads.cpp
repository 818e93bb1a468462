/*
 * Receives uploads in pieces for the Google and cloud endpoints and plays faults on them. Open
 * creates a session whose number is its index in m_uploads; later requests carry that number in
 * the path and reach the session through Find. GooglePiece and CloudPiece each read their own
 * headers, but both hand the bytes to Store, which applies the faults. If Store has no answer of
 * its own, GoogleState or CloudState reports how far the upload has come.
 */
#include "Lumetra/Testing/FakeUploads.h"

#include <QJsonDocument>

namespace Lumetra::Testing
{
namespace
{
// A dropped piece is kept only up to a multiple of this size.
const qint64 QUANTUM = 256 * 1024;

// The session number at the end of `path`; -1 when there is none.
int SessionOf(const QString& path)
{
    bool ok = false;
    const int number = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toInt(&ok);
    return ok ? number : -1;
}
}

FakeUploads::FakeUploads(FakeHttpServer& server, Check googleAuthorized, Check cloudAuthorized)
    : m_server(server), m_googleAuthorized(std::move(googleAuthorized)), m_cloudAuthorized(std::move(cloudAuthorized))
{
    m_server.Route("POST", "/upload/drive/v3/files", [this](const HttpRequest& request) {
        return Open(request, QStringLiteral("drive"), m_googleAuthorized);
    });
    m_server.Route("POST", "/upload/youtube/v3/videos", [this](const HttpRequest& request) {
        return Open(request, QStringLiteral("youtube"), m_googleAuthorized);
    });
    m_server.Route("PUT", "/upload/session/", [this](const HttpRequest& request) { return GooglePiece(request); });
    m_server.Route("POST", "/cloud/uploads", [this](const HttpRequest& request) {
        // Takes effect before the sign-in check and opens no session. It stays in force until
        // SetCloudOpenReply is given an empty value.
        if (m_cloudOpenReply)
            return *m_cloudOpenReply;
        return Open(request, QStringLiteral("cloud"), m_cloudAuthorized);
    });
    m_server.Route("PUT", "/cloud/uploads/", [this](const HttpRequest& request) { return CloudPiece(request); });
    m_server.Route("GET", "/cloud/uploads/", [this](const HttpRequest& request) { return CloudStatus(request); });
}

void FakeUploads::DropOnceAt(qint64 byte)
{
    m_dropAt = byte;
}

// An expired session stays dead, so the client must open a new one. With `times` at 2, the
// replacement session expires at the same byte as well.
void FakeUploads::ExpireAt(qint64 byte, int times)
{
    m_expireAt = byte;
    m_expiries = times;
}

void FakeUploads::FailNext(int count, int status)
{
    m_failures = count;
    m_failureStatus = status;
}

void FakeUploads::SetCloudOpenReply(std::optional<HttpResponse> reply)
{
    m_cloudOpenReply = std::move(reply);
}

void FakeUploads::SetCloudLink(const QString& link)
{
    m_cloudLink = link;
}

// The sessions stay in the list because their index is their number. The size of the content
// doubles as the count of bytes held, so an unfinished session starts again at 0.
void FakeUploads::Clear()
{
    for (ReceivedUpload& upload : m_uploads)
    {
        upload.content = QByteArray();
        upload.pieces.clear();
    }
}

const QList<ReceivedUpload>& FakeUploads::Uploads() const
{
    return m_uploads;
}

// Points into the list of sessions, so the result must not be kept across the opening of another
// upload.
const ReceivedUpload* FakeUploads::LastComplete(const QString& service) const
{
    for (auto upload = m_uploads.crbegin(); upload != m_uploads.crend(); ++upload)
        if (upload->service == service && upload->complete)
            return &*upload;
    return nullptr;
}

HttpResponse FakeUploads::Open(const HttpRequest& request, const QString& service, Check authorized)
{
    if (!authorized(request))
        return HttpResponse::Json(401, {{"error", "invalid_token"}});
    ReceivedUpload upload;
    upload.service = service;
    upload.metadata = request.Json();
    // Uses the same number as the session: the third one opened, if for drive, is session 2 with
    // the file id "drive-file-2". Rejected requests are not appended and use up no number.
    upload.fileId = QStringLiteral("%1-file-%2").arg(service).arg(m_uploads.size());
    const int session = m_uploads.size();
    if (service == QLatin1String("cloud"))
    {
        // A missing or non-numeric size becomes -1 and is rejected; 0 is a valid size.
        upload.size = qint64(upload.metadata.value(QStringLiteral("size")).toDouble(-1));
        if (upload.size < 0)
            return HttpResponse::Json(400, {{"error", "No size"}});
        m_uploads << upload;
        return HttpResponse::Json(201, {{"upload", QString::number(session)}});
    }
    bool ok = false;
    // Google's size comes from a header, not from the metadata; without the header `ok` is false
    // and the request is rejected.
    upload.size = request.Header("X-Upload-Content-Length").toLongLong(&ok);
    if (request.query.queryItemValue(QStringLiteral("uploadType")) != QLatin1String("resumable") || !ok)
        return HttpResponse::Json(400, {{"error", "not a resumable upload"}});
    m_uploads << upload;
    HttpResponse response = HttpResponse::Json(200, {});
    response.headers << qMakePair(QByteArray("Location"),
                                  m_server.Address(QStringLiteral("/upload/session/%1").arg(session)).toLatin1());
    return response;
}

ReceivedUpload* FakeUploads::Find(const QString& path)
{
    const int session = SessionOf(path);
    // An expired session looks to the client just like one that never existed.
    if (session < 0 || session >= m_uploads.size() || m_uploads[session].expired)
        return nullptr;
    return &m_uploads[session];
}

std::optional<HttpResponse> FakeUploads::Store(ReceivedUpload& upload, qint64 offset, const QByteArray& body)
{
    // Recorded before any fault or check, so refused and misplaced pieces are listed too. The last
    // value is what was held before this piece.
    upload.pieces << ReceivedUpload::Piece{offset, body.size(), upload.content.size()};
    if (m_failures > 0)
    {
        --m_failures;
        return HttpResponse::Json(m_failureStatus, {{"error", "backend error"}});
    }
    // An empty piece holds no byte, so it triggers neither an expiry nor a drop.
    const auto holds = [offset, &body](qint64 byte) { return byte >= offset && byte < offset + body.size(); };
    if (m_expiries > 0 && holds(m_expireAt))
    {
        --m_expiries;
        upload.expired = true;
        return HttpResponse::Json(404, {{"error", "session expired"}});
    }
    // A piece that does not start where the held bytes end is ignored. The caller then answers
    // with the current state, which tells the client where to go on. The drop below is not used up
    // by it.
    if (offset != upload.content.size() || upload.complete)
        return std::nullopt;
    if (m_dropAt >= 0 && holds(m_dropAt))
    {
        // For a drop at byte 300000 the boundary is 262144: a piece from 0 keeps 262144 bytes, one
        // from 262144 keeps none. A piece that starts past the boundary would give a negative
        // count, hence the max.
        const qint64 kept = std::max<qint64>(0, m_dropAt / QUANTUM * QUANTUM - offset);
        m_dropAt = -1;
        upload.content += body.left(int(kept));
        return HttpResponse::Dropped();
    }
    // Bytes beyond the announced size are cut off.
    upload.content += body.left(int(upload.size - upload.content.size()));
    upload.complete = upload.content.size() == upload.size;
    return std::nullopt;
}

HttpResponse FakeUploads::GoogleState(const ReceivedUpload& upload) const
{
    if (upload.complete)
        return HttpResponse::Json(200, {{"id", upload.fileId}, {"name", upload.metadata.value(QStringLiteral("name"))}});
    HttpResponse response = HttpResponse::Text(308, QByteArray());
    // The range names the last byte held, so 262144 bytes give "bytes=0-262143". With nothing held
    // there is no byte to name and the header is left out.
    if (!upload.content.isEmpty())
        response.headers << qMakePair(QByteArray("Range"), "bytes=0-" + QByteArray::number(upload.content.size() - 1));
    return response;
}

HttpResponse FakeUploads::CloudState(const ReceivedUpload& upload) const
{
    if (upload.complete)
        return HttpResponse::Json(201, {{"link", m_cloudLink.isEmpty() ? "https://cloud.example/f/" + upload.fileId : m_cloudLink},
                                        {"received", double(upload.content.size())}});
    // JSON numbers in Qt are doubles, hence the cast.
    return HttpResponse::Json(200, {{"received", double(upload.content.size())}});
}

HttpResponse FakeUploads::GooglePiece(const HttpRequest& request)
{
    if (!m_googleAuthorized(request))
        return HttpResponse::Json(401, {{"error", "invalid_token"}});
    ReceivedUpload* upload = Find(request.path);
    if (!upload)
        return HttpResponse::Json(404, {{"error", "no such session"}});
    // "bytes a-b/size" or "bytes */size"
    const QByteArray range = request.Header("Content-Range");
    // The total after the slash must equal the size announced when the session was opened.
    if (!range.startsWith("bytes ") || range.mid(range.indexOf('/') + 1).toLongLong() != upload->size)
        return HttpResponse::Json(400, {{"error", "bad Content-Range"}});
    // From "bytes 0-262143/500000" this takes "0-262143"; a status question leaves "*".
    const QByteArray span = range.mid(6, range.indexOf('/') - 6);
    if (span != "*")
    {
        const qint64 first = span.left(span.indexOf('-')).toLongLong();
        const qint64 last = span.mid(span.indexOf('-') + 1).toLongLong();
        // Both ends are included, so 0-262143 needs a body of 262144 bytes.
        if (last - first + 1 != request.body.size())
            return HttpResponse::Json(400, {{"error", "Content-Range does not match the body"}});
        if (auto answer = Store(*upload, first, request.body))
            return *answer;
    }
    else if (m_failures > 0)
    {
        // A status question does not pass through Store, so it takes its share of the failures
        // here and is not recorded as a piece.
        --m_failures;
        return HttpResponse::Json(m_failureStatus, {{"error", "backend error"}});
    }
    return GoogleState(*upload);
}

HttpResponse FakeUploads::CloudPiece(const HttpRequest& request)
{
    if (!m_cloudAuthorized(request))
        return HttpResponse::Json(401, {{"error", "Not signed in"}});
    ReceivedUpload* upload = Find(request.path);
    if (!upload)
        return HttpResponse::Json(404, {{"error", "No such upload"}});
    bool ok = false;
    const qint64 offset = request.Header("Upload-Offset").toLongLong(&ok);
    // A missing offset must not pass as 0, which would be a valid start.
    if (!ok)
        return HttpResponse::Json(400, {{"error", "No offset"}});
    if (auto answer = Store(*upload, offset, request.body))
        return *answer;
    return CloudState(*upload);
}

// Changes nothing in the session; after a broken connection a client learns here at which offset
// to continue.
HttpResponse FakeUploads::CloudStatus(const HttpRequest& request)
{
    if (!m_cloudAuthorized(request))
        return HttpResponse::Json(401, {{"error", "Not signed in"}});
    const ReceivedUpload* upload = Find(request.path);
    if (!upload)
        return HttpResponse::Json(404, {{"error", "No such upload"}});
    return CloudState(*upload);
}
}
