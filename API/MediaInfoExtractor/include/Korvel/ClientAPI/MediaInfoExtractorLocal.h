#pragma once

#include <Korvel/ClientAPI/DVD.h>
#include <Korvel/ClientAPI/IMediaInfoExtractor.h>

#include <functional>

namespace Korvel::ClientAPI
{
// The extractor that works in the calling process. Files go to MediaSourceInfo; for DVDs it
// chooses the titles, computes the preview limit, turns each title into a result and reports
// failures with fixed texts ("Can not open DVD disk", "No titles found", a title's own error or
// "<empty>"). Each failed title carries the transcoding code of its own error (0 when it has none).
class MediaInfoExtractorLocal : public virtual IMediaInfoExtractor
{
public:
    using DVDOpener = std::function<boost::intrusive_ptr<IDVD>(const ioPath&)>;

    // An extractor opening DVDs with OpenDVD.
    static boost::intrusive_ptr<IMediaInfoExtractor> Create();
    // The same with another DVD opener.
    static boost::intrusive_ptr<IMediaInfoExtractor> Create(DVDOpener openDVD);
};
}
