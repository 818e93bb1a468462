#pragma once

#include <Korvel/Proc/ProcException.h>

#include <string>

namespace Korvel::Proc
{
// An effect cannot be created, configured or run.
class EffectException : public virtual ProcException
{
public:
    EffectException() = default;
    explicit EffectException(const std::string& description) { *this << TagDescription(description); }
};
}
