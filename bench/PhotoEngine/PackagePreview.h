#pragma once

#include <cstdint>

namespace EditApplyBench
{
// Times the preview of a package of two effects on the whole picture (a one-input package
// painter: the request until the preview reaches the application's drawer handler) against the
// same two effects in OpenCV on a copy of the same picture, and prints the row.
void RunPackagePreview(int rounds, std::uint32_t width, std::uint32_t height);
}
