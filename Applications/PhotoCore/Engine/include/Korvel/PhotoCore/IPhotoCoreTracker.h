#pragma once

// Usage events that the application pulls from the engine, and events it sends through it.

#include <map>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
class IPhotoCoreTracker
{
public:
    using Params = std::map<std::string, std::string>;

    // One pulled event; for a shape the id is "shape_" followed by the shape's position among
    // the reported shapes.
    struct StatEvent
    {
        StatEvent(const std::string& id, const std::string& name, const Params& params)
            : id(id), name(name), params(params)
        {
        }

        std::string id;
        std::string name;
        Params params;
    };

    virtual ~IPhotoCoreTracker() = default;
    // Brings the events up to date with one event per stored shape: the element with the
    // shape's id and event name gets the shape's parameters, and is added when there is none.
    // Elements of other shapes stay as they are.
    virtual void GetShapesStatEvents(std::vector<StatEvent>& events) = 0;
    // Adds the parameters of the file-saved event; keys already in the map keep their values.
    virtual void FillSaveStatParams(Params& params) = 0;
    // The parameters attached to the engine's error reports: "FILE_NAME", "WIDTH", "HEIGHT";
    // a failure while gathering them adds "ERROR" with its message instead of throwing.
    virtual Params GetProgramErrorParams() const = 0;
    // Delivers the event to TrackOnce of every statistics handler, in registration order.
    virtual void TrackOnce(const std::string& name, const Params& params) = 0;
};
}
