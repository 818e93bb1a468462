// Feeds arbitrary bytes to the media-information message parser. Every message it accepts is built
// again with the protocol's own builders and parsed a second time: that must give a message of the
// same kind. Exceptions are the parser's normal way to refuse input; crashes, sanitizer reports and
// a failed second parse are findings.

#include <Korvel/ClientAPI/MediaInfoExtractorProtocol.h>

#include <boost/exception/exception.hpp>

#include <glog/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

using namespace Korvel::ClientAPI;
using Korvel::Proc::IMediaInfoExtractorMessage;

namespace
{
std::vector<std::uint8_t> Rebuild(const MediaInfoExtractorProtocol& protocol, const IMediaInfoExtractorMessage& message)
{
    std::vector<std::uint8_t> bytes;
    switch (message.GetType())
    {
    case IMediaInfoExtractorMessage::TYPE_EXTRACT_MEDIA_INFO:
    {
        const auto& request = dynamic_cast<const ExtractMediaInfoMessage&>(message);
        protocol.ExtractMediaInfoMessage(request.GetPath(), request.GetParams(), bytes);
        break;
    }
    case IMediaInfoExtractorMessage::TYPE_QUIT:
        protocol.QuitMessage(bytes);
        break;
    case IMediaInfoExtractorMessage::TYPE_MEDIA_INFO_EXTRACTED:
    {
        const auto& extracted = dynamic_cast<const MediaInfoExtractedMessage&>(message);
        protocol.MediaInfoExtractedMessage(extracted.GetInfo(), bytes, extracted.IsLastMessage());
        break;
    }
    case IMediaInfoExtractorMessage::TYPE_ERROR:
    {
        const auto& error = dynamic_cast<const ErrorMessage&>(message);
        protocol.ErrorOccuredMessage(error.GetDescription(), error.GetPath(), error.GetErrorCode(), bytes,
                                     error.IsLastMessage());
        break;
    }
    default:
        std::abort();
    }
    return bytes;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused input is logged at ERROR; keep the run quiet and fast.
    FLAGS_minloglevel = 3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto protocol = MediaInfoExtractorProtocol::Create();
    boost::intrusive_ptr<IMediaInfoExtractorMessage> message;
    try
    {
        message = protocol->Parse(std::vector<std::uint8_t>(data, data + size));
    }
    catch (const std::exception&)
    {
        return 0;
    }
    catch (const boost::exception&)
    {
        return 0;
    }
    if (!message)
        return 0;

    // An accepted message must survive its own round trip.
    const auto again = protocol->Parse(Rebuild(*protocol, *message));
    if (!again || again->GetType() != message->GetType() || again->IsLastMessage() != message->IsLastMessage())
        std::abort();
    return 0;
}
