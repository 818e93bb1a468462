#pragma once

// The synthetic test camera: a device that needs no hardware, listed with the system's cameras
// when the environment variable LUMETRA_TEST_CAMERA is "1". With LUMETRA_TEST_CAMERA_TOGGLE set
// to a number of seconds (fractions allowed) it leaves and comes back every that many seconds,
// counted from the first time the process asks about it; a running session of it then ends like
// one of an unplugged camera.
//
// Modes: "640 x 480" at 15/1 and 30/1, "1280 x 720" at 30/1.
//
// Picture (easy to find again in a decoded recording): the top quarter holds eight colour bars
// (kTestPatternBars, left to right); the middle half is one solid block of kTestPatternBlock,
// framed left and right by black; the bottom quarter is dark grey with a white square that moves
// kTestPatternStep pixels to the right with every frame (wrapping) and, in its last sixteenth
// (at least 2 rows), the frame number in binary as 16 cells (most significant bit on the left;
// white = 1, black = 0), counted modulo 65536.

#include <array>
#include <cstdint>
#include <string>

namespace Korvel::CaptuRE
{
constexpr const char* kTestCameraVariable = "LUMETRA_TEST_CAMERA";
constexpr const char* kTestCameraToggleVariable = "LUMETRA_TEST_CAMERA_TOGGLE";
constexpr const char* kTestCameraId = "0x00000000test";
constexpr const char* kTestCameraName = "Lumetra Test Camera";

struct TestPatternColor
{
    std::uint8_t r, g, b;
};

constexpr TestPatternColor kTestPatternBlock{255, 0, 255};
constexpr std::array<TestPatternColor, 8> kTestPatternBars{{{255, 255, 255},
                                                            {255, 255, 0},
                                                            {0, 255, 255},
                                                            {0, 255, 0},
                                                            {255, 0, 255},
                                                            {255, 0, 0},
                                                            {0, 0, 255},
                                                            {0, 0, 0}}};
constexpr int kTestPatternStep = 8;

// Whether the test camera is switched on.
bool IsTestCameraEnabled();
// Whether it is switched on and, with the toggle, present at this moment.
bool IsTestCameraPresent();

// The frame number a test-pattern picture carries (B, G, R, A bytes, rows `stride` bytes apart),
// read from the centres of its counter cells; -1 when the picture is too small.
int ReadTestPatternFrameNumber(const std::uint8_t* bgra, int stride, int width, int height);
}
