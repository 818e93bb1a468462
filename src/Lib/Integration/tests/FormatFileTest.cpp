/*
 * Pins the stream metadata document from both sides: GenerateMetadata is compared with exact text,
 * and ParseMetadata is fed that text as well as hand-written documents. Stream and Pip build the
 * input records, Document wraps stream elements in the outer object, and WarningCapture shows
 * whether a read was refused. The last test reaches the same parser through GetStreamInfo, once
 * with the document set directly and once with it found among container metadata values.
 */
#include "WarningCapture.h"

#include <Integration/FormatFile.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using Korvel::Vistrel::FormatFile;
using Info = FormatFile::StreamInfo;

// Compared as a whole captured line, so a changed wording in the parser fails every rejecting case
// below.
const std::string INVALID = "Deprecated or invalid RVM Project.";

// The type number picks the written word: 1 gives "video" and 2 gives "audio". Fields not set here
// keep the defaults of StreamInfo, among them a scale factor of 1.
Info Stream(std::int32_t type, std::string group, std::string name)
{
    Info info;
    info.type = type;
    info.group = std::move(group);
    info.name = std::move(name);
    return info;
}

Info Pip(std::string name, std::string position, double scale)
{
    Info info = Stream(1, "pip", std::move(name));
    info.pip_position = std::move(position);
    info.pip_scale = scale;
    return info;
}

// Screen with web camera as picture-in-picture, system sound mixed with a microphone.
const std::vector<Info> MIXED = {Stream(1, "primary", "Screen+Web Camera"),
                                 Stream(2, "primary", "System sound+Microphone")};
// Members stand in byte order at every level, so "stream_infos" precedes "version" and "group"
// precedes "name". The audio element has no scale_factor, although its record holds the default 1.
const char* const MIXED_DOCUMENT =
    R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen+Web Camera","scale_factor":1,"type":"video"},)"
    R"({"group":"primary","name":"System sound+Microphone","type":"audio"}],"version":"1.0"}})";

TEST(GenerateMetadata, EmptyList)
{
    // With no streams the "stream_infos" member is left out altogether, not written as an empty
    // array. The reader accepts that form too, see the NoStreamList case.
    EXPECT_EQ(FormatFile::GenerateMetadata({}), R"({"rvmp":{"version":"1.0"}})");
}

TEST(GenerateMetadata, MixedRecording)
{
    EXPECT_EQ(FormatFile::GenerateMetadata(MIXED), MIXED_DOCUMENT);
}

TEST(GenerateMetadata, PictureInPictureStream)
{
    EXPECT_EQ(FormatFile::GenerateMetadata({Pip("Web Camera", "BottomRight", 0.2)}),
              R"({"rvmp":{"stream_infos":[{"group":"pip","name":"Web Camera","pip_position":"BottomRight",)"
              R"("pip_scale":0.2,"scale_factor":1,"type":"video"}],"version":"1.0"}})");
}

TEST(GenerateMetadata, FieldsByTypeAndGroup)
{
    Info primary = Stream(1, "primary", "Screen");
    primary.pip_position = "TopLeft"; // not written outside the "pip" group
    // The group alone does not bring the pip fields: an audio stream in "pip" gets neither these
    // nor a scale factor.
    Info audioInPip = Stream(2, "pip", "Mic");
    // Type 0 is also written as "video", but without scale_factor. The reader demands that field
    // for video, so such an element would not survive a round trip (compare
    // VideoWithoutScaleFactor).
    Info typeZero = Stream(0, "other", "?");
    Info scaled = Stream(1, "other", "Window");
    scaled.scale_factor = 1.0 / 3.0;
    EXPECT_EQ(FormatFile::GenerateMetadata({primary, audioInPip, typeZero, scaled}),
              R"({"rvmp":{"stream_infos":[)"
              R"({"group":"primary","name":"Screen","scale_factor":1,"type":"video"},)"
              R"({"group":"pip","name":"Mic","type":"audio"},)"
              R"({"group":"other","name":"?","type":"video"},)"
              R"({"group":"other","name":"Window","scale_factor":0.333333333333333,"type":"video"}],)"
              R"("version":"1.0"}})");
}

TEST(GenerateMetadata, NamesPassUnchangedAndParse)
{
    // Holds a non-ASCII letter, quotes, a backslash and a newline: the first must stay as raw
    // UTF-8, the others must be escaped.
    const std::string name = "Caméra \"HD\"\\1\n";
    const std::string document = FormatFile::GenerateMetadata({Stream(2, "other", name)});
    EXPECT_NE(document.find("Caméra"), std::string::npos);
    // An independent parser decodes the text, so writer and reader cannot hide a shared escaping
    // mistake from this test.
    const auto parsed = nlohmann::json::parse(document);
    EXPECT_EQ(parsed["rvmp"]["stream_infos"][0]["name"].get<std::string>(), name);
}

// Writes three records and reads them back. What the writer leaves out for a type or group returns
// as the default, so the expected records are built afresh instead of reusing the inputs.
TEST(StreamInfo, RoundTripGivesPositionsAndDefaults)
{
    Info primary = Stream(1, "primary", "Screen+Web Camera");
    primary.scale_factor = 0.5;
    primary.pip_position = "TopRight"; // not written: comes back empty
    primary.pip_scale = 0.4;           // not written: comes back 0.2
    Info audio = Stream(2, "other", "Microphone");
    audio.scale_factor = 3.0; // not written for audio
    const std::vector<Info> read =
        FormatFile::ParseMetadata(FormatFile::GenerateMetadata({primary, Pip("Cam", "TopLeft", 0.25), audio}));

    Info expectedPrimary = Stream(1, "primary", "Screen+Web Camera");
    expectedPrimary.scale_factor = 0.5;
    // The index is not in the document; the reader fills it with the element's position in the
    // array, here 0, 1 and 2.
    expectedPrimary.index = 0;
    Info expectedPip = Pip("Cam", "TopLeft", 0.25);
    expectedPip.index = 1;
    Info expectedAudio = Stream(2, "other", "Microphone");
    expectedAudio.index = 2;
    EXPECT_EQ(read, (std::vector<Info>{expectedPrimary, expectedPip, expectedAudio}));
}

struct ReadCase
{
    // Becomes part of the test name, so it must be unique in the table and use only letters,
    // digits and underscores: "Version1_0_3", not "1.0.3".
    const char* name;
    std::string document;
    std::size_t streams; // read when valid
    bool valid;
};

class ReadCases : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadCases, AcceptOrRejectTheWholeDocument)
{
    const ReadCase& test = GetParam();
    // Must exist before the parse, since it sees only what is logged during its lifetime.
    WarningCapture warnings;
    const std::vector<Info> read = FormatFile::ParseMetadata(test.document);
    // A refused document yields no streams at all, even when its earlier elements were good.
    EXPECT_EQ(read.size(), test.valid ? test.streams : 0u);
    // Exactly one warning per refused document and none for an accepted one; a warning per bad
    // element would fail here.
    EXPECT_EQ(warnings.Lines(), test.valid ? std::vector<std::string>{} : std::vector<std::string>{INVALID});
}

const std::string AUDIO = R"({"group":"primary","name":"Mic","type":"audio"})";
const std::string VIDEO = R"({"group":"primary","name":"Screen","scale_factor":1,"type":"video"})";

// The streams text is pasted in as it stands, so the caller supplies the commas between elements.
// The version is put in quotes, which is why the case with a numeric version spells out its own
// document.
std::string Document(const std::string& version, const std::string& streams)
{
    return R"({"rvmp":{"stream_infos":[)" + streams + R"(],"version":")" + version + R"("}})";
}

// Versions 1.0, 1.7 and 1.0.3 are read while 2.0 is refused, so a later minor number does not shut
// a document out. A missing stream list is accepted but one of the wrong kind is not. Type, name
// and, for video, a numeric scale_factor are required: "1" in quotes fails, and audio passes
// without the field.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadCases,
    testing::Values(
        ReadCase{"Version1_0", Document("1.0", VIDEO + "," + AUDIO), 2, true},
        ReadCase{"Version1_7", Document("1.7", VIDEO), 1, true},
        ReadCase{"Version1_0_3", Document("1.0.3", AUDIO), 1, true},
        ReadCase{"Version2_0", Document("2.0", VIDEO), 0, false},
        ReadCase{"VersionNotText", R"({"rvmp":{"version":1}})", 0, false},
        ReadCase{"NoStreamList", R"({"rvmp":{"version":"1.0"}})", 0, true},
        ReadCase{"StreamListNotAnArray", R"({"rvmp":{"stream_infos":{},"version":"1.0"}})", 0, false},
        ReadCase{"AudioWithoutScaleFactor", Document("1.0", AUDIO), 1, true},
        ReadCase{"VideoWithoutScaleFactor", Document("1.0", R"({"group":"","name":"","type":"video"})"), 0, false},
        ReadCase{"ScaleFactorNotANumber",
                 Document("1.0", R"({"group":"","name":"","scale_factor":"1","type":"video"})"), 0, false},
        ReadCase{"UnsupportedType", Document("1.0", R"({"group":"","name":"","type":"subtitle"})"), 0, false},
        ReadCase{"MissingName", Document("1.0", R"({"group":"","type":"audio"})"), 0, false},
        ReadCase{"OneBadElementRejectsAll", Document("1.0", VIDEO + "," + R"({"type":"audio"})"), 0, false},
        ReadCase{"NoRoot", R"({"version":"1.0"})", 0, false},
        ReadCase{"NotJson", "{\"rvmp\":", 0, false},
        ReadCase{"Empty", "", 0, true}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The scale counts only together with a position: the 0.5 in the document is dropped and the
// default 0.2 comes back, without the stream being refused.
TEST(StreamInfo, PipScaleWithoutPositionKeepsDefaults)
{
    const auto read = FormatFile::ParseMetadata(
        Document("1.0", R"({"group":"pip","name":"Cam","pip_scale":0.5,"scale_factor":1,"type":"video"})"));
    // ASSERT stops the test here, because the lines below would index an empty vector.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].pip_position, "");
    EXPECT_EQ(read[0].pip_scale, 0.2);
    EXPECT_EQ(read[0].index, 0);
}

TEST(StreamInfo, FromTheFormatFile)
{
    // Neither a null file nor a freshly created one is an error; both give an empty list.
    EXPECT_TRUE(FormatFile::GetStreamInfo(nullptr).empty());

    auto file = Korvel::Conf::IFormatFile::Create();
    EXPECT_TRUE(FormatFile::GetStreamInfo(file).empty());

    file->SetKorvelSpecificMetadata(MIXED_DOCUMENT);
    EXPECT_EQ(FormatFile::GetStreamInfo(file).size(), 2u);

    // A file read back: the document stands in the container metadata under the upper-case key.
    auto readBack = Korvel::Conf::IFormatFile::Create();
    // An unrelated entry beside the document shows that the lookup goes by key and does not just
    // take the first value.
    readBack->SetMetadataValue("ENCODER", "Lavf59");
    readBack->SetMetadataValue("KORVELMETADATA", MIXED_DOCUMENT);
    EXPECT_EQ(FormatFile::FindMetadataDocument(readBack->GetMetadata()), MIXED_DOCUMENT);
    EXPECT_EQ(FormatFile::GetStreamInfo(readBack).size(), 2u);
}
}
