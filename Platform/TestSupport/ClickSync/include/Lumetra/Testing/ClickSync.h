#pragma once

#include <Lumetra/Testing/MovingContent.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Lumetra::Testing
{
// A recording's timeline in the two forms this measure reads from a file.
struct RecordedFrame
{
    double pts = 0.0; // seconds
    long shown = -1;  // the bar-code frame number it shows; -1: no code read
};
struct RecordedTrack
{
    std::vector<RecordedFrame> frames;
    // Where a click starts in the sound, in seconds.
    std::vector<double> onsets;
    double duration = 0.0;
    // The first audio stream's decoded span, in seconds (-1 without sound).
    double audioStart = -1.0;
    double audioEnd = -1.0;
    std::string error;
};

// Decodes `file` with the FFmpeg libraries: the bar code in the rectangle `content` of every
// video frame and the onsets of loud bursts in the first audio stream.
RecordedTrack ReadRecordedTrack(const std::string& file, const BarCodeContent& content);

// A stretch of the file recorded without a pause: its video frames [first, end), the shift that
// turns its time stamps into CLOCK_MONOTONIC seconds (fitted to the content's paint times: a
// frame showing n at t was grabbed while n was on the screen), and the share of its frames that
// agree with that shift (below 1: time stamps that wander or a clock that drifts). The shift is
// the middle of the range those frames allow; `uncertainty` is half that range, in seconds: with
// the content painting off the recording's rate, about half the beat between the two rates.
struct RecordedStretch
{
    std::size_t first = 0;
    std::size_t end = 0;
    double shift = 0.0;
    double uncertainty = 0.0;
    double agreeing = 0.0;
};

struct ClickOffset
{
    long frame = 0;       // the content frame the click was played with
    double onset = 0.0;   // where the click starts in the file, seconds
    double absoluteMs = 0.0; // sound behind picture: the content's own delay plus the recording's offset
    double relativeMs = 0.0; // the recording's offset relative to the first click (content delays left out)
    double latencyMs = 0.0; // the click stream's latency when it was queued
    double queuedMs = 0.0;  // how long after its picture's paint the click was queued
    // The click's delay in the content: from its picture's paint to the sink.
    double ContentDelayMs() const { return queuedMs + latencyMs; }
    std::size_t stretch = 0; // the stretch it was matched in
    // How far relativeMs may be off through the fits of the click's stretch and the first click's.
    double uncertaintyMs = 0.0;
};

struct ClickSync
{
    std::vector<RecordedStretch> stretches;
    std::vector<ClickOffset> clicks;
    // Clicks heard that belong to no content click, as onsets in seconds.
    std::vector<double> strays;
    // The time the stretches recorded (each from its first frame to one frame past its last) and
    // the file's duration.
    double realSeconds = 0.0;
    double fileSeconds = 0.0;
    double largestRelativeMs() const;
    double medianRelativeMs() const;
};

// The content's paint time (CLOCK_MONOTONIC ns) of a frame, -1 when it was not painted.
using PaintTimes = std::function<std::int64_t(long frame)>;

// Matches the clicks heard in `track` to the content's clicks through the picture's timeline.
ClickSync MeasureClickSync(const RecordedTrack& track, const PaintTimes& paintTimes,
                           const std::vector<ContentClick>& clicks);
}
