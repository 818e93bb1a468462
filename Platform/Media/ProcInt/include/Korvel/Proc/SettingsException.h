#pragma once

#include <Korvel/Proc/ProcException.h>

#include <string>

namespace Korvel::Proc
{
// A settings object cannot be built or filled.
class SettingsException : public virtual ProcException
{
public:
    SettingsException() = default;
    explicit SettingsException(const std::string& description) { *this << TagDescription(description); }
};
}
