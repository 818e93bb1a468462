// A recording whose process was killed while it wrote a cluster is cut back, at the next start,
// to the end of its last whole cluster; the files of running processes are not touched.

#include "MuxerTestSupport.h"

#include <Korvel/Proc/MuxerFF.h>
#include <Korvel/Proc/UnfinishedRecordings.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::CutRecordingsLeftByEndedProcesses;
using Korvel::Proc::MuxerFF;
using Korvel::Proc::UnfinishedRecording;

constexpr std::uintmax_t PAGE = 4096;

// A process that starts writing `path` and is ended before it finishes it.
void RecordedByAnEndedProcess(const std::string& path)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        new UnfinishedRecording(path); // never finished: the process ends with it on record
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

// What a killed muxer leaves when the kernel ended its write of a cluster between two pages:
// whole clusters, then the first pages of the next one. Answers where its last whole cluster ends.
std::uintmax_t WriteRecordingCutInsideACluster(const std::string& path)
{
    const std::string writing = path + ".writing";
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(writing));
    muxer->AddStream(AudioCodec("pcm_s16le", 48000));
    muxer->WriteHeader(1);
    // The muxer hands the file whole elements only: every size the file has is an element's end.
    std::set<std::uintmax_t> elementEnds;
    for (int packet = 0; packet < 40; ++packet)
    {
        muxer->Write(0, Packet(packet * 20000, packet * 20000, 20000, packet % 10 == 9 ? 6000000 : 3840));
        elementEnds.insert(std::filesystem::file_size(writing));
    }
    std::filesystem::copy_file(writing, path);
    muxer->Close();
    const std::uintmax_t end = *elementEnds.rbegin();
    const std::uintmax_t lastWholeEnd = *std::next(elementEnds.rbegin());
    const std::uintmax_t cutAt = (lastWholeEnd + end) / 2 / PAGE * PAGE;
    EXPECT_LT(lastWholeEnd, cutAt) << "a cluster of more than two pages";
    std::filesystem::resize_file(path, cutAt);
    return lastWholeEnd;
}

// What FFmpeg reports (errors and worse) as it reads the whole file.
std::string ComplaintsOnReading(const std::string& path)
{
    static std::string complaints;
    complaints.clear();
    av_log_set_callback([](void*, int level, const char* format, va_list arguments) {
        char line[1024];
        std::vsnprintf(line, sizeof(line), format, arguments);
        if (level <= AV_LOG_ERROR)
            complaints += line;
    });
    ReadBack(path);
    av_log_set_callback(&av_log_default_callback);
    return complaints;
}
}

TEST(UnfinishedRecordings, FileOfAnEndedProcessIsCutBackAndOneBeingWrittenIsLeft)
{
    const std::string folder = TestFolder("UnfinishedRecordings");
    const std::string left = folder + "/left.mkv";
    const std::string writing = folder + "/writing.mkv";
    RecordedByAnEndedProcess(left);
    const UnfinishedRecording beingWritten(writing);
    const std::uintmax_t wholeOfLeft = WriteRecordingCutInsideACluster(left);
    WriteRecordingCutInsideACluster(writing);
    const std::uintmax_t sizeOfWriting = std::filesystem::file_size(writing);
    ASSERT_NE(ComplaintsOnReading(left), "") << "a file that ends inside a cluster does not play clean";

    EXPECT_EQ(CutRecordingsLeftByEndedProcesses(), 1);

    EXPECT_EQ(std::filesystem::file_size(left), wholeOfLeft) << "cut back to its last whole cluster";
    EXPECT_EQ(ComplaintsOnReading(left), "") << "plays to its end";
    EXPECT_GT(ReadBack(left).packetCounts.at(0), 10);
    EXPECT_EQ(std::filesystem::file_size(writing), sizeOfWriting) << "a file being written is not touched";
    EXPECT_EQ(CutRecordingsLeftByEndedProcesses(), 0) << "the ended process's record went with the cut";
}
