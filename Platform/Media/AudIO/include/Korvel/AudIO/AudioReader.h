#pragma once

#include "Korvel/AudIO/IAudioReader.h"

#include <Korvel/Exception.h>

#include <string>

namespace Korvel::AudIO
{
// Base of the library's readers.
class AudioReader : public IAudioReader
{
public:
    // A reader's input failed (the device went away, the server stopped, the stream was refused).
    class Exception : public virtual Korvel::Exception
    {
    public:
        Exception() = default;
        explicit Exception(const std::string& description) { *this << TagDescription(description); }
    };
};
} // namespace Korvel::AudIO
