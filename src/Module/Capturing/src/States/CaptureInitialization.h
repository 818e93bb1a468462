#pragma once

#include "States/CapturingServices.h"

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <chrono>
#include <functional>

namespace Korvel::Rv
{
class CaptureMonitor;
}

namespace Korvel::Rv::Module::Capturing
{
// One preparation of the capture engine for a recording: the capture inputs, the project in the
// results folder, the controller, the capture monitor and the duration limiter. Failures become
// alerts and a code for the start attempt (Result).
struct CaptureInitialization
{
    enum Mode : int
    {
        WithoutWebCamera = 1,
        AfterVideoFailure = 2,
    };

    enum Result : int
    {
        Ready = 0,
        // Try again with the mode bit AfterVideoFailure.
        RetryAfterVideoFailure = 2,
        // Try again without the web camera (the mode bit WithoutWebCamera).
        RetryWithoutWebCamera = 5,
        GiveUp = 10,
    };

    int Run(int mode, const CaptureSettings& settings, bool silent);

    const CapturingServices& services;
    CaptureMonitor& monitor;
    bool limited;
    std::chrono::microseconds limit;
    // Whether the state that runs the preparation is still current after an alert's event loop
    // (it owns `services` and `monitor`).
    std::function<bool()> current;
};
}
