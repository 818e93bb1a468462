#pragma once

#include "ChunkedUpload.h"
#include "RequestBook.h"

#include <functional>
#include <memory>

namespace Korvel::Social
{
// How every upload of this program is sent.
ChunkedUpload::Options DefaultUploadOptions();
// For tests and measurements: the piece size of the uploads started from now on (0: the default).
void SetUploadPieceBytes(qint64 bytes);

// Opens a request in `requests` that uploads `path`, starting once the caller returned.
// `progress` gets rising percentages while the request is open; `finished` gets the outcome once
// and must answer the id through `requests`; `cancelled` answers a cancellation. The upload lives
// under `owner` and stops when the request is cancelled or `requests` is destroyed.
RequestBook::Id StartUpload(RequestBook& requests, QObject& owner, std::unique_ptr<IUploadDialect> dialect,
                            Authorizer authorize, const QString& path, std::function<void(RequestBook::Id)> cancelled,
                            std::function<void(RequestBook::Id, int)> progress,
                            std::function<void(RequestBook::Id, bool ok, const HttpAnswer&)> finished);
}
