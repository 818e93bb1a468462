// Any text read as a face; a face that reads back whole survives writing and reading again.

#include <Korvel/Proc/Face.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    Korvel::Proc::Face face;
    text >> face;
    face.GetFullFramePoints();
    if (!text.fail())
    {
        std::stringstream again;
        again << face;
        Korvel::Proc::Face copy;
        again >> copy;
        if (!(copy == face))
            std::abort();
    }
    return 0;
}
