#pragma once

namespace Korvel::Rv
{
// Handed to the timer page of the settings dialog; it asks nothing of it.
class ICaptureLimitHelper
{
public:
    virtual ~ICaptureLimitHelper() = default;
};
}
