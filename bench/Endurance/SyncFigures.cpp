/*
 * Measures how far sound and picture drift apart in a recording and prints the result against a
 * bound of one recorded frame. PrintSyncFigures matches the clicks heard in the file with those
 * the content played, then compares the pictures' length with the time found in the log.
 * ClickingBarCode supplies the content that makes this matching possible.
 */
#include "SyncFigures.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Endurance
{
namespace
{
using namespace Lumetra::Testing;

constexpr std::size_t DRIFT_CLICKS = 10;

double MeanRelativeMs(std::vector<ClickOffset>::const_iterator first, std::vector<ClickOffset>::const_iterator last)
{
    const double sum = std::accumulate(first, last, 0.0,
                                       [](double total, const ClickOffset& click) { return total + click.relativeMs; });
    // An empty range gives 0 instead of dividing by zero.
    return first == last ? 0.0 : sum / static_cast<double>(last - first);
}
}

BarCodeContent ClickingBarCode()
{
    BarCodeContent code;
    code.x = 200;
    code.y = 150;
    code.onTop = true;
    // At the content's 27 fps, 30 frames put a click about every 1.1 s.
    code.clickEvery = 30;
    return code;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

double SecondsRecorded(const QString& log)
{
    const QRegularExpressionMatch match = QRegularExpression("recording stops with (\\d+) us recorded").match(log);
    // The log counts microseconds, so 12500000 becomes 12.5. The -1 for a missing line fails the
    // recorded > 0 test of the length verdict.
    return match.hasMatch() ? match.captured(1).toDouble() / 1e6 : -1.0;
}

bool PrintSyncFigures(const RecordedTrack& track, const MovingContent& content, const QString& log)
{
    // Also guards the later use of the last frame, which needs at least one picture.
    if (!track.error.empty() || track.frames.empty())
    {
        std::printf("the recording could not be read: %s\n", track.error.c_str());
        return false;
    }
    const ClickSync sync =
        MeasureClickSync(track, [&](long frame) { return content.PaintTime(frame); }, content.Clicks());
    const std::vector<ClickOffset>& clicks = sync.clicks;
    std::printf("stretches %zu, clicks played %zu, heard and matched %zu, stray %zu\n", sync.stretches.size(),
                content.Clicks().size(), clicks.size(), sync.strays.size());
    if (!clicks.empty())
    {
        const double largest = sync.largestRelativeMs();
        std::printf("sound against picture (|a-v| relative to the first click): largest %.1f ms, median %.1f ms "
                    "(target: largest <= %.1f ms) %s\n",
                    largest, sync.medianRelativeMs(), FRAME_MS, Verdict(largest <= FRAME_MS));
        std::printf("absolute offset of the first click %.1f ms (playback stream latency %.1f ms)\n",
                    clicks.front().absoluteMs, clicks.front().latencyMs);
        // With fewer than ten clicks the span shrinks to their number. Up to ten clicks, both
        // means cover the same clicks and the drift is 0; from 11 to 19 the two groups overlap.
        const std::size_t span = std::min(DRIFT_CLICKS, clicks.size());
        const double first = MeanRelativeMs(clicks.begin(), clicks.begin() + static_cast<long>(span));
        const double last = MeanRelativeMs(clicks.end() - static_cast<long>(span), clicks.end());
        std::printf("drift: mean of the first %zu clicks %.1f ms, of the last %zu %.1f ms, drift %.1f ms\n", span, first,
                    span, last, last - first);
    }
    // A timestamp marks where a picture begins, so one frame is added for the time it stays: a
    // last picture at 9.967 s ends at 10.000 s.
    const double picturesEnd = track.frames.back().pts + FRAME_MS / 1000;
    const double recorded = SecondsRecorded(log);
    const double difference = (picturesEnd - recorded) * 1000;
    std::printf("length: pictures end at %.3f s, container %.3f s, sound %.3f-%.3f s; unpaused time the program "
                "recorded %.3f s; pictures - unpaused %+.1f ms (target +-%.1f ms) %s\n",
                picturesEnd, track.duration, track.audioStart, track.audioEnd, recorded, difference, FRAME_MS,
                Verdict(recorded > 0 && std::abs(difference) <= FRAME_MS));
    // True means that the file was readable; missed targets show only in the printed text.
    return true;
}
}
