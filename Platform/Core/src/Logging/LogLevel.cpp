/*
 * Reads and sets glog's verbosity and buffering levels through its global flags, and can reload
 * them from environment variables.
 */
#include "Korvel/Logging/LogLevel.h"

#include <glog/logging.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace Korvel::Logging
{
namespace
{
// Gives a value only if the whole text is a decimal number that fits an int; "3x", an empty value
// and an unset variable give none.
std::optional<int> IntegerFromEnvironment(const char* variable)
{
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return std::nullopt;
    // strtol does not clear errno, so an old error would look like an overflow.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}
}

void SetLogLevel(int level)
{
    FLAGS_v = level;
}

int GetLogLevel()
{
    return FLAGS_v;
}

void SetLogBufLevel(int level)
{
    FLAGS_logbuflevel = level;
}

int GetLogBufLevel()
{
    return FLAGS_logbuflevel;
}

// Returns false and keeps the current level when the variable gives no number.
bool ResetLogLevelToEnvironment()
{
    const std::optional<int> level = IntegerFromEnvironment("GLOG_v");
    if (!level)
        return false;
    SetLogLevel(*level);
    return true;
}

bool ResetLogBufLevelToEnvironment()
{
    const std::optional<int> level = IntegerFromEnvironment("GLOG_logbuflevel");
    if (!level)
        return false;
    SetLogBufLevel(*level);
    return true;
}
}
