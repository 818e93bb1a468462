/*
 * Ties a ChunkedUpload to an id in a RequestBook: the book's stop function ends the upload, and
 * the upload's callbacks carry the id back to the caller. The piece size set for the process is
 * read when an upload is created, so changing it leaves running ones alone.
 */
#include "UploadRequest.h"

#include <QPointer>
#include <QTimer>

#include <atomic>

namespace Korvel::Social
{
namespace
{
std::atomic<qint64> g_pieceBytes{0};
}

ChunkedUpload::Options DefaultUploadOptions()
{
    ChunkedUpload::Options options;
    // Zero or less keeps the default of ChunkedUpload.
    if (g_pieceBytes > 0)
        options.pieceBytes = g_pieceBytes;
    return options;
}

void SetUploadPieceBytes(qint64 bytes)
{
    g_pieceBytes = bytes;
}

RequestBook::Id StartUpload(RequestBook& requests, QObject& owner, std::unique_ptr<IUploadDialect> dialect,
                            Authorizer authorize, const QString& path, std::function<void(RequestBook::Id)> cancelled,
                            std::function<void(RequestBook::Id, int)> progress,
                            std::function<void(RequestBook::Id, bool ok, const HttpAnswer&)> finished)
{
    const RequestBook::Id id = requests.Open(std::move(cancelled));
    auto* upload = new ChunkedUpload(
        std::move(dialect), std::move(authorize), path, DefaultUploadOptions(),
        [&requests, id, progress = std::move(progress)](int percent) {
            if (requests.IsOpen(id))
                progress(id, percent);
        },
        [id, finished = std::move(finished)](bool ok, const HttpAnswer& answer) { finished(id, ok, answer); }, &owner);
    // The upload belongs to `owner` and may be deleted before the book lets go of this function,
    // hence the guarded pointer.
    requests.SetStop(id, [guard = QPointer<ChunkedUpload>(upload)] {
        if (!guard)
            return;
        guard->Stop();
        guard->deleteLater();
    });
    // With `upload` as context the start is dropped if it is deleted first.
    QTimer::singleShot(0, upload, [upload] { upload->Start(); });
    return id;
}
}
