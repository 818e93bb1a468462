#pragma once

// Selection masks read from image files, as part of the engine's file operations.

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore
{
class IPhotoCoreMaskIO
{
public:
    // Any image file as a GRAY8 mask; null when it cannot be read (the failure is reported to
    // the core handlers as "READ_MASK").
    virtual boost::intrusive_ptr<Proc::IDataVideo> ReadMask(const ioPath& path) = 0;
    // Reads the mask and makes it the current mask as one undo step; an unreadable file changes
    // nothing. Throws PhotoCoreException code 3 when the mask's size is not the picture's.
    virtual void LoadMask(const ioPath& path) = 0;
    virtual ~IPhotoCoreMaskIO() = default;
};
}
