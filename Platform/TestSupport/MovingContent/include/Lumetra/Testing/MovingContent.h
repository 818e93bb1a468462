#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lumetra::Testing
{
// Where a bar-code content shows and where it logs its paints.
struct BarCodeContent
{
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 360;
    // One line per frame, "<frame> <CLOCK_MONOTONIC nanoseconds>", written as it is painted;
    // empty: the log is kept in memory only.
    std::string paintLogPath;
    // Kept above every other window, letting the pointer through to the windows beneath: the
    // content stays in view of a recording of a program whose own windows cover the screen.
    bool onTop = false;
    // Every `clickEvery`-th frame (0, n, 2n, ...) also plays a short click through PulseAudio's
    // default sink as it is painted (0: silent). Its log holds one line per click, "<frame>
    // <CLOCK_MONOTONIC nanoseconds the click was queued> <stream latency in microseconds>".
    int clickEvery = 0;
    std::string clickLogPath{};
};

// One click of a bar-code content: the frame it belongs to, when it was queued for playback and
// the playback stream's latency then (the time from queueing to the sink).
struct ContentClick
{
    long frame = 0;
    std::int64_t queued = 0;
    std::int64_t latencyNs = 0;
};

// Content that changes at a steady rate, repainted `fps` times a second from a thread of its own
// through an X connection of its own, so it needs no Qt event loop. Stops when destroyed.
//
// The moving content is an override-redirect window over the whole first screen of $DISPLAY: a
// background whose colour steps every frame (MovingContentBackground) and a white box that moves
// across it.
//
// The bar-code content is an override-redirect window over the given rectangle showing the
// frame number as a bar code (BarCode.h); every frame appears at once (one copy from a picture
// drawn aside) and the time it was on the screen (after the server answered) is logged, so a
// recorded picture tells when it was shown.
class MovingContent
{
public:
    explicit MovingContent(int fps = 60, const std::string& display = {});
    MovingContent(int fps, const BarCodeContent& barCode, const std::string& display = {});
    ~MovingContent();
    MovingContent(const MovingContent&) = delete;
    MovingContent& operator=(const MovingContent&) = delete;

    bool IsRunning() const;
    // Puts the content below every other window, as a desktop that a program's windows stand on
    // (the bar-code content kept on top goes back above with its next frame).
    void Lower();
    // Frames painted so far.
    long Painted() const;
    // Bar-code content: the CLOCK_MONOTONIC time in nanoseconds at which the frame was on the
    // screen, or -1 for a frame not painted (yet).
    std::int64_t PaintTime(long frame) const;
    // The clicks played so far (bar-code content with clickEvery).
    std::vector<ContentClick> Clicks() const;
    // False when clicks were asked for and the playback stream could not be opened.
    bool SoundOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// CLOCK_MONOTONIC now, in nanoseconds: the clock of the paint log.
std::int64_t MonotonicNanoseconds();

// The moving content paints frame k with the background of step k modulo MOVING_CONTENT_STEPS.
// Any two steps' backgrounds differ by 24 or more in some channel, and no channel goes above
// 168, far from the white box: a coded picture tells the step and the box apart.
constexpr int MOVING_CONTENT_STEPS = 256;
// The background of `step` as 0xRRGGBB.
std::uint32_t MovingContentBackground(long step);
// The step whose background is nearest to `rgb` (0xRRGGBB, higher bits ignored) when it is within
// `tolerance` in every channel; -1 otherwise.
int MovingContentStep(std::uint32_t rgb, int tolerance);
}
