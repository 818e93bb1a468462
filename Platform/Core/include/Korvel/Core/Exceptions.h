#pragma once

// Exceptions of the core runtime. Each takes an optional description (TagDescription).

#include <cstddef>
#include <string>

#include <Korvel/Exception.h>

namespace Korvel::Core
{

// Tags carried by the property-tree exceptions.
using TagPropertyName = boost::error_info<struct TagPropertyNameTag, std::string>;
using TagPropertyType = boost::error_info<struct TagPropertyTypeTag, std::string>;
using TagRequestedType = boost::error_info<struct TagRequestedTypeTag, std::string>;
using TagMethodName = boost::error_info<struct TagMethodNameTag, std::string>;

#define KORVEL_CORE_EXCEPTION_BODY(Name)                                                           \
public:                                                                                            \
    Name() = default;                                                                              \
    explicit Name(const std::string& description)                                                  \
    {                                                                                              \
        *this << ::Korvel::TagDescription(description);                                            \
    }

// A memory block could not be allocated; TagBlockSize gives its size in bytes.
class MemoryException : public virtual Korvel::Exception
{
    KORVEL_CORE_EXCEPTION_BODY(MemoryException)
    using TagBlockSize = boost::error_info<struct TagBlockSizeTag, std::size_t>;
};

// A file or stream operation failed; TagFilename names the file where there is one.
class IOException : public virtual Korvel::Exception
{
    KORVEL_CORE_EXCEPTION_BODY(IOException)
};

// Text that is not valid JSON (or not a property document); TagParseError gives the reason.
class JsonException : public virtual Korvel::Exception
{
    KORVEL_CORE_EXCEPTION_BODY(JsonException)
    using TagParseError = boost::error_info<struct TagParseErrorTag, std::string>;
};

// Base of the property-tree errors; thrown itself for a missing child or index.
class PropertyException : public virtual Korvel::Exception
{
    KORVEL_CORE_EXCEPTION_BODY(PropertyException)
};

// A value was read as a type it does not have.
class WrongTypeIsRequested : public virtual PropertyException
{
    KORVEL_CORE_EXCEPTION_BODY(WrongTypeIsRequested)
};

// An operation that the node cannot perform (for example adding a child to a value node).
class MethodIsNotApplicable : public virtual PropertyException
{
    KORVEL_CORE_EXCEPTION_BODY(MethodIsNotApplicable)
};

// A resource (threads, handles, devices) is exhausted.
class NotEnoughResource : public virtual Korvel::Exception
{
    KORVEL_CORE_EXCEPTION_BODY(NotEnoughResource)
};

#undef KORVEL_CORE_EXCEPTION_BODY

} // namespace Korvel::Core
