// bench_frame_swap [rounds] [folder]: see CMakeLists.txt.

#include <Korvel/PhotoCore/FrameStorage.h>

#include <Korvel/Proc/DataVideoFF.h>

#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
using FramePtr = Korvel::PhotoCore::FrameStorage::FramePtr;
namespace fs = std::filesystem;

constexpr std::uint32_t WIDTH = 1920;
constexpr std::uint32_t HEIGHT = 1080;
constexpr std::size_t FRAME_BYTES = std::size_t{WIDTH} * 4 * HEIGHT;
// Rounds up to cover at least 1 GiB: a frame has 8,294,400 bytes, 129 of them fall short, so the
// count is 130.
constexpr std::size_t FRAME_COUNT = ((std::size_t{1} << 30) + FRAME_BYTES - 1) / FRAME_BYTES;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes a copy because sorting reorders it. The list must not be empty; with an even count the
// upper middle value is returned, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fills each row with a byte that depends on frame and row, so neighbouring rows differ: frame 9,
// row 0 gets 279 & 0xFF = 23. Writing the rows here also touches the memory before a timing
// starts.
std::vector<FramePtr> MakeFrames()
{
    std::vector<FramePtr> frames;
    for (std::size_t index = 0; index < FRAME_COUNT; ++index)
    {
        FramePtr frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {WIDTH, HEIGHT, 1, 1});
        const auto plane = frame->GetPlane(0);
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            std::memset(plane.GetRow(row), static_cast<int>((index * 31 + row) & 0xFF), plane.GetRowWidth());
        frames.push_back(frame);
    }
    return frames;
}

Korvel::PhotoCore::FrameStorage::NameGenerator Names()
{
    // The counter is shared, so copies of the generator continue one sequence and do not repeat a
    // name. Each call of Names starts again at frame-0.
    auto counter = std::make_shared<int>(0);
    return [counter] { return "frame-" + std::to_string((*counter)++); };
}

// One write call may take fewer bytes than asked for, so the loop advances by what was accepted
// until nothing is left.
bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0)
    {
        const ssize_t count = ::read(fd, bytes, size);
        // A count of 0 is the end of the file, so a file shorter than expected fails instead of
        // leaving the buffer partly filled.
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// The same bytes as the store's files (a 20-byte header and the rows), with plain system calls.
double PlainWrite(const fs::path& folder, const std::vector<FramePtr>& frames)
{
    // Done before the clock starts, so that making the folder is not timed.
    fs::create_directories(folder);
    const auto start = Clock::now();
    char header[20] = {};
    for (std::size_t index = 0; index < frames.size(); ++index)
    {
        const std::string path = (folder / ("plain-" + std::to_string(index))).string();
        // O_EXCL refuses an existing file, so each call needs a folder without earlier plain
        // files; main names one per round.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const auto plane = static_cast<const Korvel::Proc::IDataVideo&>(*frames[index]).GetPlane(0);
        // The checks run left to right, so nothing is written to a descriptor that failed to open.
        // Closing is part of the timed work, and an error it reports counts as a failed write.
        if (fd < 0 || !WriteAll(fd, header, sizeof(header)) || !WriteAll(fd, plane.GetData(), plane.GetSize())
            || ::close(fd) != 0)
        {
            std::fprintf(stderr, "plain write of %s failed\n", path.c_str());
            std::exit(1);
        }
    }
    return Seconds(start);
}

// Into frames of the same kind as the store makes, so that both sides allocate alike.
double PlainRead(const fs::path& folder, std::size_t count)
{
    // Holds the frames until the function returns. The elapsed time is computed before they are
    // destroyed, so freeing them is not measured.
    std::vector<FramePtr> buffers;
    const auto start = Clock::now();
    char header[20];
    for (std::size_t index = 0; index < count; ++index)
    {
        const std::string path = (folder / ("plain-" + std::to_string(index))).string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        buffers.push_back(Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, {WIDTH, HEIGHT, 1, 1}));
        if (fd < 0 || !ReadAll(fd, header, sizeof(header))
            || !ReadAll(fd, buffers.back()->GetPlane(0).GetData(), FRAME_BYTES))
        {
            std::fprintf(stderr, "plain read of %s failed\n", path.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
    return Seconds(start);
}

// Durations in seconds of one round through the store; Report turns them into milliseconds.
struct StoreTimes
{
    double out = 0;
    double in = 0;
};

// Times one trip of the frames out to disk and back. Adding them to the store is left out of both
// figures.
StoreTimes StoreRound(const fs::path& folder, const std::vector<FramePtr>& frames)
{
    StoreTimes times;
    Korvel::PhotoCore::FrameStorage store(Korvel::ioPath(folder), Names());
    for (const FramePtr& frame : frames)
        store.AddFrame(frame);
    auto start = Clock::now();
    store.SwapExcept({});
    // SwapExcept hands the writing to another thread, so the time out is complete only after this
    // wait.
    store.WaitForSwap();
    times.out = Seconds(start);
    // A frame still in memory would make the read-back below measure no disk access, so the run
    // ends here.
    if (store.GetSize() != 0)
    {
        std::fprintf(stderr, "frames stayed in memory\n");
        std::exit(1);
    }
    start = Clock::now();
    // Asks for the frames by the numbers 0 to size - 1, and ends the program if one comes back
    // null.
    for (Korvel::Index index = 0; index < frames.size(); ++index)
        if (!store.GetFrame(index))
            std::exit(1);
    times.in = Seconds(start);
    return times;
}

// Times are in seconds. If the store is empty before the first measured call, calls stays 0 and so
// do both times.
struct Latency
{
    double longest = 0;
    double median = 0;
    std::size_t calls = 0;
};

// SwapExcept of the owner thread, called every millisecond while the swap thread writes.
Latency SwapExceptLatency(const fs::path& folder, const std::vector<FramePtr>& frames)
{
    Korvel::PhotoCore::FrameStorage store(Korvel::ioPath(folder), Names());
    // Holds the index of each frame, so the repeated calls below ask for nothing more to be
    // swapped out and measure the cost of the call itself.
    std::vector<Korvel::Index> keepAll;
    for (const FramePtr& frame : frames)
        keepAll.push_back(store.AddFrame(frame));
    store.SwapExcept({});
    std::vector<double> times;
    // Ends when the last frame has left memory, so it relies on the first request running to
    // completion although the later calls name those frames as ones to keep.
    while (store.GetSize() > 0)
    {
        const auto start = Clock::now();
        store.SwapExcept(keepAll);
        times.push_back(Seconds(start));
        // Outside the measured span, so the pause does not enter the latency.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    store.WaitForSwap();
    Latency latency;
    latency.calls = times.size();
    if (!times.empty())
    {
        latency.longest = *std::max_element(times.begin(), times.end());
        latency.median = Median(times);
    }
    return latency;
}

// Takes seconds and prints milliseconds. The target bounds the ratio: 110 ms against a reference
// of 100 ms is 1.1 and meets 1.25.
void Report(const char* what, double ours, double reference, double target)
{
    const double ratio = ours / reference;
    std::printf("%-44s %9.2f ms  reference %9.2f ms  ratio %6.3f  target <= %.2f  %s\n", what, ours * 1e3,
                reference * 1e3, ratio, target, ratio <= target ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    // Frames come from the heap and freed ones stay there, so that after the first round neither
    // side pays for fresh pages and the comparison shows the store's own cost.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Set before glog is initialised; messages below error level stay out of the printed table.
    FLAGS_minloglevel = google::GLOG_ERROR;
    google::InitGoogleLogging(argv[0]);
    // Text that is not a number becomes 0 in atoi and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string base = argc > 2 ? argv[2] : fs::temp_directory_path().string();
    std::string pattern = base + "/bench_frame_swap-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern names the real folder only after
    // this call and root must be built later.
    if (!::mkdtemp(pattern.data()))
    {
        std::fprintf(stderr, "cannot make a folder in %s\n", base.c_str());
        return 1;
    }
    const fs::path root(pattern);

    std::printf("%zu frames of %ux%u BGRA, %.2f GiB, %d rounds, folder %s\n", FRAME_COUNT, WIDTH, HEIGHT,
                FRAME_COUNT * FRAME_BYTES / double(1 << 30), rounds, root.c_str());
    // Made once and given to both sides, so that they write the same pictures and filling them is
    // not timed.
    const std::vector<FramePtr> frames = MakeFrames();
    std::vector<double> plainOut, plainIn, storeOut, storeIn;
    // Each side starts with the dirty pages of the other written back, and the sides take turns
    // at going first.
    // Round 0 warms the heap up and is not counted.
    for (int round = 0; round <= rounds; ++round)
    {
        // Drops what round 0 measured. The loop makes rounds + 1 passes, leaving exactly rounds
        // values in each list.
        if (round == 1)
            plainOut.clear(), plainIn.clear(), storeOut.clear(), storeIn.clear();
        for (int turn = 0; turn < 2; ++turn)
        {
            ::sync();
            // The parity swaps the order from round to round: in round 1 the store goes first, in
            // round 2 the plain calls do.
            if ((round + turn) % 2 == 0)
            {
                const fs::path plainFolder = root / ("plain-" + std::to_string(round));
                plainOut.push_back(PlainWrite(plainFolder, frames));
                plainIn.push_back(PlainRead(plainFolder, frames.size()));
                fs::remove_all(plainFolder);
            }
            else
            {
                const StoreTimes times = StoreRound(root / ("store-" + std::to_string(round)), frames);
                storeOut.push_back(times.out);
                storeIn.push_back(times.in);
            }
        }
    }
    ::sync();
    const Latency latency = SwapExceptLatency(root / "latency", frames);
    fs::remove_all(root);

    Report("swap out (SwapExcept until written)", Median(storeOut), Median(plainOut), 1.25);
    Report("read back (GetFrame of every frame)", Median(storeIn), Median(plainIn), 1.25);
    // The average time to swap out one frame is the scale for the latency: 1.3 s for 130 frames
    // gives 10 ms, so the longest call may take 0.5 ms.
    const double oneFrame = Median(storeOut) / FRAME_COUNT;
    Report("longest SwapExcept while writing / one frame", latency.longest, oneFrame, 0.05);
    std::printf("SwapExcept while writing: %zu calls, median %.3f ms\n", latency.calls, latency.median * 1e3);
    // A missed target is visible only in the report; the exit status stays 0.
    return 0;
}
