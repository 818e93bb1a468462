/*
 * Runs the muxer factories against the real media core and checks the container they choose, the
 * metadata they carry and how they fail. A global environment starts the core before the first
 * test, and each test works in its own emptied folder. The recording tests write encoded streams
 * through WriteStreams, which closes the muxer, and only then let RunProbe inspect the file with
 * ffprobe, which must be on the search path. The failure tests read the numeric code of the
 * exception through CodeOf.
 */
#include "SyntheticStreams.h"

#include <MuxerFactory/Testing/MediaCore.h>

#include <Integration/FormatFile.h>
#include <MuxerFactory/MkvMuxerFactory.h>
#include <MuxerFactory/Mp4MuxerFactory.h>
#include <MuxerFactory/MuxerFactory.h>
#include <MuxerFactory/WebmMuxerFactory.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/MuxerException.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace
{
using namespace MuxerFactoryTesting;
using Korvel::Conf::IFormatFile;
using Korvel::Proc::IMuxer;
using Korvel::Vistrel::FormatFile;

// The media core with the muxer plug-in loaded, once per test program.
class MediaCore : public testing::Environment
{
public:
    void SetUp() override
    {
        // Keeps FFmpeg's messages below error level out of the test output.
        av_log_set_level(AV_LOG_ERROR);
        StartMediaCoreWithMuxer();
    }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
const auto* const g_core = testing::AddGlobalTestEnvironment(new MediaCore);

std::string Folder(const std::string& name)
{
    const auto folder = std::filesystem::path(Lumetra::Testing::TemporaryHome()) / "muxer-factory" / name;
    // Files left by an earlier run have to go, because the file output refuses to overwrite an
    // existing file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

int CodeOf(const boost::exception& error)
{
    // get_error_info gives null when the exception carries no code. That becomes -1, so a
    // comparison with 33 fails instead of crashing.
    const auto* code = boost::get_error_info<Korvel::Proc::TagTranscodingErrorCode>(error);
    return code ? static_cast<int>(*code) : -1;
}

// What ffprobe says about a file: its "key=value" lines of the format and stream sections.
struct Probe
{
    std::vector<std::string> codecTypes;
    std::vector<std::string> codecNames;
    std::map<std::string, std::string> format;
};

// Problems with ffprobe are recorded as test failures but do not stop the function, so the caller
// may get an empty or partial Probe.
Probe RunProbe(const std::string& path)
{
    QProcess process;
    process.start("ffprobe", {"-v", "error", "-show_format", "-show_streams", QString::fromStdString(path)});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    Probe probe;
    std::string section;
    for (const QByteArray& raw : process.readAllStandardOutput().split('\n'))
    {
        const std::string line = raw.toStdString();
        // Only opening lines change the section. Closing lines such as "[/STREAM]" contain no
        // equals sign and are skipped below.
        if (line == "[STREAM]" || line == "[FORMAT]")
            section = line;
        // Splits at the first equals sign, so a value that contains further ones stays whole.
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        // Types and names are appended in the order ffprobe lists the streams, so equal positions
        // in the two lists describe the same stream.
        if (section == "[STREAM]" && key == "codec_type")
            probe.codecTypes.push_back(value);
        else if (section == "[STREAM]" && key == "codec_name")
            probe.codecNames.push_back(value);
        else if (section == "[FORMAT]")
            probe.format[key] = value;
    }
    return probe;
}

// Writes the streams through the muxer as the stream processor does: streams, header, packets in
// decoding-time order, close.
void WriteStreams(const boost::intrusive_ptr<IMuxer>& muxer, const std::vector<EncodedStream>& streams)
{
    // The order of these calls fixes the stream indexes that Write uses below.
    for (const EncodedStream& stream : streams)
        muxer->AddStream(stream.codec);
    muxer->WriteHeader(1);
    // For each stream, the position of its first packet not yet written.
    std::vector<std::size_t> next(streams.size(), 0);
    // Merges the streams: each round picks the stream whose next packet has the lowest decoding
    // time and writes that one packet. The loop ends when no stream has packets left.
    while (true)
    {
        int best = -1;
        for (std::size_t i = 0; i < streams.size(); ++i)
        {
            if (next[i] == streams[i].packets.size())
                continue;
            // The comparison is strict, so on equal times the lower index wins: with both streams
            // waiting at 0, stream 0 is written first, then stream 1 if the next packet of stream
            // 0 is later than 0.
            if (best < 0
                || streams[i].packets[next[i]]->GetDts()
                       < streams[static_cast<std::size_t>(best)].packets[next[static_cast<std::size_t>(best)]]->GetDts())
                best = static_cast<int>(i);
        }
        if (best < 0)
            break;
        const auto index = static_cast<std::size_t>(best);
        muxer->Write(static_cast<Korvel::Index>(index), streams[index].packets[next[index]++]);
    }
    // The file is probed after this call, so it has to be finished here.
    muxer->Close();
}

std::string Container(const boost::intrusive_ptr<IMuxer>& muxer)
{
    return muxer->GetFormatFile()->GetContainer();
}

TEST(MkvMuxerFactory, RecordingOfH264AndAacCarriesTheStreamDescription)
{
    // Built in a lambda called on the spot, so that the list itself can be const.
    const std::vector<FormatFile::StreamInfo> infos = [] {
        FormatFile::StreamInfo video;
        video.type = 1;
        video.group = "primary";
        video.name = "Screen+Web Camera";
        FormatFile::StreamInfo audio;
        audio.type = 2;
        audio.group = "primary";
        audio.name = "System sound+Microphone";
        return std::vector<FormatFile::StreamInfo>{video, audio};
    }();
    const std::string document = FormatFile::GenerateMetadata(infos);
    // Fixes the exact text, since the same string is later compared with the tag in the file.
    // Types 1 and 2 become "video" and "audio", and the video entry has a scale factor of 1
    // although none was set above.
    ASSERT_EQ(document,
              R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen+Web Camera","scale_factor":1,)"
              R"("type":"video"},{"group":"primary","name":"System sound+Microphone","type":"audio"}],)"
              R"("version":"1.0"}})");

    const std::string path = Folder("recording") + "/recording.mkv";
    const auto muxer = Korvel::Rv::MkvMuxerFactory().CreateMuxer(path, document);
    EXPECT_EQ(muxer->GetOutputFormatName(), "matroska");
    WriteStreams(muxer, {EncodeH264(10), EncodeAac(12)});

    const Probe probe = RunProbe(path);
    EXPECT_EQ(probe.codecTypes, (std::vector<std::string>{"video", "audio"}));
    EXPECT_EQ(probe.codecNames, (std::vector<std::string>{"h264", "aac"}));
    // Stops the test when the tag is absent, as at() would throw on the next line.
    ASSERT_EQ(probe.format.count("TAG:KORVELMETADATA"), 1u);
    EXPECT_EQ(probe.format.at("TAG:KORVELMETADATA"), document);

    // Read back as an editor would: the key matches in any letter case.
    auto readBack = IFormatFile::Create();
    readBack->SetMetadataValue("KORVELMETADATA", probe.format.at("TAG:KORVELMETADATA"));
    const auto read = FormatFile::GetStreamInfo(readBack);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Screen+Web Camera");
    EXPECT_EQ(read[1].type, 2);
}

TEST(MkvMuxerFactory, EmptyStreamList)
{
    const std::string path = Folder("empty-list") + "/clip.mkv";
    // With no streams to describe, the document leaves out the stream list and keeps only the
    // version, even though the file itself gets an audio stream.
    const auto muxer = Korvel::Rv::MkvMuxerFactory().CreateMuxer(path, FormatFile::GenerateMetadata({}));
    WriteStreams(muxer, {EncodeAac(4)});
    // An absent tag would read as an empty string here and fail the comparison.
    EXPECT_EQ(RunProbe(path).format["TAG:KORVELMETADATA"], R"({"rvmp":{"version":"1.0"}})");
}

TEST(MuxerFactory, ContainerByForcedNameOrExtension)
{
    const std::string folder = Folder("containers");
    struct Case
    {
        // The unique_ptr makes Case movable but not copyable, so the cases are pushed one by one
        // instead of coming from an initializer list, which would copy them.
        std::unique_ptr<Korvel::Rv::IMuxerFactory> factory;
        std::string file;
        std::string container;
    };
    std::vector<Case> cases;
    // In the first three cases the extension disagrees with the class, so "forced.mp4" must still
    // give Matroska.
    cases.push_back({std::make_unique<Korvel::Rv::MkvMuxerFactory>(), "forced.mp4", IFormatFile::FORMAT_MATROSKA});
    cases.push_back({std::make_unique<Korvel::Rv::Mp4MuxerFactory>(), "forced.mkv", IFormatFile::FORMAT_MP4});
    cases.push_back({std::make_unique<Korvel::Rv::WebmMuxerFactory>(), "forced.mov", IFormatFile::FORMAT_WEBM});
    cases.push_back({std::make_unique<Korvel::Rv::MuxerFactory>(), "by-extension.mkv", IFormatFile::FORMAT_MATROSKA});
    cases.push_back({std::make_unique<Korvel::Rv::MuxerFactory>(), "by-extension.mp4", IFormatFile::FORMAT_MP4});
    cases.push_back({std::make_unique<Korvel::Rv::MuxerFactory>(), "by-extension.webm", IFormatFile::FORMAT_WEBM});
    // A forced name needs no class of its own, and it rescues an extension that would be refused
    // without it.
    cases.push_back({std::make_unique<Korvel::Rv::MuxerFactory>("mov"), "forced-by-name.avi", "mov"});
    for (const Case& test : cases)
    {
        // No streams are written here: the format file held by the new muxer already shows the
        // container and the metadata.
        const auto muxer = test.factory->CreateMuxer(folder + "/" + test.file, "{}");
        EXPECT_EQ(Container(muxer), test.container) << test.file;
        EXPECT_EQ(muxer->GetFormatFile()->GetKorvelSpecificMetadata(), "{}");
    }
}

// The refused muxer leaves no empty file behind; an empty file reserved before (the project's own)
// stays.
TEST(MuxerFactory, UnknownExtensionLeavesTheContainerEmptyAndTheCoreRefuses)
{
    const std::string folder = Folder("unknown");
    // Creates an empty file that exists before the factory is asked for a muxer on the same path.
    std::ofstream(folder + "/reserved.avi").close();
    // An unlisted extension, none at all, a known one in capitals, and the file created above.
    for (const char* file : {"clip.avi", "clip", "clip.MKV", "reserved.avi"})
    {
        try
        {
            Korvel::Rv::MuxerFactory().CreateMuxer(folder + "/" + file, "{}");
            // Reached only when no exception was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "a muxer for " << file;
        }
        catch (const Korvel::Proc::MuxerException& error)
        {
            EXPECT_EQ(Korvel::GetDescription(error), "No muxer for container ''") << file;
            EXPECT_EQ(CodeOf(error), 33);
        }
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // The three other names must be gone, while the file that existed beforehand survives the same
    // refusal.
    EXPECT_EQ(left, std::vector<std::string>{"reserved.avi"});
}

TEST(MuxerFactory, PresetGivesTheContainerWhateverTheExtension)
{
    auto presetFormat = IFormatFile::Create();
    // The preset says MP4, the factory forces Matroska and the path ends in ".webm". As all three
    // disagree, an MP4 result can only come from the preset.
    presetFormat->SetContainer(IFormatFile::FORMAT_MP4);
    (*presetFormat)[IFormatFile::TAG_PROGRESSIVE_READ] = true;
    presetFormat->SetMetadataValue("comment", "exported");
    const auto preset = Korvel::Conf::IPreset::Create("id", "MP4", "mp4", "", presetFormat, {});

    const std::string path = Folder("preset") + "/export.webm";
    const auto muxer = Korvel::Rv::MkvMuxerFactory().CreateMuxer(path, preset);
    const auto formatFile = muxer->GetFormatFile();
    EXPECT_EQ(formatFile->GetContainer(), IFormatFile::FORMAT_MP4);
    // The fallback is false, so a lost tag fails the check.
    EXPECT_TRUE(formatFile->GetTag<bool>(IFormatFile::TAG_PROGRESSIVE_READ, false));
    EXPECT_EQ(formatFile->GetMetadata()["comment"].GetString(), "exported");
    // Ordinary metadata such as the comment travels with the preset, but this form adds no
    // metadata document of the program's own.
    EXPECT_FALSE(formatFile->ExistsKorvelSpecificMetadata());
    EXPECT_EQ(muxer->GetOutputFormatName(), "mp4");
}

TEST(MuxerFactory, OutputThatCannotBeCreatedGivesCode33)
{
    const std::string folder = Folder("refused");
    std::ofstream(folder + "/existing.mkv") << "keep me";
    // Three ways for the output to fail: a parent folder that does not exist, a place where the
    // system allows no new files, and a file that is already there. Matroska is forced, so the
    // container choice is not what fails.
    for (const std::string& path : {folder + "/missing/clip.mkv", std::string("/proc/clip.mkv"), folder + "/existing.mkv"})
    {
        try
        {
            Korvel::Rv::MkvMuxerFactory().CreateMuxer(path, "{}");
            ADD_FAILURE() << "a muxer for " << path;
        }
        catch (const boost::exception& error)
        {
            // The handler takes the general boost::exception, so the test depends on the code and
            // not on the exact exception type.
            EXPECT_EQ(CodeOf(error), 33) << path;
        }
    }
    // The old content must be intact: the refusal has to come before the existing file is
    // truncated or removed.
    std::ifstream kept(folder + "/existing.mkv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
}
}
