#pragma once

#include <Korvel/Proc/ProcException.h>

#include <string>

namespace Korvel::Proc
{
// A container cannot be created or written (codes 22 no space, 33 output cannot be created).
class MuxerException : public virtual ProcException
{
public:
    MuxerException() = default;
    explicit MuxerException(const std::string& description) { *this << TagDescription(description); }
};
}
