/*
 * Turns the command line into either a filled set of options or an error text, stopping at the
 * first argument it cannot take. Options not given keep their defaults.
 */
#include "LatencyOptions.h"

#include <cstdlib>

namespace Latency
{
namespace
{
bool ToCount(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // Trailing characters fail the end test, as in "12x". An empty text passes it as 0 and is
    // refused by the lower bounds, which are all at least 1. Numbers too big for long are clamped
    // by strtol and so exceed the upper bound.
    if (!end || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
}

ParsedOptions ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option that needs a value but comes last matches no branch and is reported as
        // unknown.
        const bool hasValue = i + 1 < argc;
        if (argument == "--display" && hasValue)
            options.display = argv[++i];
        else if (argument == "--xvfb")
            options.ownServer = true;
        else if (argument == "--program" && hasValue)
            options.program = argv[++i];
        else if (argument == "--runs" && hasValue)
        {
            if (!ToCount(argv[++i], 1, 1000, options.runs))
                return {std::nullopt, "--runs wants a count between 1 and 1000"};
        }
        else if (argument == "--content-fps" && hasValue)
        {
            if (!ToCount(argv[++i], 10, 240, options.contentFps))
                return {std::nullopt, "--content-fps wants a rate between 10 and 240"};
        }
        else if (argument == "--record-ms" && hasValue)
        {
            if (!ToCount(argv[++i], 100, 600000, options.recordMs))
                return {std::nullopt, "--record-ms wants milliseconds between 100 and 600000"};
        }
        else
            return {std::nullopt, "unknown option " + argument};
    }
    if (options.ownServer && !options.display.empty())
        return {std::nullopt, "--display and --xvfb exclude each other"};
    return {options, {}};
}
}
