#pragma once

#include <string>

namespace Korvel::App
{
// The identifier of this machine as the program's online services know it (UTF-8 text). It is
// stable across runs and never the system's own machine identifier.
class IHardwareIdSource
{
public:
    virtual ~IHardwareIdSource() = default;
    virtual std::string GetHardwareID() const = 0;
};
}
