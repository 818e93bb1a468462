// A Matroska recording whose output fills up part-way: what was written up to the last whole
// cluster stays, and the file ends there, so it plays to its end without complaint.

#include "MuxerTestSupport.h"

#include <Korvel/Proc/MuxerFF.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::MuxerException;
using Korvel::Proc::MuxerFF;

// A tmpfs of `size` at `mountPoint` for the test's life; Mounted() is false without the right to mount.
class SmallVolume
{
public:
    SmallVolume(const std::string& mountPoint, const std::string& size) : m_mountPoint(mountPoint)
    {
        std::filesystem::create_directories(mountPoint);
        m_mounted = ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallVolume()
    {
        if (m_mounted)
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_mountPoint;
    bool m_mounted = false;
};

// Limits the size of every file this process writes while it lives; a write beyond it fails with
// EFBIG instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
    bool m_set = false;
};

struct Decoded
{
    int exitCode = -1;
    std::string errors;
};

// `ffmpeg -v error` decoding the whole file: its exit code and what it complains about (nothing
// for a sound file). `logPath` takes its error output.
Decoded DecodeWithFFmpeg(const std::string& path, const std::string& logPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* const arguments[] = {"ffmpeg", "-nostdin", "-v", "error", "-i", path.c_str(), "-f", "null", "-", nullptr};
    pid_t child = 0;
    Decoded decoded;
    if (posix_spawnp(&child, "ffmpeg", &actions, nullptr, const_cast<char* const*>(arguments), environ) == 0)
    {
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
            decoded.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream log(logPath);
    decoded.errors.assign(std::istreambuf_iterator<char>(log), {});
    return decoded;
}

// 8 kHz stereo PCM in packets of 100 ms. A cluster closes once it spans more than five seconds
// (at most 51 packets, some 160 KB): a few fit the room.
constexpr std::int64_t PACKET_US = 100000;
constexpr std::size_t PACKET_BYTES = 3200;
constexpr int PACKETS_PER_CLUSTER = 51;
constexpr std::uintmax_t CLUSTER_BYTES = PACKETS_PER_CLUSTER * (PACKET_BYTES + 16);
// Bytes the output takes (a "600k" tmpfs holds a little more).
constexpr rlim_t ROOM = 600000;

struct FullCase
{
    const char* name;
    // "tmpfs": a small volume that fills up (ENOSPC); "limit": the file size limit (EFBIG).
    const char* seam;
    int code; // of the write that meets the end
};

void PrintTo(const FullCase& test, std::ostream* out)
{
    *out << test.name;
}

class OutputFillsUp : public testing::TestWithParam<FullCase>
{
protected:
    std::string m_folder = TestFolder(std::string("FullOutput") + GetParam().name);
};

TEST_P(OutputFillsUp, FileEndsOnTheLastWholeCluster)
{
    const FullCase& test = GetParam();
    const bool onVolume = std::string(test.seam) == "tmpfs";
    const std::string folder = onVolume ? m_folder + "/small" : m_folder;
    const std::string path = folder + "/recording.mkv";
    std::optional<SmallVolume> volume;
    std::optional<FileSizeLimit> limit;
    if (onVolume && !volume.emplace(folder, "600k").Mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs the right to mount)";

    const auto muxer = MuxerFF::Create(ContainerFile("matroska"), OutputAt(path));
    muxer->AddStream(AudioCodec("pcm_s16le", 8000));
    muxer->WriteHeader(1);
    if (!onVolume)
    {
        ASSERT_TRUE(limit.emplace(ROOM).Set());
    }
    int written = 0;
    try
    {
        for (; written < 10000; ++written)
            muxer->Write(0, Packet(written * PACKET_US, written * PACKET_US, PACKET_US, PACKET_BYTES));
        ADD_FAILURE() << "the output never filled up";
    }
    catch (const MuxerException& error)
    {
        EXPECT_EQ(CodeOf(error), test.code);
    }
    EXPECT_THROW(muxer->Close(), MuxerException) << "the recording is not complete";
    limit.reset();

    const Decoded decoded = DecodeWithFFmpeg(path, m_folder + "/decode.log");
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.errors, "");
    // Only the cluster cut short is gone from the file. FFmpeg learns of the failed write when it
    // hands over the next cluster, so the packets of one more cluster never reached the file.
    EXPECT_GT(std::filesystem::file_size(path), ROOM - CLUSTER_BYTES);
    const FileContents contents = ReadBack(path);
    ASSERT_EQ(contents.packetCounts.size(), 1u);
    EXPECT_LE(contents.packetCounts[0], written);
    EXPECT_GE(contents.packetCounts[0], written - 2 * PACKETS_PER_CLUSTER);
    EXPECT_GE(contents.packetCounts[0], PACKETS_PER_CLUSTER);
}

INSTANTIATE_TEST_SUITE_P(Seams, OutputFillsUp,
                         testing::Values(FullCase{"FullVolume", "tmpfs", 22}, FullCase{"FileSizeLimit", "limit", 11}),
                         [](const testing::TestParamInfo<FullCase>& info) { return std::string(info.param.name); });
}
