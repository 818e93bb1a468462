// A recording whose process was killed while it wrote a cluster is cut back, at the next start,
// to the end of its last whole cluster; the files of running processes are not touched.

#include "MuxerTestSupport.h"

#include <Korvel/Proc/MuxerFF.h>
#include <Korvel/Proc/UnfinishedRecordings.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::CutRecordingsLeftByEndedProcesses;
using Korvel::Proc::MuxerFF;
using Korvel::Proc::UnfinishedRecording;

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

// What a killed muxer leaves: whole clusters, then the head of one that the kill cut short.
std::uintmax_t WriteUnfinishedRecording(const std::string& path)
{
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path + ".writing"));
    muxer->AddStream(AudioCodec("pcm_s16le", 48000));
    muxer->WriteHeader(1);
    for (int packet = 0; packet < 40; ++packet)
        muxer->Write(0, Packet(packet * 20000, packet * 20000, 20000, packet % 10 == 9 ? 6000000 : 3840));
    std::filesystem::copy_file(path + ".writing", path);
    const std::uintmax_t whole = std::filesystem::file_size(path);
    std::ofstream(path, std::ios::app | std::ios::binary) << std::string("\x1F\x43\xB6\x75\x10\x01\x00\x00", 8)
                                                         << std::string(4000, '\0');
    muxer->Close();
    return whole;
}
}

TEST(UnfinishedRecordings, FileOfAnEndedProcessIsCutBackAndOneBeingWrittenIsLeft)
{
    const std::string folder = TestFolder("UnfinishedRecordings");
    const std::string left = folder + "/left.mkv";
    const std::string writing = folder + "/writing.mkv";
    RecordedByAnEndedProcess(left);
    const UnfinishedRecording beingWritten(writing);
    const std::uintmax_t wholeOfLeft = WriteUnfinishedRecording(left);
    WriteUnfinishedRecording(writing);
    const std::uintmax_t sizeOfWriting = std::filesystem::file_size(writing);

    EXPECT_EQ(CutRecordingsLeftByEndedProcesses(), 1);

    EXPECT_EQ(std::filesystem::file_size(left), wholeOfLeft) << "cut back to its last whole cluster";
    EXPECT_GT(ReadBack(left).packetCounts.at(0), 10);
    EXPECT_EQ(std::filesystem::file_size(writing), sizeOfWriting) << "a file being written is not touched";
    EXPECT_EQ(CutRecordingsLeftByEndedProcesses(), 0) << "the ended process's record went with the cut";
}
