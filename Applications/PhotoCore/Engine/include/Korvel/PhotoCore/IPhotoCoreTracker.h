#pragma once

// Usage events that the application pulls from the engine, and events it sends through it.

#include <map>
#include <string>

namespace Korvel::PhotoCore
{
class IPhotoCoreTracker
{
public:
    using Params = std::map<std::string, std::string>;

    virtual ~IPhotoCoreTracker() = default;
    // The parameters attached to the engine's error reports: "FILE_NAME", "WIDTH", "HEIGHT";
    // a failure while gathering them adds "ERROR" with its message instead of throwing.
    virtual Params GetProgramErrorParams() const = 0;
    // Delivers the event to TrackOnce of every statistics handler, in registration order.
    virtual void TrackOnce(const std::string& name, const Params& params) = 0;
};
}
