#pragma once

#include "Korvel/ExternalStimulus/Action.h"

namespace Korvel::ExternalStimulus
{
// Where outside requests enter the program.
class IGateway
{
public:
    virtual ~IGateway() = default;

    // Hands the action on at once, or keeps it until the program can take it.
    virtual void Post(const Action& action) = 0;

protected:
    IGateway() = default;
    IGateway(const IGateway&) = default;
    IGateway& operator=(const IGateway&) = default;
};
}
