#pragma once

namespace Korvel::Rv::Module::Capturing
{
// One preparation made before the capture engine is initialised for a recording.
class IPreparer
{
public:
    virtual ~IPreparer();
    // True when the preparation succeeded.
    virtual bool Activate() = 0;
    // True when undoing it succeeded.
    virtual bool Deactivate() = 0;
};
}
