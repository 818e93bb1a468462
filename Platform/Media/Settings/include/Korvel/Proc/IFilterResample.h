#pragma once

#include <string>

namespace Korvel::Proc
{
struct IFilterResample
{
    // Equals SettingsFilterResample::CLASS_ID.
    static const std::string CLASS_ID;
};
}
