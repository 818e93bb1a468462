#pragma once

#include "Lumetra/Testing/FakeHttpServer.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace Lumetra::Testing
{
// A file as an upload service received it.
struct ReceivedUpload
{
    // One piece as it came: its first byte, its length and how many bytes the service held then.
    struct Piece
    {
        qint64 offset = 0;
        qint64 length = 0;
        qint64 held = 0;
    };

    QString service; // "drive", "youtube" or "cloud"
    QString fileId;
    QJsonObject metadata;
    qint64 size = 0;
    QByteArray content;
    bool complete = false;
    bool expired = false;
    QList<Piece> pieces;
};

// The upload endpoints of the fake services on one FakeHttpServer:
//   Google resumable sessions: POST "/upload/drive/v3/files" and "/upload/youtube/v3/videos"
//     (?uploadType=resumable, the metadata as JSON) answer with Location "/upload/session/<n>";
//     PUT there with "Content-Range: bytes a-b/size" (a piece) or "bytes */size" (a status
//     question): 308 with "Range: bytes=0-<last held>", 200 with the stored file's JSON at the end.
//   Korvel Cloud: POST "/cloud/uploads" {"name","size","kind"} → 201 {"upload":"<n>"};
//     PUT "/cloud/uploads/<n>" with "Upload-Offset" → 200 {"received"} or, at the end,
//     201 {"link"}; GET "/cloud/uploads/<n>" → {"received"}.
// Faults are played on the pieces; every piece is recorded.
class FakeUploads
{
public:
    using Check = std::function<bool(const HttpRequest&)>;

    FakeUploads(FakeHttpServer& server, Check googleAuthorized, Check cloudAuthorized);

    // The piece that holds `byte` is kept only up to the 256 KiB boundary below it and its
    // connection is dropped without an answer. Once.
    void DropOnceAt(qint64 byte);
    // The next `times` pieces that hold `byte` find their session expired (404).
    void ExpireAt(qint64 byte, int times = 1);
    // The next `count` pieces or status questions are answered with `status` and not stored.
    void FailNext(int count, int status);
    // The cloud's open request is answered with this instead.
    void SetCloudOpenReply(std::optional<HttpResponse> reply);
    // The link the cloud gives a completed upload; empty: "https://cloud.example/f/<file id>".
    void SetCloudLink(const QString& link);

    // Frees the bytes and pieces of every session received so far.
    void Clear();
    // Every upload session, in the order they were opened.
    const QList<ReceivedUpload>& Uploads() const;
    // The last completed upload of `service`; null when none.
    const ReceivedUpload* LastComplete(const QString& service) const;

private:
    HttpResponse Open(const HttpRequest& request, const QString& service, Check authorized);
    HttpResponse GooglePiece(const HttpRequest& request);
    HttpResponse CloudPiece(const HttpRequest& request);
    HttpResponse CloudStatus(const HttpRequest& request);
    ReceivedUpload* Find(const QString& path);
    // What to answer, or nothing when the piece was stored and the answer is the upload's state.
    std::optional<HttpResponse> Store(ReceivedUpload& upload, qint64 offset, const QByteArray& body);
    HttpResponse GoogleState(const ReceivedUpload& upload) const;
    HttpResponse CloudState(const ReceivedUpload& upload) const;

    FakeHttpServer& m_server;
    Check m_googleAuthorized;
    Check m_cloudAuthorized;
    QList<ReceivedUpload> m_uploads;
    qint64 m_dropAt = -1;
    qint64 m_expireAt = -1;
    int m_expiries = 0;
    int m_failures = 0;
    int m_failureStatus = 503;
    std::optional<HttpResponse> m_cloudOpenReply;
    QString m_cloudLink;
};
}
