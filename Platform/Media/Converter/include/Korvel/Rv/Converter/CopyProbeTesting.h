#pragma once

#include <functional>

namespace Korvel::Rv::Converting
{
// For tests: `gate` runs on the worker right before each probe of a recording (an empty function
// removes it), so that a test can count the probes or hold one back.
void SetCopyProbeGateForTesting(std::function<void()> gate);
}
