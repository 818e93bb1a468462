#pragma once

#include <string>
#include <vector>

namespace Bench
{
// What one recorder cost and delivered.
struct Result
{
    long frames = 0;          // video packets in the file
    long settledFrames = 0;   // of them, those a second or more after the first
    double duration = 0.0;    // seconds the file's video frames span
    double cpuSeconds = 0.0;  // user + system time of the recorder
    double maxRssMb = 0.0;    // peak resident memory of the recorder's process
    double firstFrameMs = -1; // StartCapture -> first frame handed to the file (engine only)
    double stopMs = -1;       // StopCapture -> file closed (engine only)
};

double ProcessCpuSeconds();
// Peak resident memory of this process so far, in megabytes.
double ProcessMaxRssMb();

// Frames of the video stream of a file, those of them a second or more after the first, and the
// time they span on the frame grid of `fps`, from the packet time stamps that ffprobe reads.
void ProbeInto(const std::string& path, Result& result, int fps);
// The same from the video packets' time stamps (seconds, in any order).
void CountFramesInto(std::vector<double> times, Result& result, int fps);

// One line per recorder: delivered rate, dropped frames, CPU per recorded second, peak memory.
void PrintResult(const char* name, const Result& result, int fps);
double CpuPerRecordedSecond(const Result& result);
// Empty places on the frame grid of `fps` inside the recording.
long DroppedFrames(const Result& result, int fps);
}
