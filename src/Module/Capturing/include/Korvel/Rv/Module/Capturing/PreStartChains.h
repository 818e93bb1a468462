#pragma once

#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <memory>

namespace Hypodermic
{
class Container;
}

namespace Korvel::Rv::Module::Capturing
{
// The checks before a recording starts, with collaborators resolved now: hotkey collisions,
// disk space, a scheduled recording nearby, desktop composition. Every call builds new objects.
// A collaborator the container cannot give throws std::logic_error.
std::unique_ptr<IChecker> CreatePrepareCaptureChecker(Hypodermic::Container& container);

// The preparations before the capture engine starts: desktop composition, then disk space; new
// objects of their own at every call.
std::unique_ptr<IPreparer> CreateCapturePreparer(Hypodermic::Container& container);
}
