/*
 * Turns the command line into an Options value, or into the text of the first fault. ParseOptions
 * walks the arguments once from left to right and returns at the first bad one, so a filled
 * `options` means every argument passed. A repeated option overwrites its earlier value.
 */
#include "BenchOptions.h"

#include <cstdlib>
#include <regex>

namespace Bench
{
namespace
{
bool ToPositiveDouble(const std::string& text, double& value)
{
    // strtod stops at the first character it cannot use, so "10s" fails the end check and an empty
    // text fails as zero.
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && value > 0.0;
}
}

ParsedOptions ParseOptions(int argc, char** argv)
{
    Options options;
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--fps" && hasValue)
        {
            double fps = 0.0;
            // `++i` consumes the value, so the loop does not read it again as a recording length.
            if (!ToPositiveDouble(argv[++i], fps) || fps > 240.0)
                return {std::nullopt, "--fps wants a frame rate between 1 and 240"};
            // The fraction is cut off: 29.97 becomes 29.
            options.fps = static_cast<int>(fps);
        }
        else if (argument == "--size" && hasValue)
        {
            // At most five digits a side keep std::stoi within int.
            static const std::regex pattern("([0-9]{2,5})x([0-9]{2,5})");
            std::smatch match;
            const std::string value = argv[++i];
            if (!std::regex_match(value, match, pattern))
                return {std::nullopt, "--size wants WIDTHxHEIGHT, for example 3840x2160"};
            options.size = QSize(std::stoi(match[1]), std::stoi(match[2]));
            // YUV 4:2:0 halves both sides for colour, so 1921x1080 is refused.
            if (options.size.width() % 2 || options.size.height() % 2)
                return {std::nullopt, "--size wants an even width and height"};
            options.ownServer = true;
        }
        else if (argument == "--content" && hasValue)
        {
            const std::string value = argv[++i];
            if (value == "moving")
                options.content = Content::Moving;
            else if (value == "text")
                options.content = Content::Text;
            else
                return {std::nullopt, "--content wants moving or text"};
        }
        else if (argument == "--rounds" && hasValue)
        {
            double rounds = 0.0;
            // The upper bound is tested before the cast, which keeps the cast within int.
            if (!ToPositiveDouble(argv[++i], rounds) || rounds > 20.0 || rounds != static_cast<int>(rounds))
                return {std::nullopt, "--rounds wants a whole number between 1 and 20"};
            options.rounds = static_cast<int>(rounds);
        }
        else if (argument.rfind("--", 0) != 0)
        {
            if (!ToPositiveDouble(argument, options.seconds))
                return {std::nullopt, "the recording length must be a positive number of seconds"};
        }
        else
        {
            // An option that needs a value but stands last also ends here, since `hasValue` is
            // false.
            return {std::nullopt, "unknown option " + argument};
        }
    }
    parsed.options = options;
    return parsed;
}

const char* ContentName(Content content)
{
    return content == Content::Text ? "text" : "moving";
}
}
