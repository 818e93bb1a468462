#pragma once

#include <string>

namespace Korvel::Rv
{
// The identifier of the running session of the program.
class ISessionId
{
public:
    virtual ~ISessionId() = default;
    virtual std::string SessionId() const = 0;
};
}
