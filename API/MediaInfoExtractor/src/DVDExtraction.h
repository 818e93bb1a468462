#pragma once

#include <Korvel/ClientAPI/MediaInfoExtractorLocal.h>

namespace Korvel::ClientAPI::Details
{
// The DVD path of the local extractor (see MediaInfoExtractorLocal).
void ExtractDVD(const MediaInfoExtractorLocal::DVDOpener& openDVD, const ioPath& path,
                const std::function<void(IMediaInfoExtractor::IMediaInfoExtractorResult)>& callback,
                const Core::Property& params);
}
