#pragma once

#include <Korvel/Exception.h>

#include <boost/exception/info.hpp>

#include <string>

namespace Korvel::PhotoCore
{
// Error codes that a PhotoCoreException may carry.
enum class PhotoCoreError : int
{
    // A selection mask or second input that the operation needs is missing or unusable.
    MaskMissing = 1,
    // A loaded mask's width or height differs from the current frame's.
    MaskSizeMismatch = 3,
    // A frame could not be written to or read back from its swap file.
    FrameStorage = 4,
    // A crop with a negative width or height.
    CropNegativeSize = 6,
    // A crop that leaves less than one pixel.
    CropEmpty = 7,
    // The full-resolution frame cannot be produced.
    FullFrame = 8,
    // Background removal failed.
    BackgroundRemoval = 9,
    // Saving the image failed.
    Save = 10,
    // The written file is shorter than the encoded image.
    SaveShortWrite = 11,
};

// The level of the message shown for a failure; every site that sets it sets Default.
enum class MessageLevelID : int
{
    Default = 0,
};

using TagPhotoCoreErrorCode = boost::error_info<struct TagPhotoCoreErrorCodeTag, PhotoCoreError>;
using TagLevelID = boost::error_info<struct TagLevelIDTag, MessageLevelID>;

// The exception of the photo core: a description (TagDescription) and, where a caller needs to
// tell failures apart, a TagPhotoCoreErrorCode.
class PhotoCoreException : public virtual Korvel::Exception
{
public:
    using Korvel::Exception::Exception;
};

// A file that cannot be opened.
class OpenExceptionVovudEro : public virtual PhotoCoreException
{
public:
    OpenExceptionVovudEro() = default;
    explicit OpenExceptionVovudEro(const std::string& description) : Korvel::Exception(description) {}
};

// A failed write of the saved image.
class IOExceptionVovudEro : public virtual PhotoCoreException
{
public:
    IOExceptionVovudEro() = default;
    explicit IOExceptionVovudEro(const std::string& description) : Korvel::Exception(description) {}
};

// The error code a failure carries, or nullptr.
inline const PhotoCoreError* GetPhotoCoreError(const boost::exception& e)
{
    return boost::get_error_info<TagPhotoCoreErrorCode>(e);
}
}
