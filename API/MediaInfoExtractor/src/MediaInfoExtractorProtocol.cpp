/*
 * Converts media-information messages to bytes and back. Each builder makes a property tree named
 * after the message kind, adds the fields and appends the serialized text to the caller's buffer.
 * Parse reverses this: it deserializes the tree, looks up its root name in a registry and lets the
 * function found there build the message object. Builders and parsers share the same name
 * constants, which keeps both directions in step.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorProtocol.h>

#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ParserException.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace Korvel::ClientAPI
{
// These texts are the wire format itself: changing one makes messages unreadable for a peer that
// still uses the former text.
const std::string ExtractMediaInfoString = "extractMediaInfo";
const std::string QuitString = "quit";
const std::string MediaInfoExtractedString = "mediaInfoExtracted";
const std::string ErrorOccurredString = "mediaInfoError";
const std::string SourcePathString = "source";
const std::string ParamsPathString = "params";
const std::string InfoString = "info";
const std::string ErrorCode = "errorCode";
const std::string LastMessage = "lastMessage";

namespace
{
using ParseFunction = std::function<boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage>(const Core::Property&)>;

// Built once, on first use (thread-safe static initialisation); read-only afterwards.
const std::map<std::string, ParseFunction>& ParserRegistry()
{
    // Keyed by root name. A new message kind needs an entry here, otherwise Parse throws for it
    // even though its builder works.
    static const std::map<std::string, ParseFunction> registry{
        {ExtractMediaInfoString, ParseExtractMediaInfoMessage},
        {QuitString, ParseQuitMessage},
        {MediaInfoExtractedString, ParseMediaInfoExtractedMessage},
        {ErrorOccurredString, ParseErrorOccurredMessage},
    };
    return registry;
}

void AppendMessage(const Core::Property& root, std::vector<std::uint8_t>& out)
{
    SerializeProperty(root, out);
}

// Keeps a received number within the enum's range. For example, 100 becomes 44, -1 becomes 0, and
// 4294967301 (2^32 + 5) becomes 5 because only the low 32 bits count.
Proc::TranscodingErrors ClampErrorCode(std::int64_t wide)
{
    // Going through unsigned types drops the high bits by modulo arithmetic; the last cast reads
    // bit 31 as the sign, so 2147483648 turns negative and ends as no error.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
    if (low < 0)
        return Proc::TRANSCODING_ERROR_NONE;
    if (low > Proc::TRANSCODING_ERROR_MAX)
        return Proc::TRANSCODING_ERROR_MAX;
    return static_cast<Proc::TranscodingErrors>(low);
}
}

void SerializeProperty(const Core::Property& root, std::vector<unsigned char>& out)
{
    // Serializing into a separate string first means that an exception from the serializer leaves
    // `out` as it was.
    std::string text;
    // The final true includes the root name, without which Parse could not tell the message kind;
    // Deserialize is called with the same flag.
    Core::PropertySerializer::Serialize(root, Core::DataOutputString::Create(&text), true);
    out.insert(out.end(), text.begin(), text.end());
}

boost::intrusive_ptr<MediaInfoExtractorProtocol> MediaInfoExtractorProtocol::Create()
{
    return new MediaInfoExtractorProtocol;
}

void MediaInfoExtractorProtocol::ExtractMediaInfoMessage(const ioPath& path, const Core::Property& params,
                                                         std::vector<std::uint8_t>& out) const
{
    Core::Property root(ExtractMediaInfoString);
    root.CreateChildT(SourcePathString, path.utf8string());
    // The caller's tree is const and may have any name, so a copy is renamed to the field key. The
    // receiver therefore sees the parameters under the name "params", not under their former root
    // name.
    Core::Property copy = params;
    copy.SetName(ParamsPathString);
    root.Add(std::move(copy));
    AppendMessage(root, out);
}

void MediaInfoExtractorProtocol::QuitMessage(std::vector<std::uint8_t>& out) const
{
    AppendMessage(Core::Property(QuitString), out);
}

void MediaInfoExtractorProtocol::MediaInfoExtractedMessage(const boost::intrusive_ptr<const MediaSourceInfo>& info,
                                                           std::vector<std::uint8_t>& out, bool isLast) const
{
    // Checked before anything is built, so a null pointer leaves `out` unchanged.
    if (!info)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("No media information to send")),
                               BOOST_CURRENT_LOCATION);
    Core::Property root(MediaInfoExtractedString);
    Core::Property serialized{std::string()};
    info->Serialize(serialized);
    // Named after Serialize has filled the tree, so the field key holds whatever name the tree had
    // until then.
    serialized.SetName(InfoString);
    root.Add(std::move(serialized));
    root.CreateChildT(LastMessage, isLast);
    AppendMessage(root, out);
}

void MediaInfoExtractorProtocol::ErrorOccuredMessage(const std::string& description, const ioPath& path,
                                                     const Proc::TranscodingErrors& errorCode,
                                                     std::vector<std::uint8_t>& out, bool isLast) const
{
    Core::Property root(ErrorOccurredString);
    root.CreateChildT(InfoString, description);
    root.CreateChildT(LastMessage, isLast);
    root.CreateChildT(SourcePathString, path.utf8string());
    // Widened to 64 bits because the parser reads this field with GetInt64.
    root.CreateChildT(ErrorCode, static_cast<std::int64_t>(errorCode));
    AppendMessage(root, out);
}

boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> MediaInfoExtractorProtocol::Parse(
    const std::vector<std::uint8_t>& bytes) const
{
    const std::string text(bytes.begin(), bytes.end());
    Core::Property root{std::string()};
    // Just these two exception types mean "not a property document" and give null; others leave
    // Parse.
    try
    {
        Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(text), true);
    }
    catch (const Core::JsonException& e)
    {
        LOG(ERROR) << "Error parsing the message!  " << boost::diagnostic_information(e);
        return nullptr;
    }
    catch (const Proc::ParserException& e)
    {
        LOG(ERROR) << "Error parsing the message!  " << boost::diagnostic_information(e);
        return nullptr;
    }

    const auto& registry = ParserRegistry();
    const auto parser = registry.find(root.GetName());
    // The document was readable but its kind is unknown, which is reported by an exception to keep
    // it apart from the null for unreadable bytes.
    if (parser == registry.end())
        boost::throw_exception(
            Korvel::AddStack(Korvel::Exception("ConverterProtocol message parser not found for identifier"
                                               + root.GetName())),
            BOOST_CURRENT_LOCATION);
    return parser->second(Core::Property(root));
}

// The parsers are free functions, where this name means the message class; inside
// MediaInfoExtractorProtocol the same name is the builder method.
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseExtractMediaInfoMessage(const Core::Property& root)
{
    return new ExtractMediaInfoMessage(ioPath(root[SourcePathString].GetString()), root[ParamsPathString]);
}

// The root is ignored, so additional fields in a quit message do no harm to parsing.
boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseQuitMessage(const Core::Property&)
{
    return new Proc::QuitMessage;
}

boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseMediaInfoExtractedMessage(const Core::Property& root)
{
    // Rebuilds the object from the tree that Serialize wrote on the sending side; no media file
    // path is passed here.
    const boost::intrusive_ptr<const MediaSourceInfo> info = MediaSourceInfo::Create(root[InfoString]);
    return MediaInfoExtractedMessage::Create(info, root[LastMessage].GetBool());
}

boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> ParseErrorOccurredMessage(const Core::Property& root)
{
    const std::int64_t code = root[ErrorCode].GetInt64();
    // A reference into `root`, valid because ErrorMessage is constructed before the tree goes
    // away.
    const std::string& description = root[InfoString].GetString();
    const ioPath path(root[SourcePathString].GetString());
    const bool isLast = root[LastMessage].GetBool();
    return new ErrorMessage(description, ClampErrorCode(code), path, isLast);
}
}
