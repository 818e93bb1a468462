#pragma once

#include "PreviewPicture.h"
#include "SourceFormat.h"

#include <Korvel/ioPath.h>

#include <cstdint>

namespace Korvel::ClientAPI::Details
{
struct ProbeResult
{
    SourceParts parts;
    std::int64_t duration = 0; // µs
};

// Reads a local media file with libavformat (protocol whitelist "file") and, when the request asks
// for it, decodes a preview picture. Throws ProcException with codes 2, 3, 4 or 5 (see
// MediaSourceInfo::Create).
ProbeResult ProbeFile(const ioPath& path, const PreviewRequest& preview);
}
