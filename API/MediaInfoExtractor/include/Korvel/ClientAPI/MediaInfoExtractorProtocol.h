#pragma once

#include <Korvel/ClientAPI/MediaInfoMessages.h>
#include <Korvel/Proc/IMediaInfoExtractorProtocol.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::ClientAPI
{
// Message identifiers (root names) and field keys.
extern const std::string ExtractMediaInfoString;   // "extractMediaInfo"
extern const std::string QuitString;               // "quit"
extern const std::string MediaInfoExtractedString; // "mediaInfoExtracted"
extern const std::string ErrorOccurredString;      // "mediaInfoError"
extern const std::string SourcePathString;         // "source"
extern const std::string ParamsPathString;         // "params"
extern const std::string InfoString;               // "info"
extern const std::string ErrorCode;                // "errorCode"
extern const std::string LastMessage;              // "lastMessage"

// Wire format: a message is one property tree whose root name is the identifier and whose
// children are the fields; its bytes are the property serializer's JSON with the root name.
//   extractMediaInfo   source (text), params (tree)
//   quit               -
//   mediaInfoExtracted info (MediaSourceInfo::Serialize), lastMessage (bool)
//   mediaInfoError     info (error text), lastMessage (bool), source (text), errorCode (int64)
class MediaInfoExtractorProtocol : public Proc::IMediaInfoExtractorProtocol
{
    KORVEL_REFCOUNT_IMPL

public:
    static boost::intrusive_ptr<MediaInfoExtractorProtocol> Create();

    void ExtractMediaInfoMessage(const ioPath& path, const Core::Property& params,
                                 std::vector<std::uint8_t>& out) const override;
    void QuitMessage(std::vector<std::uint8_t>& out) const override;
    void MediaInfoExtractedMessage(const boost::intrusive_ptr<const MediaSourceInfo>& info,
                                   std::vector<std::uint8_t>& out, bool isLast) const override;
    void ErrorOccuredMessage(const std::string& description, const ioPath& path,
                             const Proc::TranscodingErrors& errorCode, std::vector<std::uint8_t>& out,
                             bool isLast) const override;
    boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> Parse(const std::vector<std::uint8_t>& bytes) const override;
};

// Appends the serialized bytes of `root` to `out`.
void SerializeProperty(const Core::Property& root, std::vector<unsigned char>& out);

// Message objects from the root property of a message of each kind. Fields are required; a
// missing or mistyped one throws the property tree's exception.
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseExtractMediaInfoMessage(const Core::Property& root);
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseQuitMessage(const Core::Property& root);
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseMediaInfoExtractedMessage(const Core::Property& root);
// The error code is the low 32 bits of "errorCode" as a signed number, clamped to 0..44.
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseErrorOccurredMessage(const Core::Property& root);
}
