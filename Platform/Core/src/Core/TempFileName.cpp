/*
 * Makes names for temporary files from the process id, a counter shared by all threads and a
 * random number. It creates no file.
 */
#include "Korvel/Core/TempFileName.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace Korvel::Core
{
namespace
{
std::uint64_t RandomPart()
{
    // One generator per thread, seeded on first use, so no lock is needed.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator();
}

std::filesystem::path TemporaryFolder()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : folder;
}
}

ioPath GenerateTempFileName()
{
    static std::atomic<std::uint64_t> counter{0};
    const std::filesystem::path folder = TemporaryFolder();
    for (;;)
    {
        std::ostringstream name;
        name << "korvel_" << ::getpid() << '_' << counter.fetch_add(1) << '_' << std::hex << RandomPart() << ".tmp";
        std::filesystem::path candidate = folder / name.str();
        std::error_code error;
        // exists() also returns false when the check itself fails, so an unreadable folder ends
        // the loop instead of repeating it forever.
        if (!std::filesystem::exists(candidate, error))
            return ioPath(std::move(candidate));
    }
}
}
