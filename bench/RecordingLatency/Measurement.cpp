/*
 * Works out how long the start and the stop of one recording took. The start is found by reading
 * the first bar code in the file and looking up when the content painted that frame; the stop is
 * found from the watcher's last .mkv close. What cannot be found stays at -1 and leaves a note,
 * with several notes joined by semicolons.
 */
#include "Measurement.h"

#include "CloseWatcher.h"
#include "RecordedFrames.h"

#include "Lumetra/Testing/MovingContent.h"

#include <algorithm>
#include <cmath>

namespace Latency
{
namespace
{
constexpr int QUIET_AFTER_CLOSE_MS = 1000;
constexpr int CLOSE_TIMEOUT_MS = 20000;

void AddNote(Measurement& measurement, const std::string& note)
{
    measurement.note += (measurement.note.empty() ? "" : "; ") + note;
}
}

double Milliseconds(std::int64_t from, std::int64_t to)
{
    return from < 0 || to < 0 ? -1 : static_cast<double>(to - from) / 1e6;
}

double StopPhaseMs(int n, double frameRate)
{
    // Successive multiples of it cover [0, 1) evenly in any number of runs.
    constexpr double GOLDEN_RATIO_FRACTION = 0.6180339887498949;
    // At 30 frames per second the period is 33.3 ms, so n = 1 gives about 20.6 ms and n = 2 about
    // 7.9 ms. The lower limit of 1 keeps a zero rate from dividing by zero.
    return std::fmod(n * GOLDEN_RATIO_FRACTION, 1.0) * 1000.0 / std::max(1.0, frameRate);
}

void MeasureFirstFrame(const std::string& file, const Lumetra::Testing::MovingContent& content, std::int64_t from,
                       Measurement& measurement)
{
    const std::optional<FirstCode> first = ReadFirstCode(file);
    if (!first)
    {
        AddNote(measurement, "no bar code in the first pictures of " + file);
        return;
    }
    // The frame number is kept even when its paint time turns out to be unknown; startMs then
    // stays -1.
    measurement.firstFrame = first->frame;
    if (first->skipped > 0)
        AddNote(measurement, std::to_string(first->skipped) + " picture(s) without a code before the first");
    const std::int64_t shown = content.PaintTime(first->frame);
    if (shown < 0)
    {
        AddNote(measurement, "frame " + std::to_string(first->frame) + " is not in the paint log");
        return;
    }
    measurement.firstShown = shown;
    measurement.startMs = Milliseconds(from, shown);
}

void MeasureFinalClose(const CloseWatcher& watcher, std::int64_t from, Measurement& measurement)
{
    // The quiet time spent waiting here does not enter stopMs, which uses the time noted for the
    // close itself.
    const std::optional<CloseWatcher::Close> close =
        watcher.LastCloseAfter(from, ".mkv", QUIET_AFTER_CLOSE_MS, CLOSE_TIMEOUT_MS);
    if (!close)
    {
        AddNote(measurement, "no .mkv closed after the stop");
        return;
    }
    measurement.closed = close->time;
    measurement.stopMs = Milliseconds(from, close->time);
}
}
