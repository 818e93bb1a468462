#pragma once

#include "DurationLimiter/CaptureLimit.h"

namespace Korvel::Rv
{
class IDurationLimiterObserver
{
public:
    virtual ~IDurationLimiterObserver();

    virtual void OnBeforeCaptureTimeLimitExceeded(CaptureDurationLimit kind) = 0;
    virtual void OnCaptureTimeLimitExceeded(CaptureDurationLimit kind) = 0;
};
}
