/*
 * A concrete helper without state or behaviour beyond what it inherits.
 */
#pragma once

#include "Korvel/Rv/Scheduler/ICaptureLimitHelper.h"

namespace Korvel::Rv
{
class CaptureLimitHelper : public ICaptureLimitHelper
{
public:
    CaptureLimitHelper() = default;
    ~CaptureLimitHelper() override = default;
};
}
