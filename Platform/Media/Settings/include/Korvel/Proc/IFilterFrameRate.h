#pragma once

#include <string>

namespace Korvel::Proc
{
struct IFilterFrameRate
{
    // Equals SettingsFilterFrameRate::CLASS_ID.
    static const std::string CLASS_ID;
};
}
