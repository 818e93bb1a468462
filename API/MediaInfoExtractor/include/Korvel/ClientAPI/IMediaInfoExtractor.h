#pragma once

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/TranscodingErrors.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Korvel::ClientAPI
{
// Kinds of extractor; every value gives the in-process extractor.
enum ExtractorType : std::int32_t
{
    EXTRACTOR_LOCAL = 0,
};

// Tells what a media file or a DVD holds.
class IMediaInfoExtractor : public virtual IRefCountable
{
public:
    // One outcome of a DVD request.
    struct IMediaInfoExtractorResult
    {
        boost::intrusive_ptr<const MediaSourceInfo> info; // null for a failure
        ioPath path;                                      // the DVD, or the title described
        std::string errorDescription;                     // empty for a success
        Proc::TranscodingErrors errorCode = Proc::TRANSCODING_ERROR_NONE;
        bool isLast = false; // the last result of the request
    };

    ~IMediaInfoExtractor() override = default;

    virtual void Initialize(const Core::Property& params) = 0;
    // MediaSourceInfo::Create(path, params); its exceptions pass through.
    virtual boost::intrusive_ptr<MediaSourceInfo> ExtractMediaInfo(const ioPath& path,
                                                                   const Core::Property& params) = 0;
    // Calls `callback` synchronously once per result (failures included) and returns when the DVD
    // is done. Parameters: MediaSourceInfo::DVD_TITLES, PREVIEW_TIMEPERCENT, PREVIEW_TIMELIMIT.
    virtual void ExtractMediaInfoFromDVD(const ioPath& path,
                                         std::function<void(IMediaInfoExtractorResult)> callback,
                                         const Core::Property& params) = 0;
    virtual void Deinitialize() = 0;
    // Called by the queue when it runs out of requests, and before each request.
    virtual void Sleep() = 0;
    virtual void Wake() = 0;
};

// A new extractor (MediaInfoExtractorLocal) whatever `type` is; the caller holds the only reference.
boost::intrusive_ptr<IMediaInfoExtractor> CreateMediaInfoExtractor(ExtractorType type);
}
