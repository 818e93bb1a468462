#pragma once

#include <stdexcept>
#include <string>

namespace Hypodermic
{
// Thrown by the container when a type can be neither found among the registrations nor
// autowired, or when building an object would need that object itself.
// Exceptions thrown by constructors, factories and activation handlers are not wrapped.
class ResolutionException : public std::runtime_error
{
public:
    explicit ResolutionException(const std::string& message)
        : std::runtime_error(message)
    {
    }
};
}
