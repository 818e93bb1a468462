/*
 * Provides a synthetic camera: environment variables and the steady clock decide whether it is
 * present, and its pictures carry their own frame number. DrawTestPattern paints colour bars, a
 * centre block, a moving square and a binary counter along the bottom edge.
 * ReadTestPatternFrameNumber samples that counter to recover the number, so the two must agree on
 * the counter's geometry and bit order.
 */
#include "Korvel/CaptuRE/TestCamera.h"

#include "TestPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Korvel::CaptuRE
{
namespace
{
constexpr int kCounterBits = 16;
constexpr TestPatternColor kBottomBand{64, 64, 64};
constexpr TestPatternColor kWhite{255, 255, 255};
constexpr TestPatternColor kBlack{0, 0, 0};

// Only the left and top edges are clipped; callers must keep `right` and `bottom` inside the
// picture. A rectangle whose right or bottom edge does not lie beyond its start draws nothing.
void FillRect(std::uint8_t* bgra, int stride, int left, int top, int right, int bottom, TestPatternColor color)
{
    left = std::max(0, left);
    for (int y = std::max(0, top); y < bottom; ++y)
    {
        std::uint8_t* pixel = bgra + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(left) * 4;
        for (int x = left; x < right; ++x, pixel += 4)
        {
            pixel[0] = color.b;
            pixel[1] = color.g;
            pixel[2] = color.r;
            pixel[3] = 255;
        }
    }
}

int CounterHeight(int height)
{
    // Shared by drawing and reading, so both find the counter in the same rows: 30 of 480, 45 of
    // 720, and never fewer than 2.
    return std::max(2, height / 16);
}

std::chrono::steady_clock::time_point ToggleEpoch()
{
    // Fixed by the first call and the same for the rest of the process, so all callers see the
    // camera come and go together.
    static const auto epoch = std::chrono::steady_clock::now();
    return epoch;
}
}

bool IsTestCameraEnabled()
{
    const char* value = std::getenv(kTestCameraVariable);
    return value && std::strcmp(value, "1") == 0;
}

std::chrono::microseconds TestCameraTogglePeriod()
{
    const char* value = std::getenv(kTestCameraToggleVariable);
    if (!value || !*value)
        return std::chrono::microseconds(0);
    char* end = nullptr;
    const double seconds = std::strtod(value, &end);
    // Text that is no number, zero, negative values, NaN and infinity all mean that the camera
    // does not toggle. The negated comparison is what catches NaN.
    if (end == value || !(seconds > 0.0) || !std::isfinite(seconds))
        return std::chrono::microseconds(0);
    // Periods below a millisecond are raised to 1000 microseconds; "0.5" gives 500000.
    return std::chrono::microseconds(static_cast<long long>(std::max(seconds * 1e6, 1000.0)));
}

bool IsTestCameraPresent()
{
    if (!IsTestCameraEnabled())
        return false;
    const auto period = TestCameraTogglePeriod();
    const auto epoch = ToggleEpoch();
    if (period.count() == 0)
        return true;
    const auto elapsed
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - epoch);
    // Even periods are present and odd ones absent. With a period of 2 s the camera is there from
    // 0 to 2 s, gone until 4 s, then back.
    return (elapsed.count() / period.count()) % 2 == 0;
}

std::vector<VideoMode> TestCameraModes()
{
    return {VideoMode{0, 640, 480, {FrameRate(15), FrameRate(30)}}, VideoMode{0, 1280, 720, {FrameRate(30)}}};
}

void DrawTestPattern(std::uint8_t* bgra, int stride, int width, int height, std::uint32_t frameNumber)
{
    const int quarter = height / 4;
    const int barWidth = std::max(1, width / static_cast<int>(kTestPatternBars.size()));
    for (std::size_t bar = 0; bar < kTestPatternBars.size(); ++bar)
    {
        const int left = static_cast<int>(bar) * barWidth;
        // The last bar runs to the right edge and takes the pixels lost in the division.
        const int right = bar + 1 == kTestPatternBars.size() ? width : std::min(width, left + barWidth);
        FillRect(bgra, stride, left, 0, right, quarter, kTestPatternBars[bar]);
    }
    FillRect(bgra, stride, 0, quarter, width, height - quarter, kBlack);
    FillRect(bgra, stride, width / 4, quarter, width - width / 4, height - quarter, kTestPatternBlock);

    const int counterHeight = CounterHeight(height);
    const int bandTop = height - quarter;
    FillRect(bgra, stride, 0, bandTop, width, height, kBottomBand);
    // The square fits between the top of the band and the counter, so it never covers the bits. At
    // 640 x 480 the band starts at 360 and the counter at 450, which gives a side of 90 and a
    // travel of 550.
    const int square = std::max(1, std::min(height - counterHeight - bandTop, width / 4));
    const int travel = std::max(1, width - square);
    const int x = static_cast<int>((static_cast<std::uint64_t>(frameNumber) * kTestPatternStep) % travel);
    FillRect(bgra, stride, x, bandTop, x + square, std::min(bandTop + square, height - counterHeight), kWhite);

    const int cellWidth = width / kCounterBits;
    for (int bit = 0; bit < kCounterBits; ++bit)
    {
        // The highest bit is leftmost. Frame 5 lights cells 13 and 15; only the low 16 bits are
        // drawn, so frame 65536 reads back as 0.
        const bool set = (frameNumber >> (kCounterBits - 1 - bit)) & 1u;
        const int left = bit * cellWidth;
        const int right = bit + 1 == kCounterBits ? width : left + cellWidth;
        FillRect(bgra, stride, left, height - counterHeight, right, height, set ? kWhite : kBlack);
    }
}

int ReadTestPatternFrameNumber(const std::uint8_t* bgra, int stride, int width, int height)
{
    // Cells narrower than two pixels or very low pictures cannot be read reliably; -1 cannot be
    // mistaken for a number, since those run from 0 to 65535.
    if (!bgra || width < kCounterBits * 2 || height < 8)
        return -1;
    const int counterHeight = CounterHeight(height);
    const int y = height - 1 - counterHeight / 2;
    const int cellWidth = width / kCounterBits;
    int number = 0;
    for (int bit = 0; bit < kCounterBits; ++bit)
    {
        const int x = bit * cellWidth + cellWidth / 2;
        const std::uint8_t* pixel = bgra + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
        // Samples the middle of each cell against a mid-grey threshold, so blurred edges and
        // slightly shifted colours after scaling or encoding still give the right bit.
        const int brightness = (pixel[0] + pixel[1] + pixel[2]) / 3;
        number = (number << 1) | (brightness > 128 ? 1 : 0);
    }
    return number;
}
}
