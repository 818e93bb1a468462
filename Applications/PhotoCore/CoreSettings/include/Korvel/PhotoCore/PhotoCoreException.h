#pragma once

#include <Korvel/Exception.h>

#include <boost/exception/info.hpp>

namespace Korvel::PhotoCore
{
// Error codes that a PhotoCoreException may carry.
enum class PhotoCoreError : int
{
    // A frame could not be written to or read back from its swap file.
    FrameStorage = 4,
};

using TagPhotoCoreErrorCode = boost::error_info<struct TagPhotoCoreErrorCodeTag, PhotoCoreError>;

// The exception of the photo core: a description (TagDescription) and, where a caller needs to
// tell failures apart, a TagPhotoCoreErrorCode.
class PhotoCoreException : public virtual Korvel::Exception
{
public:
    using Korvel::Exception::Exception;
};
}
