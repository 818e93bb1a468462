#pragma once

namespace Korvel::Rv
{
// Something that may hold the program back from quitting (asked before the program quits).
class ICanQuit
{
public:
    virtual ~ICanQuit();
    // False keeps the program running; it may ask the user first.
    virtual bool CanQuit() const = 0;
};
}
