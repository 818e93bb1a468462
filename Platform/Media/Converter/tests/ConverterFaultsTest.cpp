// The output file is the engine's own and only complete files stay; failures end in OnError.

#include "ConverterTestSupport.h"

#include <Lumetra/Testing/SmallFileSystem.h>

#include <fstream>

namespace
{
using namespace ConverterTesting;
using Korvel::Proc::TranscodingErrors;
using Korvel::Rv::IConverterObserver;

// A file that cannot be opened gives an empty string, so a deleted target fails the comparison
// with "precious" just as an overwritten one does.
std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ConverterTest, AnExistingTargetIsNeverOverwritten)
{
    const std::string target = MediaFixtures::WriteFile("out_existing.mkv", "precious");
    Recorder recorder;
    Convert(VideoRequest(m_source, target, "mkv_h_264"), recorder);
    ASSERT_TRUE(recorder.error);
    EXPECT_EQ(recorder.error->GetErrorCode(), Korvel::Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED);
    EXPECT_EQ(Content(target), "precious");
}

TEST_F(ConverterTest, AnEmptyReservationIsTakenOver)
{
    const std::string target = Target("reserved.mkv");
    // The temporary stream creates the file and closes it at once, leaving zero bytes. That is the
    // difference from the test above, where a target with content is refused.
    std::ofstream{target};
    Recorder recorder;
    Convert(VideoRequest(m_source, target, "mkv_h_264"), recorder);
    EXPECT_EQ(recorder.stopReason, IConverterObserver::Finished);
    // Finished alone would not prove that the reserved file was filled; reading the codec back
    // does.
    EXPECT_EQ(Probe(target, "stream=codec_name", "v:0"), "h264");
}

struct FailureCase
{
    // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    std::string name;
    std::function<std::string()> source; // made when the case runs
    std::string preset;
    std::vector<std::pair<std::int64_t, std::int64_t>> cuts;
    TranscodingErrors code;
};

class ConverterFailureTest : public ConverterTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ConverterFailureTest, EndsInOnErrorWithoutAFile)
{
    const FailureCase& failure = GetParam();
    const std::string source = failure.source();
    // An empty path means the fixture could not be made. Stopping here keeps that from passing as
    // the input error a case expects.
    ASSERT_FALSE(source.empty());
    const std::string target = Target("out.out");
    Recorder recorder;
    Convert(VideoRequest(source, target, failure.preset, failure.cuts), recorder);
    ASSERT_TRUE(recorder.error) << "ended with " << (recorder.stopReason ? *recorder.stopReason : -1);
    EXPECT_EQ(recorder.error->GetErrorCode(), failure.code) << recorder.error->GetDescription();
    // An error is the one end: no OnStop may come before or after it.
    EXPECT_EQ(recorder.Ends(), 1);
    EXPECT_TRUE(recorder.allOnGuiThread);
    EXPECT_FALSE(std::filesystem::exists(target));
}



// The two cut cases give a list that is not empty yet selects nothing. The source lasts 10 s, so
// 11 s to 12 s lies past its end; -5 s to 0 lies before its start, and 3 s to 3 s has no length.
// Both must fail instead of exporting the whole recording.
INSTANTIATE_TEST_SUITE_P(
    Sources, ConverterFailureTest,
    testing::Values(
        FailureCase{"MissingSource", [] { return MediaFixtures::Folder() + "/none.mkv"; }, "mkv_h_264", {},
                    Korvel::Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND},
        FailureCase{"UnreadableSource", [] { return MediaFixtures::WriteFile("garbage.mkv", "no media here"); },
                    "mkv_h_264", {}, Korvel::Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED},
        FailureCase{"AudioPresetOnASilentRecording", [] { return CountingSource(false); }, "m4a_aac", {},
                    Korvel::Proc::TRANSCODING_ERROR_NO_AUDIO_FOR_AUDIO_EXPORT},
        FailureCase{"CutsBeyondTheEnd", [] { return CountingSource(); }, "mkv_h_264", {{11 * S, 12 * S}},
                    Korvel::Proc::TRANSCODING_ERROR_FILTER_FAILURE},
        FailureCase{"NegativeEmptyCuts", [] { return CountingSource(); }, "mkv_h_264", {{-5 * S, 0}, {3 * S, 3 * S}},
                    Korvel::Proc::TRANSCODING_ERROR_FILTER_FAILURE}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ConverterTest, AFullDiskGivesCode22AndNoFile)
{
    const std::string mountPoint = m_folder + "/small";
    // The size must agree with the filler loop below, which counts in blocks of this same 20 MiB.
    Lumetra::Testing::SmallFileSystem disk(QString::fromStdString(mountPoint), "20m");
    if (!disk.Mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    {
        // All but 64 kB taken: the export runs out of room on its way.
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        // A block is 65,536 bytes, 16 to the MiB, so the disk holds 320 and the loop writes 319.
        // The enclosing braces matter too: they close the stream, which flushes its buffer before
        // the export starts.
        const std::string block(64 << 10, 'x');
        for (int part = 0; part < 20 * 16 - 1; ++part)
            filler << block;
    }
    const std::string target = mountPoint + "/out.mkv";
    Recorder recorder;
    Convert(VideoRequest(m_source, target, "mkv_h_264"), recorder);
    ASSERT_TRUE(recorder.error) << "ended without error";
    EXPECT_EQ(recorder.error->GetErrorCode(), Korvel::Proc::TRANSCODING_ERROR_NO_SPACE_LEFT)
        << recorder.error->GetDescription();
    // The partial file must go even though the disk is full.
    EXPECT_FALSE(std::filesystem::exists(target));
}
}
