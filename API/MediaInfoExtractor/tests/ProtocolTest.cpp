/*
 * Checks the message protocol by writing messages with its builder methods, reading them back with
 * Parse and comparing the fields. Bytes turns JSON text into input, ErrorWithCode assembles an
 * error message by hand, and As gives access to the fields of a parsed message. The numbers from
 * GetType are 0 for an extraction request, 1 for quit, 2 for extracted information and 3 for an
 * error. Unreadable input gives a null message, while readable input of an unknown kind or with
 * missing fields throws.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorProtocol.h>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <gtest/gtest.h>

using namespace Korvel::ClientAPI;
using Korvel::ioPath;
using Korvel::Core::Property;
using Korvel::Proc::IMediaInfoExtractorMessage;

namespace
{
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The message must not be null. A message of another type makes the reference cast throw
// std::bad_cast, which fails the test. The result refers into the message, so the caller's pointer
// has to stay alive while it is used.
template <class T>
const T& As(const boost::intrusive_ptr<IMediaInfoExtractorMessage>& message)
{
    return dynamic_cast<const T&>(*message);
}

// Writes the property tree directly because the protocol's own builder takes a TranscodingErrors
// value, while these tests need codes of the full 64-bit range.
std::vector<std::uint8_t> ErrorWithCode(std::int64_t code)
{
    // The name of the root is the identifier by which Parse picks the kind of message.
    Property root(ErrorOccurredString);
    root.CreateChildT(InfoString, std::string("failed"));
    root.CreateChildT(LastMessage, false);
    root.CreateChildT(SourcePathString, std::string("/tmp/x.mkv"));
    root.CreateChildT(ErrorCode, code);
    std::vector<std::uint8_t> bytes;
    SerializeProperty(root, bytes);
    return bytes;
}
}

TEST(MediaInfoProtocolTest, RequestsRoundTrip)
{
    const auto protocol = MediaInfoExtractorProtocol::Create();
    std::vector<std::uint8_t> bytes;
    protocol->QuitMessage(bytes);
    const auto quit = protocol->Parse(bytes);
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->GetType(), 1);
    EXPECT_TRUE(quit->IsLastMessage());

    Property params;
    params.SetChildT("preview_needed", true);
    params.SetChildT("preview_width", std::int64_t(80));
    params.SetChild("dvd_titles").Add(Property("", std::int64_t(3)));
    // Builders append to the buffer, so without this the request would follow the quit message in
    // the same bytes.
    bytes.clear();
    // The space and the non-ASCII letter check that the path survives the trip through the text
    // format.
    protocol->ExtractMediaInfoMessage(ioPath("/tmp/ä clip.mkv"), params, bytes);
    const auto request = protocol->Parse(bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetType(), 0);
    EXPECT_TRUE(request->IsLastMessage());
    EXPECT_EQ(As<ExtractMediaInfoMessage>(request).GetPath(), ioPath("/tmp/ä clip.mkv"));
    Property expected = params;
    // The parsed parameters carry the name they have inside the message, so the expected copy
    // takes that name before the two are compared.
    expected.SetName(ParamsPathString);
    EXPECT_EQ(As<ExtractMediaInfoMessage>(request).GetParams(), expected);
}

TEST(MediaInfoProtocolTest, ErrorCodesAreCutTo32BitsAndClamped)
{
    const auto protocol = MediaInfoExtractorProtocol::Create();
    // The code is first cut to its low 32 bits, read as signed, and then clamped to 0..44. So (7
    // << 32) + 2 becomes 2, and 0xFFFFFFFF becomes -1 and then 0. Clamping first would turn both
    // into 44.
    const std::pair<std::int64_t, int> cases[] = {
        {-5, 0}, {100, 44}, {44, 44}, {0, 0}, {22, 22}, {(std::int64_t(7) << 32) + 2, 2}, {std::int64_t(0xFFFFFFFF), 0}};
    for (const auto& [wide, expected] : cases)
    {
        const auto message = protocol->Parse(ErrorWithCode(wide));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->GetType(), 3);
        EXPECT_FALSE(message->IsLastMessage());
        // The streamed value tells which case failed, since one loop checks them all.
        EXPECT_EQ(As<ErrorMessage>(message).GetErrorCode(), expected) << wide;
        EXPECT_EQ(As<ErrorMessage>(message).GetDescription(), "failed");
        EXPECT_EQ(As<ErrorMessage>(message).GetPath(), ioPath("/tmp/x.mkv"));
    }

    std::vector<std::uint8_t> bytes;
    protocol->ErrorOccuredMessage("no space", ioPath("/out.mkv"), Korvel::Proc::TRANSCODING_ERROR_NO_SPACE_LEFT, bytes,
                                  true);
    const auto built = protocol->Parse(bytes);
    EXPECT_EQ(As<ErrorMessage>(built).GetErrorCode(), 22);
    EXPECT_TRUE(built->IsLastMessage());
}

TEST(MediaInfoProtocolTest, ExtractedInformationRoundTrips)
{
    const auto protocol = MediaInfoExtractorProtocol::Create();
    auto format = Korvel::Conf::IFormatFile::Create();
    format->SetContainer("matroska");
    const boost::intrusive_ptr<const MediaSourceInfo> info =
        MediaSourceInfo::Create(ioPath("/rec/a.mkv"), format, {}, 1234567, nullptr, Property());
    std::vector<std::uint8_t> bytes;
    protocol->MediaInfoExtractedMessage(info, bytes, false);
    const auto message = protocol->Parse(bytes);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetType(), 2);
    EXPECT_FALSE(message->IsLastMessage());
    // The info object is kept alive by message, so back is valid only as long as message is.
    const auto& back = *As<MediaInfoExtractedMessage>(message).GetInfo();
    EXPECT_EQ(back.GetSourceName(), ioPath("/rec/a.mkv"));
    EXPECT_EQ(back.GetFileDuration(), 1234567);
    EXPECT_EQ(back.GetFormatFile()->GetContainer(), "matroska");
    // Missing information is refused while the message is being built, so the receiver does not
    // have to deal with it.
    EXPECT_THROW(protocol->MediaInfoExtractedMessage(nullptr, bytes, true), std::invalid_argument);
}

TEST(MediaInfoProtocolTest, BuildersAppend)
{
    const auto protocol = MediaInfoExtractorProtocol::Create();
    std::vector<std::uint8_t> first;
    protocol->QuitMessage(first);
    std::vector<std::uint8_t> both = first;
    protocol->ErrorOccuredMessage("x", ioPath("/p"), Korvel::Proc::TRANSCODING_ERROR_UNKNOWN, both, true);
    // This has to hold before the next check, because std::equal reads first.size() bytes from
    // both.
    ASSERT_GT(both.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin()));
    // What follows the first message must be complete in itself: with the prefix cut off it parses
    // as an error message.
    EXPECT_EQ(protocol->Parse(std::vector<std::uint8_t>(both.begin() + first.size(), both.end()))->GetType(), 3);
}

TEST(MediaInfoProtocolTest, BadInput)
{
    const auto protocol = MediaInfoExtractorProtocol::Create();
    // Text that can't be read as JSON gives a null message and no exception, so callers must test
    // the pointer.
    EXPECT_FALSE(protocol->Parse(Bytes("{not json")));
    EXPECT_FALSE(protocol->Parse(Bytes("")));

    try
    {
        protocol->Parse(Bytes(R"({"":{}})"));
        // Reached only when Parse returns normally; the failure is recorded by hand because the
        // catch block also checks the text.
        ADD_FAILURE() << "an unknown identifier must throw";
    }
    catch (const Korvel::Exception& e)
    {
        EXPECT_STREQ(e.what(), "ConverterProtocol message parser not found for identifier");
    }
    try
    {
        protocol->Parse(Bytes(R"({"hello":{}})"));
        ADD_FAILURE() << "an unknown identifier must throw";
    }
    catch (const Korvel::Exception& e)
    {
        // The identifier is joined directly to the fixed text.
        EXPECT_STREQ(e.what(), "ConverterProtocol message parser not found for identifierhello");
    }

    // Known kinds: missing fields are the property tree's errors; extra fields are ignored.
    EXPECT_THROW(protocol->Parse(Bytes(R"({"mediaInfoError":{"info":"x"}})")), Korvel::Core::PropertyException);
    // Only the common base class is required here, so the test does not fix which exception
    // reports the unusable info.
    EXPECT_THROW(protocol->Parse(Bytes(R"({"mediaInfoExtracted":{"info":"x","lastMessage":true}})")),
                 std::exception);
    const auto quit = protocol->Parse(Bytes(R"({"quit":{"extra":1,"more":[1,2]}})"));
    EXPECT_EQ(quit->GetType(), 1);
}
