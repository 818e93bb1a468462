/*
 * Names a recording after the current local time; two calls within the same second give the same
 * name.
 */
#include "Korvel/Rv/Project/DefaultProjectName.h"

#include <ctime>

namespace Korvel::Rv
{
std::string GetDefaultProjectName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H.%M.%S", &local);
    return std::string("Recording ") + text;
}
}
