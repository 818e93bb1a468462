#pragma once

#include "VideoMode.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace Korvel::CaptuRE
{
// The modes of the test camera.
std::vector<VideoMode> TestCameraModes();

// Draws test-pattern picture `frameNumber` (see Korvel/CaptuRE/TestCamera.h) into B, G, R, A memory.
void DrawTestPattern(std::uint8_t* bgra, int stride, int width, int height, std::uint32_t frameNumber);

// The toggle period of LUMETRA_TEST_CAMERA_TOGGLE; zero when the camera does not toggle.
std::chrono::microseconds TestCameraTogglePeriod();
}
