/*
 * Turns packet time stamps and the process's own resource counters into benchmark figures.
 * ProbeInto gets the time stamps from ffprobe and hands them to CountFramesInto, which fills the
 * frame counts and the duration of a Result. The expected, dropped and per-second figures are not
 * stored but derived from those fields on demand. cpuSeconds and maxRssMb are just read here, so
 * the caller fills them before printing.
 */
#include "Measures.h"

#include <QProcess>
#include <QString>
#include <QStringList>


#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace Bench
{
namespace
{
double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Rounds to the nearest frame because file time stamps are rounded: 2.999 s at 30 fps is 89.97 and
// has to count as 90.
long ExpectedFrames(const Result& result, int fps)
{
    return std::lround(result.duration * fps);
}
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ProcessMaxRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ProbeInto(const std::string& path, Result& result, int fps)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time", "-of",
                            "csv=p=0", QString::fromStdString(path)});
    probe.waitForFinished(60000);
    std::vector<double> times;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
    {
        // Skips lines that hold no number, such as the empty piece after the last newline.
        bool ok = false;
        const double time = line.trimmed().toDouble(&ok);
        if (ok)
            times.push_back(time);
    }
    CountFramesInto(std::move(times), result, fps);
}

void CountFramesInto(std::vector<double> times, Result& result, int fps)
{
    // Without time stamps the result keeps its earlier values; front() and back() below need at
    // least one element.
    if (times.empty())
        return;
    // Packets may be stored in decoding order, while the code below takes the first and last
    // element as earliest and latest.
    std::sort(times.begin(), times.end());
    result.frames = static_cast<long>(times.size());
    result.settledFrames = static_cast<long>(
        std::count_if(times.begin(), times.end(), [&](double time) { return time >= times.front() + 1.0; }));
    // From the first frame's start to the last frame's end.
    result.duration = times.back() - times.front() + 1.0 / std::max(1, fps);
}

double CpuPerRecordedSecond(const Result& result)
{
    return result.duration > 0 ? result.cpuSeconds / result.duration : 0.0;
}

// The maximum keeps the count from going negative when the file has more frames than the grid has
// places. Frames lost before the first or after the last packet do not show up here.
long DroppedFrames(const Result& result, int fps)
{
    // A frame missing inside the recording leaves its place on the frame grid empty.
    return std::max(ExpectedFrames(result, fps), result.frames) - result.frames;
}

void PrintResult(const char* name, const Result& r, int fps)
{
    const long expected = std::max(ExpectedFrames(r, fps), r.frames);
    const long dropped = DroppedFrames(r, fps);
    std::printf("%-8s delivered %6.2f fps (%ld of %ld frames in %.2f s), dropped %ld (%.2f%%), "
                "CPU %.3f s per recorded s, max RSS %.0f MB\n",
                name, r.duration > 0 ? r.frames / r.duration : 0.0, r.frames, expected, r.duration, dropped,
                expected > 0 ? 100.0 * dropped / expected : 0.0, CpuPerRecordedSecond(r), r.maxRssMb);
    // Once the recording has run for a second its short queues are warm: nearly every frame of the
    // grid (95 %) is expected from then on, and 80 % over the whole recording.
    const double settledSlots = std::max(0.0, r.duration - 1.0) * fps;
    // Neither rounded nor raised to the frame count, unlike `expected`, so these percentages can
    // pass 100.
    const double gridSlots = r.duration * fps;
    std::printf("%-8s after the first second %ld of %.0f frames of the grid (%.1f%%, nearly every: 95%%), in all "
                "%ld of %.0f (%.1f%%, 80%%)\n",
                name, r.settledFrames, settledSlots, settledSlots > 0 ? 100.0 * r.settledFrames / settledSlots : 0.0,
                r.frames, gridSlots, gridSlots > 0 ? 100.0 * r.frames / gridSlots : 0.0);
}
}
