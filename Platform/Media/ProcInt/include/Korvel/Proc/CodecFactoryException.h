#pragma once

#include <Korvel/Proc/ProcException.h>

#include <string>

namespace Korvel::Proc
{
// An encoder or decoder cannot be created (code 10 with TagCodecID when no implementation is usable).
class CodecFactoryException : public virtual ProcException
{
public:
    CodecFactoryException() = default;
    explicit CodecFactoryException(const std::string& description) { *this << TagDescription(description); }
};
}
