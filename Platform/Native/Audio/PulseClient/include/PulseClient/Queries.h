#pragma once

// Synchronous, time-limited questions to the server of a ThreadedContext.

#include "Native/PulseConnection.h"
#include "PulseClient/ThreadedContext.h"

#include <optional>
#include <string>
#include <vector>

namespace Native::Pulse
{
std::optional<PulseServerInfo> QueryServerInfo(ThreadedContext& context, Clock::time_point deadline);
std::optional<PulseSinkInfo> QuerySinkByName(ThreadedContext& context, const std::string& name,
                                             Clock::time_point deadline);
std::optional<PulseSourceInfo> QuerySourceByName(ThreadedContext& context, const std::string& name,
                                                 Clock::time_point deadline);
std::optional<PulseSourceInfo> QuerySourceByIndex(ThreadedContext& context, std::uint32_t index,
                                                  Clock::time_point deadline);
// Empty also when the server does not answer.
std::vector<PulseSourceInfo> QuerySources(ThreadedContext& context, Clock::time_point deadline);
} // namespace Native::Pulse
