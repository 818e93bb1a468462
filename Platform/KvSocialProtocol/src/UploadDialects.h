#pragma once

#include "ChunkedUpload.h"

#include <QJsonObject>

namespace Korvel::Social
{
// Reads the status classes both dialects share: the authorization refused (401), the session gone
// (404, 410), a passing fault (no answer, 408, 429, 5xx), otherwise failed for good.
PieceReply::Kind FaultKind(int status);

// Google's resumable sessions: POST the metadata to "<upload address>?uploadType=resumable"
// (the session's address comes back in Location); PUT pieces with "Content-Range: bytes a-b/size";
// 308 with "Range: bytes=0-n" tells that n + 1 bytes are held; a PUT with "bytes */size" asks.
class GoogleUploadDialect : public IUploadDialect
{
public:
    GoogleUploadDialect(QUrl start, QJsonObject metadata, QByteArray contentType);

    UploadCall OpenSession(qint64 size) const override;
    QUrl SessionAddress(const HttpAnswer& answer) const override;
    UploadCall Piece(const QUrl& session, qint64 offset, qint64 length, qint64 size) const override;
    UploadCall Status(const QUrl& session, qint64 size) const override;
    PieceReply Read(const HttpAnswer& answer) const override;

private:
    const QUrl m_start;
    const QJsonObject m_metadata;
    const QByteArray m_contentType;
};

// The Korvel Cloud upload protocol (see CloudUploadProtocol.md beside this file).
class CloudUploadDialect : public IUploadDialect
{
public:
    CloudUploadDialect(QString apiAddress, QString fileName, QString kind);

    UploadCall OpenSession(qint64 size) const override;
    QUrl SessionAddress(const HttpAnswer& answer) const override;
    UploadCall Piece(const QUrl& session, qint64 offset, qint64 length, qint64 size) const override;
    UploadCall Status(const QUrl& session, qint64 size) const override;
    PieceReply Read(const HttpAnswer& answer) const override;

private:
    const QString m_api;
    const QString m_fileName;
    const QString m_kind;
};
}
