/*
 * Implements the in-process extractor as a thin adapter: single files go to
 * MediaSourceInfo::Create and DVDs to Details::ExtractDVD. The class is hidden in this source, so
 * callers get it through the Create functions or CreateMediaInfoExtractor, which end in the same
 * constructor. Its only own state is the DVD opener, handed on with every DVD request.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorLocal.h>

#include "DVDExtraction.h"

namespace Korvel::ClientAPI
{
namespace
{
class LocalExtractor final : public MediaInfoExtractorLocal
{
    KORVEL_REFCOUNT_IMPL

public:
    explicit LocalExtractor(DVDOpener openDVD) : m_openDVD(std::move(openDVD)) {}

    // There is nothing to prepare or tear down, so extraction doesn't depend on this call or on
    // Deinitialize, Sleep and Wake.
    void Initialize(const Core::Property&) override {}

    boost::intrusive_ptr<MediaSourceInfo> ExtractMediaInfo(const ioPath& path, const Core::Property& params) override
    {
        return MediaSourceInfo::Create(path, params);
    }

    void ExtractMediaInfoFromDVD(const ioPath& path, std::function<void(IMediaInfoExtractorResult)> callback,
                                 const Core::Property& params) override
    {
        Details::ExtractDVD(m_openDVD, path, callback, params);
    }

    void Deinitialize() override {}
    void Sleep() override {}
    void Wake() override {}

private:
    DVDOpener m_openDVD;
};
}

boost::intrusive_ptr<IMediaInfoExtractor> MediaInfoExtractorLocal::Create()
{
    return Create(OpenDVD);
}

boost::intrusive_ptr<IMediaInfoExtractor> MediaInfoExtractorLocal::Create(DVDOpener openDVD)
{
    return new LocalExtractor(std::move(openDVD));
}

// The type is left unnamed because it has no influence on the result.
boost::intrusive_ptr<IMediaInfoExtractor> CreateMediaInfoExtractor(ExtractorType)
{
    return MediaInfoExtractorLocal::Create();
}
}
