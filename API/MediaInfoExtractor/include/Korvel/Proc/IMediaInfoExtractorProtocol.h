#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IMediaInfoExtractorMessage.h>
#include <Korvel/Proc/TranscodingErrors.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::ClientAPI
{
class MediaSourceInfo;
}

namespace Korvel::Proc
{
// Builds the byte form of the media-information messages and parses bytes back into messages.
// Builders append to `out`, keeping what it held.
class IMediaInfoExtractorProtocol : public virtual IRefCountable
{
public:
    ~IMediaInfoExtractorProtocol() override = default;

    virtual void ExtractMediaInfoMessage(const ioPath& path, const Core::Property& params,
                                         std::vector<std::uint8_t>& out) const = 0;
    virtual void QuitMessage(std::vector<std::uint8_t>& out) const = 0;
    // `info` must not be null (std::invalid_argument).
    virtual void MediaInfoExtractedMessage(const boost::intrusive_ptr<const ClientAPI::MediaSourceInfo>& info,
                                           std::vector<std::uint8_t>& out, bool isLast) const = 0;
    virtual void ErrorOccuredMessage(const std::string& description, const ioPath& path,
                                     const TranscodingErrors& errorCode, std::vector<std::uint8_t>& out,
                                     bool isLast) const = 0;
    // The message, or null when the bytes are not a property document (logged). A document whose
    // root names no message kind throws Korvel::Exception; a known kind with missing or mistyped
    // fields throws the property tree's exception.
    virtual boost::intrusive_ptr<IMediaInfoExtractorMessage> Parse(const std::vector<std::uint8_t>& bytes) const = 0;
};
}
