/*
 * Turns a mangled C++ type name into readable text.
 */
#include "Korvel/Rv/InstanceRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Korvel::Rv
{
std::string Demangle(const char* mangledName)
{
    if (!mangledName)
        return {};
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    // Names that cannot be demangled are returned unchanged.
    if (status != 0 || !demangled)
        return mangledName;
    return demangled.get();
}
}
