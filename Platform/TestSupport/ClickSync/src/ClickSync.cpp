#include "Lumetra/Testing/ClickSync.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Lumetra::Testing
{
namespace
{
constexpr double NS = 1e-9;
// A jump of the content's clock against the file's of more than this starts a new stretch: the
// recording was paused (pauses last far longer).
constexpr double PAUSE_JUMP = 0.15;
// A click heard further than this from its frame belongs to no frame.
constexpr double LONGEST_OFFSET = 0.5;

double Paint(const PaintTimes& paintTimes, long frame)
{
    const std::int64_t time = paintTimes(frame);
    return time < 0 ? -1.0 : static_cast<double>(time) * NS;
}

// The shift s (content time = pts + s) that the most frames agree with: a frame showing n at
// pts t was grabbed while n was on the screen, so s lies in [paint(n) - t, paint(n + 1) - t).
// The range where most such intervals meet, and how many meet there.
struct Fit
{
    double from = 0.0;
    double to = 0.0;
    int agreeing = -1;
};

Fit FitShift(const std::vector<RecordedFrame>& frames, const std::vector<std::size_t>& indices,
                                const PaintTimes& paintTimes, double period)
{
    std::vector<std::pair<double, int>> edges;
    for (const std::size_t index : indices)
    {
        const RecordedFrame& frame = frames[index];
        const double shown = Paint(paintTimes, frame.shown);
        double next = Paint(paintTimes, frame.shown + 1);
        if (next < 0)
            next = shown + period;
        edges.emplace_back(shown - frame.pts, +1);
        edges.emplace_back(next - frame.pts, -1);
    }
    // Ends sort before starts at the same place: touching intervals do not meet.
    std::sort(edges.begin(), edges.end());
    int depth = 0;
    Fit fit;
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        depth += edges[i].second;
        if (depth > fit.agreeing && i + 1 < edges.size())
        {
            fit.agreeing = depth;
            fit.from = edges[i].first;
            fit.to = edges[i + 1].first;
        }
    }
    return fit;
}

double ContentPeriod(const std::vector<RecordedFrame>& frames, const PaintTimes& paintTimes)
{
    long low = std::numeric_limits<long>::max();
    long high = -1;
    for (const RecordedFrame& frame : frames)
        if (frame.shown >= 0 && Paint(paintTimes, frame.shown) >= 0)
        {
            low = std::min(low, frame.shown);
            high = std::max(high, frame.shown);
        }
    if (high <= low)
        return 1.0 / 30.0;
    return (Paint(paintTimes, high) - Paint(paintTimes, low)) / static_cast<double>(high - low);
}

double RecordedPeriod(const std::vector<RecordedFrame>& frames)
{
    std::vector<double> steps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        steps.push_back(frames[i].pts - frames[i - 1].pts);
    if (steps.empty())
        return 1.0 / 30.0;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
    return steps[steps.size() / 2];
}

// Splits the readable frames into stretches where the content's clock runs with the file's.
std::vector<std::vector<std::size_t>> SplitAtPauses(const std::vector<RecordedFrame>& frames,
                                                    const PaintTimes& paintTimes)
{
    std::vector<std::vector<std::size_t>> stretches;
    double lastShift = 0.0;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const double shown = frames[i].shown >= 0 ? Paint(paintTimes, frames[i].shown) : -1.0;
        if (shown < 0)
            continue;
        const double shift = shown - frames[i].pts;
        if (stretches.empty() || std::abs(shift - lastShift) > PAUSE_JUMP)
            stretches.emplace_back();
        stretches.back().push_back(i);
        lastShift = shift;
    }
    return stretches;
}

}

double ClickSync::largestRelativeMs() const
{
    double largest = 0.0;
    for (const ClickOffset& click : clicks)
        largest = std::max(largest, std::abs(click.relativeMs));
    return largest;
}

double ClickSync::medianRelativeMs() const
{
    std::vector<double> sizes;
    for (const ClickOffset& click : clicks)
        sizes.push_back(std::abs(click.relativeMs));
    if (sizes.empty())
        return 0.0;
    std::sort(sizes.begin(), sizes.end());
    return sizes[sizes.size() / 2];
}

ClickSync MeasureClickSync(const RecordedTrack& track, const PaintTimes& paintTimes,
                           const std::vector<ContentClick>& clicks)
{
    ClickSync sync;
    const std::vector<RecordedFrame>& frames = track.frames;
    const double period = ContentPeriod(frames, paintTimes);
    const double frameDuration = RecordedPeriod(frames);
    for (const auto& indices : SplitAtPauses(frames, paintTimes))
    {
        RecordedStretch stretch;
        stretch.first = indices.front();
        stretch.end = indices.back() + 1;
        const Fit fit = FitShift(frames, indices, paintTimes, period);
        stretch.shift = (fit.from + fit.to) / 2.0;
        stretch.uncertainty = (fit.to - fit.from) / 2.0;
        stretch.agreeing = static_cast<double>(fit.agreeing) / static_cast<double>(indices.size());
        sync.stretches.push_back(stretch);
        sync.realSeconds += frames[indices.back()].pts + frameDuration - frames[indices.front()].pts;
    }
    if (sync.stretches.empty())
        return sync;
    sync.fileSeconds = track.duration;

    for (const double onset : track.onsets)
    {
        // The stretch the click was heard in: the last one whose pictures start before it. A pause
        // begins anywhere in a frame slot, and the file has a picture only at the slot's start, so
        // the pause point lies within a frame of the next stretch's first picture, either side of
        // it: the sound of a stretch can start up to a frame before its first picture (the grabs
        // come at their own pace after a resume), and the sound before a pause runs on up to a
        // frame past the next stretch's first picture (that slot's picture is the first after the
        // resume). A click within a frame of a stretch's first picture may be either stretch's:
        // the nearer match decides.
        std::size_t in = 0;
        for (std::size_t i = 0; i < sync.stretches.size(); ++i)
            if (frames[sync.stretches[i].first].pts <= onset)
                in = i;
        std::vector<const RecordedStretch*> candidates{&sync.stretches[in]};
        if (in + 1 < sync.stretches.size() && onset >= frames[sync.stretches[in + 1].first].pts - frameDuration)
            candidates.push_back(&sync.stretches[in + 1]);
        if (in > 0 && onset < frames[sync.stretches[in].first].pts + frameDuration)
            candidates.push_back(&sync.stretches[in - 1]);

        // The content click painted nearest to when the click was heard (they are a second apart).
        const ContentClick* carrier = nullptr;
        const RecordedStretch* carrierStretch = nullptr;
        double offset = LONGEST_OFFSET + 1;
        for (const RecordedStretch* stretch : candidates)
        {
            const double heard = onset + stretch->shift;
            for (const ContentClick& click : clicks)
            {
                const double painted = Paint(paintTimes, click.frame);
                if (painted >= 0 && std::abs(heard - painted) < std::abs(offset))
                {
                    carrier = &click;
                    carrierStretch = stretch;
                    offset = heard - painted;
                }
            }
        }
        if (std::abs(offset) > LONGEST_OFFSET)
        {
            sync.strays.push_back(onset);
            continue;
        }
        ClickOffset measured;
        measured.frame = carrier->frame;
        measured.onset = onset;
        measured.absoluteMs = offset * 1000.0;
        measured.latencyMs = static_cast<double>(carrier->latencyNs) / 1e6;
        measured.queuedMs = (static_cast<double>(carrier->queued) * NS - Paint(paintTimes, carrier->frame)) * 1000.0;
        measured.stretch = static_cast<std::size_t>(carrierStretch - sync.stretches.data());
        measured.uncertaintyMs = carrierStretch->uncertainty * 1000.0;
        sync.clicks.push_back(measured);
    }
    // Against the first click, each click's own delay in the content left out: the sound server's
    // latency moves by several milliseconds from click to click, the recording's offset does not,
    // and the player takes a click up to a step after its paint (longer when its thread is held
    // up, its stream running dry meanwhile).
    // The two stretches' shifts are known only to their fits: in one stretch their errors cancel,
    // across two they add.
    if (sync.clicks.empty())
        return sync;
    const ClickOffset reference = sync.clicks.front();
    for (ClickOffset& click : sync.clicks)
    {
        click.relativeMs = click.absoluteMs - click.ContentDelayMs() - (reference.absoluteMs - reference.ContentDelayMs());
        click.uncertaintyMs =
            click.stretch == reference.stretch ? 0.0 : click.uncertaintyMs + reference.uncertaintyMs;
    }
    return sync;
}
}
