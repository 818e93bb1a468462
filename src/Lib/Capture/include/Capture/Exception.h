#pragma once

#include "Korvel/Exception.h"

#include <string>

namespace Korvel::Rv
{
// Base of the capture engine's exceptions.
class Exception : public virtual Korvel::Exception
{
public:
    Exception() = default;
    explicit Exception(const std::string& description) { *this << Korvel::TagDescription(description); }
};
}
