// A recording whose process dies at any moment (SIGKILL: nothing more is written) leaves a
// Matroska file that ends on a whole cluster: at every point between two packets, the file as it
// stands on disk has nothing after its last whole element.

#include "MuxerTestSupport.h"
#include "WholeClusterEnd.h"

#include <Korvel/Proc/MuxerFF.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::MuxerFF;
using Korvel::Proc::MuxerDetails::CutBackToLastWholeElement;

// 48 kHz stereo PCM in packets of 20 ms (3840 bytes), every 5th one a burst of 1.2 MB as a key
// frame of a big screen is, written over 0.6 s: FFmpeg closes a cluster when it grows past 5 MB,
// between the muxer's half-second flushes, and hands it over in pieces of its buffer's size.
TEST(KilledMidway, TheFileOnDiskAlwaysEndsOnAWholeElement)
{
    const std::string folder = TestFolder("KilledMidway");
    const std::string path = folder + "/recording.mkv";
    const std::string snapshot = folder + "/as-left.mkv";
    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path));
    muxer->AddStream(AudioCodec("pcm_s16le", 48000));
    muxer->WriteHeader(1);
    constexpr std::int64_t PACKET_US = 20000;
    int cutShort = 0;
    for (int packet = 0; packet < 60; ++packet)
    {
        const std::size_t size = packet % 5 == 4 ? 1200000 : 3840;
        muxer->Write(0, Packet(packet * PACKET_US, packet * PACKET_US, PACKET_US, size));
        std::filesystem::copy_file(path, snapshot, std::filesystem::copy_options::overwrite_existing);
        if (CutBackToLastWholeElement(snapshot) > 0)
            ++cutShort;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(cutShort, 0) << "times the file ended inside an element";
    const FileContents left = ReadBack(snapshot);
    ASSERT_EQ(left.packetCounts.size(), 1u);
    EXPECT_GT(left.packetCounts[0], 20) << "the closed clusters reached the file";
    muxer->Close();
    EXPECT_EQ(ReadBack(path).packetCounts, std::vector<int>{60});
}
}
