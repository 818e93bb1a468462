#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The player engine over a file as the editor's player sets it up (frame uploader over the
// decoded video, 16-bit stereo sound on the default sound server when there is one), with a
// renderer that notes when each frame is shown. With `convertPictures` the renderer also turns
// every frame into the picture the player's window draws (the window's own work on the engine
// thread).
class EngineRuns
{
public:
    explicit EngineRuns(const std::string& path, bool convertPictures = false);
    ~EngineRuns();

    // Milliseconds from the seek to `time` until the frame stamped `expectedStamp` is shown;
    // negative when it was not shown within a few seconds.
    double SeekToDisplayed(std::int64_t time, std::int64_t expectedStamp);
    // Milliseconds from a step back until the frame stamped `expectedStamp` is shown.
    double StepBackToDisplayed(std::int64_t expectedStamp);

    struct Playback
    {
        int frames = 0;
        int late = 0;          // shown more than one frame period after their time
        double worstLateMs = 0; // beyond their time
        bool bySound = false;   // measured against the sound clock (else the steady clock)
        int dropped = 0;        // frames between the first and the last shown that were never shown
        double endOffsetMs = 0; // sound heard less the time of the frame shown, for the last frame
    };
    // Plays `seconds` from the start; lateness against the sound clock when sound plays.
    Playback Play(int seconds, double framePeriodMs);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
