#pragma once

#include <Korvel/Proc/ProcException.h>

#include <string>

namespace Korvel::Proc
{
// A media input cannot be opened or demuxed.
class ParserException : public virtual ProcException
{
public:
    ParserException() = default;
    explicit ParserException(const std::string& description) { *this << TagDescription(description); }
};
}
