#pragma once

namespace Korvel::Rv::Module::Capturing
{
// One question asked before a recording starts.
class IChecker
{
public:
    virtual ~IChecker();
    // True lets the start go on, false refuses it.
    virtual bool Check() = 0;
};
}
