// Arbitrary bytes read as a picture's header, from memory and from a file: the reader must stop at
// the end of the bytes whatever sizes and offsets they claim, and never fail.

#include <Korvel/Proc/ImageMetadataReader.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/ImageHeaderFuzzer-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    g_path = std::string(folder) + "/header";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Korvel::Proc::ImageHeaderTags fromMemory = Korvel::Proc::ReadImageHeaderTags(data, size);
    {
        std::ofstream file(g_path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Korvel::Proc::ImageHeaderTags fromFile = Korvel::Proc::ReadImageHeaderTagsFromFile(g_path);
    // Both ways read the same bytes.
    if (fromMemory.orientation != fromFile.orientation || fromMemory.xResolution != fromFile.xResolution
        || fromMemory.compression != fromFile.compression)
        std::abort();
    ::unlink(g_path.c_str());
    return 0;
}
