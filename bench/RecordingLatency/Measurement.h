#pragma once

#include <cstdint>
#include <string>

namespace Latency
{
// Where the time of a start and of a stop went, in milliseconds; -1 where unknown. For the program
// they come from its log (CaptureController's lines and the recording state's).
struct Stages
{
    double toInitialize = -1;       // start -> Initialize begins
    double initialize = -1;         // Initialize begins -> the recording state logged its settings
    double engineTimer = -1;        // -> StartCapture begins (the state's 300 ms timer)
    double engineToFirstFrame = -1; // StartCapture begins -> the first recorded frame was shown
    double toStopCapture = -1;      // stop -> StopCapture begins
    double stopCaptureToClose = -1; // StopCapture begins -> the file's final close
};

// What one recording took; -1 for what could not be measured.
struct Measurement
{
    double startMs = -1; // start (click, hotkey or Initialize) -> the first recorded frame was shown
    double stopMs = -1;  // stop (click, hotkey or StopCapture) -> the file's final close
    long firstFrame = -1;
    std::int64_t firstShown = -1; // CLOCK_MONOTONIC ns at which the first recorded frame was shown
    std::int64_t closed = -1;     // and at which the file was closed for the last time
    std::string note;    // what went wrong, when something did
    Stages stages;
};

// Milliseconds between two CLOCK_MONOTONIC times in nanoseconds; -1 when either is unknown (< 0).
double Milliseconds(std::int64_t from, std::int64_t to);

// A user's stop falls anywhere between two captured frames, and a stop waits for the frame being
// taken. The n-th stop of a series (n >= 1) waits this long more than the recorded time, less than
// one frame period at `frameRate`, so that the stops of any number of runs spread over the period:
// stops a fixed time after a moment tied to the engine's start (the program lets the recording be
// stopped a whole number of periods after it) would always meet the same phase.
double StopPhaseMs(int n, double frameRate);
}

namespace Lumetra::Testing
{
class MovingContent;
}

namespace Latency
{
class CloseWatcher;

// The start: `from` (CLOCK_MONOTONIC ns) -> the time the content showed the frame the recording
// begins with.
void MeasureFirstFrame(const std::string& file, const Lumetra::Testing::MovingContent& content, std::int64_t from,
                       Measurement& measurement);
// The stop: `from` -> the last close after writing of a .mkv file after it (waiting until the
// files have been quiet for a while).
void MeasureFinalClose(const CloseWatcher& watcher, std::int64_t from, Measurement& measurement);
}
