#pragma once

#include "CopySource.h"

#include <future>
#include <memory>
#include <optional>

namespace Korvel::Rv::Converting
{
// What ProbeCopySource says of a recording, once it has said it.
using CopySourceAnswer = std::shared_future<std::optional<CopySource>>;

// The probe of `project`'s recording runs once per recording (its path, size and time of last
// change) on a worker thread; every later request for the same recording shares that answer.
// Returns at once; never throws for a recording that cannot be read (the answer is then empty).
CopySourceAnswer RequestCopySource(std::shared_ptr<const IProject> project);
}
