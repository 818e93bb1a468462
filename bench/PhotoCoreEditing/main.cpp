// bench_photo_core_editing [rounds] [R]: see CMakeLists.txt.

#include "EditingRows.h"

#include <Korvel/Core/CoreManager.h>

#include <glog/logging.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_ERROR;
    // One sample of a side swings by a third on a busy machine: the medians of several are read.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int radius = argc > 2 ? std::max(1, std::atoi(argv[2])) : 0;
    Korvel::Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Korvel::Core::CoreManager::Instance().WaitUntilInitialized();

    char pattern[] = "/tmp/bench-photo-core-editing-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    EditingBench::CutRow(folder, rounds);
    EditingBench::RemovalRow(folder, rounds, radius);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
