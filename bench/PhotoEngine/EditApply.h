#pragma once

#include <cstdint>

namespace EditApplyBench
{
// Times editing steps of the engine (the request to completion value 2, on the engine's control
// and worker threads) on a picture of the size against the same operation in OpenCV on the same
// picture, prints one row each with the peak memory of the row, and a row for their sum.
void Run(int rounds, std::uint32_t width, std::uint32_t height);
}
