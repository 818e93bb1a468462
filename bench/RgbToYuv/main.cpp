// bench_rgb_to_yuv [--size WxH] [--frames N]
//
// CPU time per picture of the conversion the encoder runs on every grabbed screen picture
// (4-byte BGR0 to limited-range YUV 4:2:0; the media core's path on this processor) against the
// same conversion through libyuv's row functions a row pair at a time (the path of processors
// without AVX2, and this one's before the one-pass conversion) and against one libyuv call over
// the picture. As in a recording, every picture is fresh: another thread, on another core, copies
// it row by row into the source before each conversion, as the X server writes a grab into the
// shared segment, and the converted pictures are three encoder pictures used in turn. The three
// ways take turns picture by picture, so they see the same machine. CPU time is the process's
// (band helpers included) while the copying thread sleeps. Prints ms per picture (median and
// mean) and the ratios against the libyuv row-pair path.

#include "video/FastRgbToYuv.h"

extern "C"
{
#include <libavutil/frame.h>
}
#include <libyuv/convert.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using Korvel::Core::Details::ConvertRgbToYuv420Fast;
using Korvel::Core::Details::ConvertRgbToYuv420ThroughLibyuv;
using Korvel::Core::Details::ImageOf;
using Korvel::Core::Details::ImageRef;

namespace
{
struct FrameFree
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameFree>;

Frame NewFrame(AVPixelFormat format, int width, int height)
{
    Frame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
    {
        std::fprintf(stderr, "can't allocate a %dx%d picture\n", width, height);
        std::exit(1);
    }
    return frame;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processors this program may run on.
std::vector<int> AllowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    return processors;
}

void PinTo(int processor)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// Copies one of two pictures, in turn, into the source whenever asked, on its own processor.
class PictureWriter
{
public:
    PictureWriter(AVFrame& source, int processor) : m_source(source)
    {
        const std::size_t bytes = static_cast<std::size_t>(source.linesize[0]) * source.height;
        std::uint32_t state = 2463534242u;
        for (std::vector<std::uint8_t>& picture : m_pictures)
        {
            picture.resize(bytes);
            for (std::uint8_t& byte : picture)
            {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                byte = static_cast<std::uint8_t>(state);
            }
        }
        m_thread = std::thread([this, processor] {
            PinTo(processor);
            Run();
        });
    }

    ~PictureWriter()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // Returns once a fresh picture is in the source.
    void WriteNext()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_asked;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_written == m_asked; });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_changed.wait(lock, [&] { return m_stopping || m_written < m_asked; });
            if (m_stopping)
                return;
            const std::vector<std::uint8_t>& picture = m_pictures[m_written % 2];
            const std::size_t rowBytes = static_cast<std::size_t>(m_source.linesize[0]);
            for (int row = 0; row < m_source.height; ++row)
                std::memcpy(m_source.data[0] + row * rowBytes, picture.data() + row * rowBytes, rowBytes);
            ++m_written;
            m_changed.notify_all();
        }
    }

    AVFrame& m_source;
    std::vector<std::uint8_t> m_pictures[2];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_asked = 0;
    long m_written = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

bool OneLibyuvCall(const ImageRef& source, const ImageRef& destination)
{
    return libyuv::ARGBToI420(source.data[0], source.linesize[0], destination.data[0], destination.linesize[0],
                              destination.data[1], destination.linesize[1], destination.data[2],
                              destination.linesize[2], source.width, source.height)
           == 0;
}

struct Way
{
    const char* name;
    bool (*convert)(const ImageRef&, const ImageRef&);
    std::vector<double> seconds;

    double Median() const
    {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double Mean() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size(); }
};
}

int main(int argc, char** argv)
{
    int width = 1920;
    int height = 1080;
    int frames = 600;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            continue;
        if (option == "--frames" && (frames = std::atoi(argv[i + 1])) > 0)
            continue;
        std::fprintf(stderr, "usage: %s [--size WxH] [--frames N]\n", argv[0]);
        return 2;
    }

    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
    {
        std::fprintf(stderr, "needs two processors, one to write the pictures and one to convert them\n");
        return 2;
    }
    PinTo(processors[0]);
    Frame source = NewFrame(AV_PIX_FMT_BGR0, width, height);
    std::vector<Frame> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(NewFrame(AV_PIX_FMT_YUV420P, width, height));
    PictureWriter writer(*source, processors[1]);

    Way ways[] = {{"libyuv row pairs", ConvertRgbToYuv420ThroughLibyuv, {}},
                  {"media core", ConvertRgbToYuv420Fast, {}},
                  {"one libyuv call", OneLibyuvCall, {}}};
    constexpr int kWays = 3;
    const ImageRef sourceImage = ImageOf(*source);
    for (int turn = 0; turn < frames * kWays; ++turn)
    {
        Way& way = ways[turn % kWays];
        const ImageRef destination = ImageOf(*pictures[(turn / kWays) % pictures.size()]);
        writer.WriteNext();
        const double start = ProcessCpuSeconds();
        if (!way.convert(sourceImage, destination))
        {
            std::fprintf(stderr, "%s refused the picture\n", way.name);
            return 1;
        }
        way.seconds.push_back(ProcessCpuSeconds() - start);
    }

    std::printf("bench_rgb_to_yuv %dx%d, %d pictures each, fresh from processor %d, converted on %d\n", width, height,
                frames, processors[1], processors[0]);
    const Way& baseline = ways[0];
    for (const Way& way : ways)
        std::printf("  %-17s %6.3f ms CPU median, %6.3f mean; ratio %.3f median, %.3f mean\n", way.name,
                    way.Median() * 1e3, way.Mean() * 1e3, way.Median() / baseline.Median(),
                    way.Mean() / baseline.Mean());
    return 0;
}
