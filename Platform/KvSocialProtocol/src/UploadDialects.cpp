/*
 * Translates the steps of a resumable upload into the HTTP of two services and their answers back
 * into a common PieceReply. OpenSession's answer goes to SessionAddress, whose URL Piece and
 * Status then use; Read interprets the answers to those two. The dialects keep no progress, so
 * offset and size come with each call. The same status can mean different things: 200 completes a
 * Google upload but merely confirms bytes for the cloud one.
 */
#include "UploadDialects.h"

#include "AddressPolicy.h"

#include <QJsonDocument>

#include <glog/logging.h>

namespace Korvel::Social
{
// Meant for what is left after a dialect has dealt with its success codes. Status 0 stands for no
// usable HTTP answer. So 503 gives Retry, 410 Expired and 403 Failed.
PieceReply::Kind FaultKind(int status)
{
    if (status == 401)
        return PieceReply::Kind::Refused;
    if (status == 404 || status == 410)
        return PieceReply::Kind::Expired;
    if (status == 0 || status == 408 || status == 429 || status >= 500)
        return PieceReply::Kind::Retry;
    return PieceReply::Kind::Failed;
}

GoogleUploadDialect::GoogleUploadDialect(QUrl start, QJsonObject metadata, QByteArray contentType)
    : m_start(std::move(start)), m_metadata(std::move(metadata)), m_contentType(std::move(contentType))
{
}

UploadCall GoogleUploadDialect::OpenSession(qint64 size) const
{
    QNetworkRequest request = MakeRequest(m_start);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=UTF-8"));
    request.setRawHeader("X-Upload-Content-Length", QByteArray::number(size));
    request.setRawHeader("X-Upload-Content-Type", m_contentType);
    return UploadCall{request, "POST", QJsonDocument(m_metadata).toJson(QJsonDocument::Compact)};
}

// Every piece carries the account's token: the session must lie on the service itself.
QUrl GoogleUploadDialect::SessionAddress(const HttpAnswer& answer) const
{
    // Location may be relative, so it is resolved against the start address before the two are
    // compared.
    const QUrl session = m_start.resolved(QUrl(QString::fromUtf8(answer.Header("Location"))));
    if (IsSameServiceAddress(session, m_start))
        return session;
    LOG(WARNING) << "Upload: the service named a session address elsewhere than itself; refused";
    return QUrl();
}

UploadCall GoogleUploadDialect::Piece(const QUrl& session, qint64 offset, qint64 length, qint64 size) const
{
    QNetworkRequest request = MakeRequest(session);
    request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    const QByteArray range = length > 0 ? QByteArray::number(offset) + '-' + QByteArray::number(offset + length - 1)
                                        : QByteArray("*");
    request.setRawHeader("Content-Range", "bytes " + range + '/' + QByteArray::number(size));
    // The body stays empty because a dialect is told just the range of the piece, not its bytes.
    return UploadCall{request, "PUT", QByteArray()};
}

UploadCall GoogleUploadDialect::Status(const QUrl& session, qint64 size) const
{
    QNetworkRequest request = MakeRequest(session);
    request.setRawHeader("Content-Range", "bytes */" + QByteArray::number(size));
    return UploadCall{request, "PUT", QByteArray()};
}

PieceReply GoogleUploadDialect::Read(const HttpAnswer& answer) const
{
    // This answer is not searched for a byte count; -1 says that none is known.
    if (answer.status == 200 || answer.status == 201)
        return {PieceReply::Kind::Complete, -1};
    if (answer.status == 308)
    {
        // "bytes=0-<last held byte>"; no Range: nothing held yet.
        const QByteArray range = answer.Header("Range");
        const int dash = range.indexOf('-');
        bool ok = false;
        // "bytes=0-99" gives last = 99, so 100 bytes are held. Without the header last is -1, and
        // adding 1 makes it 0.
        const qint64 last = dash < 0 ? -1 : range.mid(dash + 1).trimmed().toLongLong(&ok);
        // A range that does not start at 0 would leave a gap that a single count cannot express,
        // so it fails like an unreadable one.
        if (!range.isEmpty() && (!range.startsWith("bytes=0-") || !ok))
            return {PieceReply::Kind::Failed, 0};
        return {PieceReply::Kind::Accepted, last + 1};
    }
    return {FaultKind(answer.status), 0};
}

CloudUploadDialect::CloudUploadDialect(QString apiAddress, QString fileName, QString kind)
    : m_api(std::move(apiAddress)), m_fileName(std::move(fileName)), m_kind(std::move(kind))
{
}

UploadCall CloudUploadDialect::OpenSession(qint64 size) const
{
    QNetworkRequest request = MakeRequest(QUrl(m_api + QStringLiteral("/uploads")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Qt's JSON numbers are made from a double here, which is exact for whole numbers up to 2^53,
    // far beyond real file sizes.
    const QJsonObject body{{"name", m_fileName}, {"size", double(size)}, {"kind", m_kind}};
    return UploadCall{request, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

QUrl CloudUploadDialect::SessionAddress(const HttpAnswer& answer) const
{
    const QString upload = QJsonDocument::fromJson(answer.body).object().value(QLatin1String("upload")).toString();
    // The id becomes one path segment: "abc" leads to "<api>/uploads/abc". A '/' or '?' in it
    // would change the path or start a query. A body that is not JSON gives an empty id and so
    // ends here too.
    if (upload.isEmpty() || upload.contains(QLatin1Char('/')) || upload.contains(QLatin1Char('?')))
        return QUrl();
    return QUrl(m_api + QStringLiteral("/uploads/") + upload);
}

// Only the offset is sent along; length and size are unnamed because this protocol does not repeat
// them with each piece.
UploadCall CloudUploadDialect::Piece(const QUrl& session, qint64 offset, qint64, qint64) const
{
    QNetworkRequest request = MakeRequest(session);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setRawHeader("Upload-Offset", QByteArray::number(offset));
    return UploadCall{request, "PUT", QByteArray()};
}

// The session address itself is what is asked, so the size is not needed.
UploadCall CloudUploadDialect::Status(const QUrl& session, qint64) const
{
    return UploadCall{MakeRequest(session), "GET", QByteArray()};
}

PieceReply CloudUploadDialect::Read(const HttpAnswer& answer) const
{
    // 201 ends the upload whether or not the body tells a count; without a number the count is -1.
    if (answer.status == 201)
    {
        const QJsonValue received = QJsonDocument::fromJson(answer.body).object().value(QLatin1String("received"));
        return {PieceReply::Kind::Complete, received.isDouble() ? qint64(received.toDouble()) : -1};
    }
    if (answer.status == 200)
    {
        const QJsonValue received = QJsonDocument::fromJson(answer.body).object().value(QLatin1String("received"));
        // Here the count is the whole point of the answer: without it the next offset would be
        // unknown. Taking a missing number as 0 would look like nothing being held.
        if (!received.isDouble())
            return {PieceReply::Kind::Failed, 0};
        // "received" is already a count, so 500 means that 500 bytes are held, with no 1 to add as
        // in Google's ranges.
        return {PieceReply::Kind::Accepted, qint64(received.toDouble())};
    }
    return {FaultKind(answer.status), 0};
}
}
