/*
 * Runs a fuzz target over existing files instead of generated data, so saved inputs can be
 * replayed in an ordinary process. Arguments are taken in order, a directory standing for the
 * regular files at any depth below it, and each file is read whole and passed to the target in one
 * call. The first unreadable file ends the run with status 1.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace
{
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument)
{
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(argument))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argument))
        {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting makes every run replay a tree in the
        // same sequence.
        std::sort(inputs.begin(), inputs.end());
    }
    else
    {
        inputs.push_back(argument);
    }
    return inputs;
}
}

int main(int argc, char** argv)
{
    // A weak symbol that nothing defines has a null address, so the initializer is called only
    // when the target has one.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        for (const auto& input : InputsOf(argv[i]))
        {
            std::ifstream file(input, std::ios::binary);
            if (!file)
            {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    // A run that replayed nothing fails, so an empty directory does not look like a pass.
    return replayed > 0 ? 0 : 1;
}
