/*
 * Each test builds a muxer on a named file, a memory buffer or a deliberately failing output,
 * takes it through AddStream, WriteHeader(1), Write and Close, and then checks the result. What
 * was written is read back with libavformat or as raw bytes; what went wrong is checked through
 * the exception's description and code and through captured log lines. The order of calls matters:
 * streams come before the header, packets after it, and a file is read back once Close has
 * completed it. Tests that look at stream settings stop before the header and inspect FFmpeg's own
 * stream structures instead.
 */
#include "MuxerTestSupport.h"

#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/MuxerFF.h>
#include <Lumetra/Testing/UnprivilegedThread.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/spherical.h>
}

namespace
{
using namespace MuxerTesting;
using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Conf::IFormatFile;
using Korvel::Proc::IMuxer;
using Korvel::Proc::MuxerException;
using Korvel::Proc::MuxerFF;
using Korvel::Proc::NO_TIME_STAMP;

// Read back and compared as a whole string, so the container has to keep the quotes and braces
// unchanged.
const char* const DOCUMENT =
    R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen","scale_factor":1,"type":"video"}],"version":"1.0"}})";

// Expects `action` to throw MuxerException with `description` and `code` (-1: none).
void ExpectMuxerError(const std::function<void()>& action, const std::string& description, int code)
{
    // An exception of another type is not caught here; it leaves the helper and fails the test
    // through GoogleTest.
    try
    {
        action();
        ADD_FAILURE() << "no MuxerException for \"" << description << "\"";
    }
    catch (const MuxerException& error)
    {
        EXPECT_EQ(Korvel::GetDescription(error), description);
        // CodeOf gives -1 for an exception without a code, so passing -1 demands that none is
        // attached.
        EXPECT_EQ(CodeOf(error), code);
    }
}

// Gives a borrowed pointer into the muxer's format context, or null when there is no context or no
// such stream. The cast is unchecked, so the muxer must come from MuxerFF::Create.
const AVStream* StreamOf(const boost::intrusive_ptr<IMuxer>& muxer, unsigned index)
{
    const AVFormatContext* context = static_cast<MuxerFF&>(*muxer).GetFormatContext();
    return context && index < context->nb_streams ? context->streams[index] : nullptr;
}

// Returns the raw bytes. A file that cannot be opened gives an empty string, so a comparison with
// expected content fails instead of throwing.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A Matroska file of one MJPEG and one PCM stream: five video frames at 30 fps and five audio
// packets of 1600 samples (1/30 s), written in time order.
void WriteSmallRecording(const boost::intrusive_ptr<IMuxer>& muxer)
{
    // AddStream returns the stream's index, counted from 0 in the order of the calls; the writes
    // below rely on video being 0 and audio 1.
    EXPECT_EQ(muxer->AddStream(VideoCodec("mjpeg")), 0u);
    EXPECT_EQ(muxer->AddStream(AudioCodec("pcm_s16le")), 1u);
    muxer->WriteHeader(1);
    for (std::int64_t i = 0; i < 5; ++i)
    {
        // 33333 µs is one frame at 30 fps, so the five frames start at 0, 33333, 66666, 99999 and
        // 133332.
        const std::int64_t time = i * 33333;
        muxer->Write(0, Packet(time, time, 33333, 512));
        // 1600 samples of two channels at two bytes each are 6400 bytes, and 1600 / 48000 s is the
        // same 1/30 s as a video frame.
        muxer->Write(1, Packet(time, time, 33333, 6400));
    }
    // Callers read the file back right after this helper, so it has to be completed here. They
    // also get a muxer that is already closed.
    muxer->Close();
}

// Gives every test a folder named after itself, so tests can use the same file names without
// meeting each other's files.
class MuxerFFTest : public testing::Test
{
protected:
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }

    // Set up when the fixture is constructed, at which point GoogleTest already knows the running
    // test's name.
    std::string m_folder = TestFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MuxerFFTest, ConstructionNeedsFormatFileAndOutput)
{
    // Each call leaves out one argument, which ties each message to its own check.
    ExpectMuxerError([] { MuxerFF::Create(nullptr, OutputAt("/tmp/x.mkv")); }, "pFormatFile is NULL.", -1);
    ExpectMuxerError([] { MuxerFF::Create(ContainerFile("matroska"), nullptr); }, "pOutput is NULL.", -1);
}

TEST_F(MuxerFFTest, RecordingCarriesStreamsAndTheProgramDocument)
{
    auto file = ContainerFile(IFormatFile::FORMAT_MATROSKA);
    file->SetKorvelSpecificMetadata(DOCUMENT);
    const auto muxer = MuxerFF::Create(file, OutputAt(Path("recording.mkv")));
    EXPECT_EQ(muxer->GetOutputFormatName(), "matroska");
    WriteSmallRecording(muxer);

    // The counts show that no packet was lost or doubled on the way, and the types show that
    // streams keep the order in which they were added.
    const FileContents contents = ReadBack(Path("recording.mkv"));
    ASSERT_TRUE(contents.opened);
    EXPECT_EQ(contents.streamTypes, (std::vector<AVMediaType>{AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}));
    EXPECT_EQ(contents.packetCounts, (std::vector<int>{5, 5}));
    // Matroska stores tag names in upper case.
    ASSERT_EQ(contents.tags.count("KORVELMETADATA"), 1u);
    EXPECT_EQ(contents.tags.at("KORVELMETADATA"), DOCUMENT);

    // The muxer is closed by now, so this also shows that the statistic outlives the output. Its
    // count covers both streams: 5 video and 5 audio packets make 10.
    const Korvel::Core::Property statistic = muxer->GetStatistic();
    ASSERT_EQ(statistic.Count(), 1u);
    // The entry is named by a full function signature compared as text, so changing the signature
    // or its namespace can change the name that readers of the statistic look up.
    EXPECT_EQ(statistic[0].GetName(), "virtual Core::Property Korvel::Proc::MuxerFF::GetStatistic() const");
    EXPECT_EQ(statistic[0]["count"].GetInt64(), 10);
    EXPECT_EQ(statistic[0]["Destination"].GetString(), Path("recording.mkv"));
}

TEST_F(MuxerFFTest, NoProgramDocumentNoKey)
{
    WriteSmallRecording(MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("plain.mkv"))));
    const FileContents contents = ReadBack(Path("plain.mkv"));
    ASSERT_TRUE(contents.opened);
    // Both spellings are checked: the upper-case one Matroska stores and the one handed to FFmpeg.
    EXPECT_EQ(contents.tags.count("KORVELMETADATA"), 0u);
    EXPECT_EQ(contents.tags.count("korvelMetadata"), 0u);
}

// The time bases are read before the header is written, because FFmpeg's muxers may replace them
// with their own when they write it.
TEST_F(MuxerFFTest, StreamTimeBasesFollowFrameRateAndSampleRate)
{
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("unused.mkv")));
    muxer->AddStream(VideoCodec("mjpeg", 30, 1));
    muxer->AddStream(VideoCodec("h264", 30000, 1001));
    muxer->AddStream(AudioCodec("pcm_s16le", 48000));
    muxer->AddStream(VideoCodec("gif", 30, 1));

    // av_cmp_q compares values, so an unreduced fraction would pass as well. 30 fps gives a time
    // base of 1/30 and 30000/1001 fps gives 1001/30000: one tick is one frame.
    EXPECT_EQ(av_cmp_q(StreamOf(muxer, 0)->time_base, AVRational{1, 30}), 0);
    EXPECT_EQ(av_cmp_q(StreamOf(muxer, 0)->avg_frame_rate, AVRational{30, 1}), 0);
    EXPECT_EQ(av_cmp_q(StreamOf(muxer, 1)->time_base, AVRational{1001, 30000}), 0);
    EXPECT_EQ(av_cmp_q(StreamOf(muxer, 2)->time_base, AVRational{1, 48000}), 0);
    // GIF stores its delays in hundredths of a second, so its time base is 1/100 although the
    // codec asks for 30 fps.
    EXPECT_EQ(av_cmp_q(StreamOf(muxer, 3)->time_base, AVRational{1, 100}), 0);
    EXPECT_EQ(StreamOf(muxer, 0)->start_time, 0);
    EXPECT_FALSE(ioPath(Path("unused.mkv")).exists()) << "no file before the header";
}

// One combination of container, codec and flags with the codec tag that AddStream has to choose
// for it.
struct TagCase
{
    // Becomes the last part of the test's name, so it may hold letters and digits but no spaces or
    // dashes.
    const char* name;
    std::string container;
    std::string codecId;
    bool lossless;
    // 0 stands for a codec without a fourcc of its own.
    std::int64_t fourcc;
    unsigned expected;
};

class CodecTagCases : public testing::TestWithParam<TagCase>
{
};

TEST_P(CodecTagCases, FollowTheRules)
{
    const TagCase& test = GetParam();
    // The path need not exist: the header is not written here, and the output file is not created
    // before that.
    const auto muxer = MuxerFF::Create(ContainerFile(test.container), OutputAt("/nonexistent/unused"));
    auto codec = VideoCodec(test.codecId);
    (*codec)[IFormatCodec::TAG_LOSSLESS] = test.lossless;
    // With 0 the property is left unset rather than set to zero, so the muxer sees a codec that
    // does not mention a fourcc.
    if (test.fourcc)
        (*codec)[IFormatCodec::TAG_FOURCC] = test.fourcc;
    muxer->AddStream(codec);
    EXPECT_EQ(StreamOf(muxer, 0)->codecpar->codec_tag, test.expected);
}

// The first two rows give HEVC the same tag in both containers, with and without the lossless
// flag. The fourcc rows hand in a tag and expect it back. The two H.264 rows for AVI differ in the
// flag alone: lossless takes H264 from the container's tag table, otherwise the tag stays 0.
// MPEG-TS has no such table, so the lossless lookup there ends with 0 too.
INSTANTIATE_TEST_SUITE_P(
    Tags, CodecTagCases,
    testing::Values(TagCase{"H265", "matroska", "hevc", false, 0, MKTAG('h', 'v', 'c', '1')},
                    TagCase{"H265Lossless", "avi", "hevc", true, 0, MKTAG('h', 'v', 'c', '1')},
                    TagCase{"UtVideoTakesItsFourcc", "avi", "utvideo", false, MKTAG('U', 'L', 'Y', '0'),
                            MKTAG('U', 'L', 'Y', '0')},
                    TagCase{"HapTakesItsFourcc", "mov", "hap", true, MKTAG('H', 'a', 'p', '1'),
                            MKTAG('H', 'a', 'p', '1')},
                    TagCase{"LosslessLooksTheTagUp", "avi", "h264", true, 0, MKTAG('H', '2', '6', '4')},
                    TagCase{"LosslessWithoutTableClearsTheTag", "mpegts", "h264", true, 0, 0},
                    TagCase{"OtherwiseNoTag", "avi", "h264", false, 0, 0}),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST_F(MuxerFFTest, CoverAndSphericalVideo)
{
    // One level above the default of 30, so verbose lines of level 31 are captured as well.
    LogCapture log(31);
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("unused.mkv")));
    auto codec = VideoCodec("mjpeg");
    (*codec)[IFormatCodecVideo::TAG_COVER_FLAG] = true;
    // Yaw, pitch and roll in degrees; the negative and the fractional value show that sign and
    // fraction survive the conversion checked below.
    codec->SetSphericalInfo({90.0, -10.0, 0.5});
    codec->SetMetadataValue("language", "eng");
    muxer->AddStream(codec);

    const AVStream* stream = StreamOf(muxer, 0);
    // A cover is marked twice: by the disposition flag on the stream and by a metadata entry with
    // the same meaning.
    EXPECT_TRUE(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
    ASSERT_NE(av_dict_get(stream->metadata, "disposition", nullptr, AV_DICT_MATCH_CASE), nullptr);
    EXPECT_STREQ(av_dict_get(stream->metadata, "disposition", nullptr, AV_DICT_MATCH_CASE)->value, "attached_pic");
    EXPECT_STREQ(av_dict_get(stream->metadata, "language", nullptr, AV_DICT_MATCH_CASE)->value, "eng");
    // Stops the test here if the side data is missing, since the next lines read its first entry.
    ASSERT_EQ(stream->nb_side_data, 1);
    ASSERT_EQ(stream->side_data[0].type, AV_PKT_DATA_SPHERICAL);
    const auto* mapping = reinterpret_cast<const AVSphericalMapping*>(stream->side_data[0].data);
    EXPECT_EQ(mapping->projection, AV_SPHERICAL_EQUIRECTANGULAR);
    // FFmpeg keeps the angles as 16.16 fixed point: 90 degrees become 90 * 65536 = 5898240, and
    // half a degree becomes 32768.
    EXPECT_EQ(mapping->yaw, 90 << 16);
    // Multiplied rather than shifted, because shifting a negative number left is undefined before
    // C++20.
    EXPECT_EQ(mapping->pitch, -10 * (1 << 16));
    EXPECT_EQ(mapping->roll, 1 << 15);
    // Has compares the whole line, so this text must match the muxer's message letter for letter.
    EXPECT_TRUE(log.Has(google::GLOG_INFO, "360 metainfo added succesfully!"));
}

TEST_F(MuxerFFTest, MissingGlobalHeaderIsOnlyAWarning)
{
    LogCapture log;
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("unused.mkv")));
    // The codec has no private data, yet AddStream returns normally: a throw here would fail the
    // test.
    muxer->AddStream(VideoCodec("h264"));
    EXPECT_TRUE(log.Has(google::GLOG_WARNING,
                        "Encoder have to provide private data, but there is no any, file may be corrupted"));

    auto withHeader = AudioCodec("aac");
    withHeader->SetPrivateData({0x11, 0x90});
    // A second capture that starts empty; the first one already holds the H.264 warning and could
    // not show that AAC adds none.
    LogCapture quiet;
    muxer->AddStream(withHeader);
    EXPECT_FALSE(quiet.Contains("Encoder have to provide private data"));
}

TEST_F(MuxerFFTest, CallsOutOfOrderAreRefused)
{
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("order.mkv")));
    muxer->AddStream(AudioCodec());

    // Passes 0 and 2 are accepted without an error but leave no file and no header, so the Write
    // below is still refused.
    muxer->WriteHeader(0);
    muxer->WriteHeader(2);
    EXPECT_FALSE(ioPath(Path("order.mkv")).exists()) << "only pass 1 writes the header";
    ExpectMuxerError([&] { muxer->Write(0, Packet(0, 0)); }, "Can't write a packet before the header is written", -1);

    muxer->WriteHeader(1);
    // The muxer has one stream, so 1 is the first index out of range.
    ExpectMuxerError([&] { muxer->Write(1, Packet(0, 0)); }, "Invalid stream index", -1);
    ExpectMuxerError([&] { muxer->Write(0, nullptr); }, "Input data is not instance of IDataPacket.", -1);
    const Korvel::Conf::SampleInfo info = AudioCodec()->GetSampleInfo();
    const std::vector<std::uint8_t> samples(64, 0);
    // An audio buffer is a valid data object but no packet; it gets the same message as null.
    ExpectMuxerError([&] { muxer->Write(0, Korvel::Proc::DataAudioFF::CreateByBuffer(info, samples.data(), 64)); },
                     "Input data is not instance of IDataPacket.", -1);
    ExpectMuxerError([&] { muxer->AddStream(AudioCodec()); }, "Can't add a stream after the header is written", -1);
    // A second header is refused with an error, not silently skipped, and the muxer stays usable:
    // the next Write succeeds.
    ExpectMuxerError([&] { muxer->WriteHeader(1); }, "The header is written already", -1);

    // 192 bytes are 48 stereo 16-bit samples, which last 1000 µs at 48 kHz.
    muxer->Write(0, Packet(0, 0, 1000, 192));
    muxer->Close();
    // After Close the closed state is reported, not a missing header.
    ExpectMuxerError([&] { muxer->Write(0, Packet(1000, 1000)); }, "Muxer is not opened", -1);
}

TEST_F(MuxerFFTest, CloseTwiceAndAfterwards)
{
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("twice.mkv")));
    WriteSmallRecording(muxer);
    // WriteSmallRecording has closed the muxer already, so this is the second Close.
    EXPECT_NO_THROW(muxer->Close());
    // Close lets go of the output and the format file, while the packet count stays readable.
    EXPECT_EQ(muxer->GetDataOutput(), nullptr);
    EXPECT_EQ(muxer->GetFormatFile(), nullptr);
    EXPECT_EQ(muxer->GetStatistic()[0]["count"].GetInt64(), 10);
    try
    {
        muxer->GetOutputFormatName();
        ADD_FAILURE() << "no logic_error";
    }
    catch (const std::logic_error& error)
    {
        // The message goes on after the line break, so only its beginning is compared.
        EXPECT_THAT(error.what(), testing::StartsWith("Muxer is not opened\n"));
    }
}

TEST_F(MuxerFFTest, HeaderWithoutPacketsLogsAnError)
{
    LogCapture log;
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("empty.mkv")));
    muxer->AddStream(AudioCodec());
    muxer->WriteHeader(1);
    // Close does not throw for a recording without packets; it logs the error and leaves a file
    // that holds the header.
    muxer->Close();
    EXPECT_TRUE(log.Has(google::GLOG_ERROR, "There are no packets have been written into output container"));
    // These four bytes are the EBML id that opens a Matroska file.
    EXPECT_EQ(ReadFile(Path("empty.mkv")).substr(0, 4), std::string("\x1A\x45\xDF\xA3"));
}

// Packets that still wait for a decoding time stamp when the stream ends are written by Close.
TEST_F(MuxerFFTest, WaitingPacketsReachTheFileAtClose)
{
    LogCapture log;
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("pending.mkv")));
    muxer->AddStream(AudioCodec());
    muxer->WriteHeader(1);
    // Four packets of 10 ms (480 samples, 1920 bytes) with presentation times from 0 to 30000 µs
    // and no decoding times.
    for (std::int64_t i = 0; i < 4; ++i)
        muxer->Write(0, Packet(i * 10000, NO_TIME_STAMP, 10000, 1920));
    muxer->Close();
    EXPECT_EQ(ReadBack(Path("pending.mkv")).packetCounts, std::vector<int>{4});
    // The waiting packets count as written, so Close must not report an empty recording.
    EXPECT_FALSE(log.Contains("There are no packets"));
}

TEST_F(MuxerFFTest, ExistingFileIsNeverOverwritten)
{
    const std::string path = Path("precious.mkv");
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the muxer looks at the file.
    std::ofstream(path) << "precious content";
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path));
    muxer->AddStream(AudioCodec());
    ExpectMuxerError([&] { muxer->WriteHeader(1); }, "Can't create output file (File exists)", 33);
    // A muxer whose header failed can still be closed, and doing so must not touch the file it
    // refused to overwrite.
    muxer->Close();
    EXPECT_EQ(ReadFile(path), "precious content");

    // An empty file reserved by the caller is taken.
    std::ofstream(Path("reserved.mkv")).close();
    // The size makes the difference: a file with content is refused, one of zero bytes is filled.
    WriteSmallRecording(MuxerFF::Create(ContainerFile("matroska"), OutputAt(Path("reserved.mkv"))));
    EXPECT_EQ(ReadBack(Path("reserved.mkv")).packetCounts, (std::vector<int>{5, 5}));
}

TEST_F(MuxerFFTest, DestinationThatCannotBeCreatedGivesCode33)
{
    // A plain file standing where the path needs a folder.
    std::ofstream(Path("a-file")) << "x";
    // A folder no one may write into; as root its header is written as the user nobody, who may
    // pass through the test's home to it.
    const std::string locked = Path("locked");
    ::mkdir(locked.c_str(), 0555);
    std::filesystem::permissions(Lumetra::Testing::TemporaryHome(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // The flag marks the path to be opened without root's rights: root is not held back by a
    // folder's permission bits, so the locked folder would accept the file.
    const std::pair<std::string, bool> paths[] = {{Path("missing-folder/clip.mkv"), false},
                                                  {"/proc/clip.mkv", false},
                                                  {Path("a-file/clip.mkv"), false},
                                                  {locked + "/clip.mkv", true}};
    for (const auto& [path, unprivileged] : paths)
    {
        const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path));
        muxer->AddStream(AudioCodec());
        try
        {
            // Declared inside the try block, so it is gone before the handler runs, even when
            // WriteHeader throws; the checks and Close do not run under it.
            std::optional<Lumetra::Testing::UnprivilegedThread> asNobody;
            if (unprivileged)
                asNobody.emplace();
            muxer->WriteHeader(1);
            ADD_FAILURE() << "no error for " << path;
        }
        catch (const MuxerException& error)
        {
            // The four causes differ, but callers get one code for all of them; the system's
            // reason is in the description.
            EXPECT_EQ(CodeOf(error), 33) << path;
            EXPECT_THAT(Korvel::GetDescription(error), testing::StartsWith("Can't create output file (")) << path;
            if (unprivileged)
            {
                EXPECT_THAT(Korvel::GetDescription(error), testing::HasSubstr(std::strerror(EACCES)));
            }
            // The exception carries the path as well, so a caller can name the file without
            // parsing the text.
            const auto* file = boost::get_error_info<Korvel::TagFilename>(error);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(*file, path);
        }
        EXPECT_NO_THROW(muxer->Close());
    }
}

// The header is flushed to the file at once, so a full device is found before any packet.
TEST_F(MuxerFFTest, FullDeviceGivesNoSpaceCode22)
{
    // Linux lets this device be opened but fails each write to it with ENOSPC. Opening therefore
    // succeeds, and the error is the one for a full device, 22, not the one for a file that cannot
    // be created, 33.
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt("/dev/full"));
    muxer->AddStream(AudioCodec());
    ExpectMuxerError([&] { muxer->WriteHeader(1); }, "No space left on device", 22);
    EXPECT_NO_THROW(muxer->Close()) << "no header, no trailer";
}

// An output without a path that fails with the system error `error` once `room` bytes are written
// (the default: a full device).
class FailingOutput final : public Korvel::RefCounted<Korvel::Core::IDataOutput>
{
public:
    // With 4096 bytes of room, a write of 4000 leaves 96 and a following write of 200 throws.
    explicit FailingOutput(std::size_t room = 0, int error = ENOSPC) : m_room(room), m_error(error) {}
    // The empty path makes the muxer send its bytes through Write instead of letting FFmpeg open a
    // file.
    Korvel::ioPath GetPath() const override { return {}; }
    std::size_t Write(const void*, std::size_t size) override
    {
        // A write that does not fit is refused whole; nothing is taken from the room, so a smaller
        // one could still succeed later.
        if (size > m_room)
            boost::throw_exception(Korvel::Core::IOException(std::strerror(m_error)));
        m_room -= size;
        return size;
    }
    std::int64_t Seek(std::int64_t, int) override { return 0; }
    std::int64_t GetPosition() const override { return 0; }
    void Flush() override {}
    void Close() override {}

private:
    // Bytes that can still be taken before writes start to fail.
    std::size_t m_room;
    int m_error;
};

// A header larger than the write buffer meets the full device already.
TEST_F(MuxerFFTest, FullDeviceAtHeaderTime)
{
    auto file = ContainerFile("matroska");
    // The header has to carry these 100000 bytes, more than the buffer holds, so the output is
    // asked to write while the header is still being made.
    file->SetKorvelSpecificMetadata(std::string(100000, 'x'));
    const auto muxer = MuxerFF::Create(file, new FailingOutput);
    muxer->AddStream(AudioCodec());
    ExpectMuxerError([&] { muxer->WriteHeader(1); }, "No space left on device", 22);
    // A failed header counts as not written: packets are refused, and Close has no trailer to
    // write and nothing to report.
    ExpectMuxerError([&] { muxer->Write(0, Packet(0, 0)); }, "Can't write a packet before the header is written", -1);
    EXPECT_NO_THROW(muxer->Close()) << "no header, no trailer";
}

// The device fills up while packets are written: the write reports it with code 22, and the file
// cannot be completed either: Close says so once, after releasing everything.
TEST_F(MuxerFFTest, FullDeviceWhileWritingIsReported)
{
    LogCapture log;
    // Enough room for the header of one audio stream, but not for a packet of 19200 bytes.
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), new FailingOutput(4096));
    muxer->AddStream(AudioCodec());
    muxer->WriteHeader(1);
    ExpectMuxerError(
        [&] {
            // Buffering can delay the failure past the first packet, so the loop offers up to 1.92
            // MB against 4096 bytes of room; the exception ends it.
            for (std::int64_t i = 0; i < 100; ++i)
                muxer->Write(0, Packet(i * 100000, i * 100000, 100000, 19200));
        },
        "No space left on device", 22);
    EXPECT_TRUE(log.Has(google::GLOG_ERROR, "Muxer error: No space left on device"));
    // The first Close throws because the trailer cannot be written; the second finds everything
    // released and stays silent.
    ExpectMuxerError([&] { muxer->Close(); }, "No space left on device", 22);
    EXPECT_TRUE(log.Has(google::GLOG_ERROR, "Failed to write file trailer"));
    EXPECT_NO_THROW(muxer->Close());
}

// A packet the container refuses (its decoding time goes back) is left out with a log line; the
// packets around it reach the file.
TEST_F(MuxerFFTest, RefusedPacketIsLeftOutAndTheFileGoesOn)
{
    LogCapture log;
    const std::string path = Path("refused.mkv");
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path));
    muxer->AddStream(AudioCodec());
    muxer->WriteHeader(1);
    for (std::int64_t i = 0; i < 5; ++i)
    {
        EXPECT_NO_THROW(muxer->Write(0, Packet(i * 100000, i * 100000, 10000, 1920)));
        // The last accepted decoding time is 200000 µs, so a packet at 50000 goes back in time.
        if (i == 2)
        {
            EXPECT_NO_THROW(muxer->Write(0, Packet(50000, 50000, 10000, 1920)));
        }
    }
    // The line names FFmpeg's error by number, so the expected text is built from AVERROR(EINVAL).
    EXPECT_TRUE(log.Contains("FIXME: Muxer error (" + std::to_string(AVERROR(EINVAL)) + ")"));
    EXPECT_NO_THROW(muxer->Close());
    // Six packets were offered and five are in the file: the refused one is missing, and the two
    // after it are there.
    EXPECT_EQ(ReadBack(path).packetCounts, std::vector<int>{5});
}

// Puts a read-only descriptor in place of the one FFmpeg writes `path` through, so that every
// further write fails as on a closed descriptor.
void BreakDescriptorOf(const std::string& path)
{
    // The links under /proc/self/fd show resolved paths, so the path has to be resolved before
    // comparing.
    const std::string target = std::filesystem::canonical(path).string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // With an error code, a link that cannot be read gives an empty path and is passed over
        // instead of throwing.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() != target)
            continue;
        // Writing to a descriptor opened for reading fails with EBADF, as writing to a closed one
        // does.
        const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(readOnly, 0);
        // dup2 swaps the file behind the same number. FFmpeg keeps using that number, and no other
        // open can take it in between, as could happen after a plain close.
        ASSERT_GE(::dup2(readOnly, std::stoi(entry.path().filename().string())), 0);
        ::close(readOnly);
        return;
    }
    FAIL() << "no descriptor open on " << path;
}

// When the output itself fails, the write ends the recording with the system's reason (the FFmpeg
// error) and the muxer-failure code; Close then reports the unfinished file once.
TEST_F(MuxerFFTest, OutputFailureEndsTheRecordingWithItsReason)
{
    struct Case
    {
        const char* name;
        // The system error expected at the end; it also decides below how the output is made to
        // fail.
        int error;
    };
    for (const Case& failure : {Case{"input-output", EIO}, Case{"closed-descriptor", EBADF}})
    {
        const std::string path = Path(std::string(failure.name) + ".mkv");
        // The descriptor case needs a real file that FFmpeg opens itself; the other fails inside
        // the output object, after 8192 bytes of room for the header.
        const auto muxer = failure.error == EBADF
                               ? MuxerFF::Create(ContainerFile("matroska"), OutputAt(path))
                               : MuxerFF::Create(ContainerFile("matroska"), new FailingOutput(8192, failure.error));
        muxer->AddStream(AudioCodec());
        muxer->WriteHeader(1);
        // Done after the header is written, so the failure belongs to a packet and not to
        // WriteHeader.
        if (failure.error == EBADF)
            BreakDescriptorOf(path);
        try
        {
            for (std::int64_t i = 0; i < 100; ++i)
                muxer->Write(0, Packet(i * 100000, i * 100000, 100000, 19200));
            ADD_FAILURE() << failure.name << ": every write succeeded";
        }
        catch (const MuxerException& error)
        {
            // A full device has its own code, 22; other output errors share 11 and are told apart
            // by the attached FFmpeg error.
            EXPECT_EQ(CodeOf(error), 11) << failure.name;
            const auto* ffmpegError = boost::get_error_info<Korvel::Proc::TagFFmpegError>(error);
            ASSERT_NE(ffmpegError, nullptr) << failure.name;
            EXPECT_EQ(*ffmpegError, AVERROR(failure.error)) << failure.name;
            EXPECT_EQ(Korvel::GetDescription(error), "Muxer error (" + std::string(std::strerror(failure.error)) + ")")
                << failure.name;
        }
        // The trailer cannot be written either, so the first Close throws and the second does
        // nothing.
        EXPECT_THROW(muxer->Close(), MuxerException) << failure.name;
        EXPECT_NO_THROW(muxer->Close()) << failure.name;
    }
}

TEST_F(MuxerFFTest, OutputWithoutPathIsWrittenThroughTheOutput)
{
    const auto memory = Korvel::Core::DataOutputString::Create();
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), memory);
    WriteSmallRecording(muxer);
    // Stops an empty output here, before its first bytes are compared.
    ASSERT_GT(memory->GetString().size(), 4u);
    EXPECT_EQ(memory->GetString().substr(0, 4), std::string("\x1A\x45\xDF\xA3"));
    // Without a path the statistic still has the entry, with an empty text.
    EXPECT_EQ(muxer->GetStatistic()[0]["Destination"].GetString(), "");
}

TEST_F(MuxerFFTest, ImageContainersPipeWithoutPath)
{
    // Without a path the images go one after another into a single stream, which is what
    // image2pipe does; with a path, image2 puts a frame number in place of %03d.
    EXPECT_EQ(MuxerFF::Create(ContainerFile("png"), Korvel::Core::DataOutputString::Create())->GetOutputFormatName(),
              "image2pipe");
    EXPECT_EQ(MuxerFF::Create(ContainerFile("png"), OutputAt(Path("frame-%03d.png")))->GetOutputFormatName(), "image2");
    // A container name need not be FFmpeg's format name: wmv is written by the asf muxer.
    EXPECT_EQ(MuxerFF::Create(ContainerFile("wmv"), OutputAt(Path("clip.wmv")))->GetOutputFormatName(), "asf");
}

// "+faststart" moves the index before the media data; "+use_metadata_tags" keeps own keys.
TEST_F(MuxerFFTest, Mp4OptionsReachFFmpeg)
{
    auto file = ContainerFile(IFormatFile::FORMAT_MP4);
    (*file)[IFormatFile::TAG_PROGRESSIVE_READ] = true;
    file->SetKorvelSpecificMetadata(DOCUMENT);
    const auto muxer = MuxerFF::Create(file, OutputAt(Path("clip.mp4")));
    muxer->AddStream(VideoCodec("mjpeg"));
    muxer->WriteHeader(1);
    // Five packets are enough to give the file a media data box whose place can be compared with
    // the index.
    for (std::int64_t i = 0; i < 5; ++i)
        muxer->Write(0, Packet(i * 33333, i * 33333, 33333, 512));
    muxer->Close();

    const std::string bytes = ReadFile(Path("clip.mp4"));
    // Both boxes must be found first: npos is the largest value, so a missing mdat would pass the
    // comparison below.
    ASSERT_NE(bytes.find("moov"), std::string::npos);
    ASSERT_NE(bytes.find("mdat"), std::string::npos);
    EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
    const FileContents contents = ReadBack(Path("clip.mp4"));
    // MP4 keeps the key's spelling, where Matroska turns it into upper case.
    ASSERT_EQ(contents.tags.count("korvelMetadata"), 1u);
    EXPECT_EQ(contents.tags.at("korvelMetadata"), DOCUMENT);
}
}
