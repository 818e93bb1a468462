#pragma once

// The rows of bench_photo_core_editing, one function each; `folder` is the run's private folder.

#include <filesystem>

namespace EditingBench
{
void CutRow(const std::filesystem::path& folder, int rounds);
// `radius` of the selected disc; 0 for the default.
void RemovalRow(const std::filesystem::path& folder, int rounds, int radius);
}
