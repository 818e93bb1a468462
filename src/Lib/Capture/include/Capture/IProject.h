#pragma once

// The part of the recording project that the capture engine relies on. The project library
// defines the full interface; until it is linked here, this header stands in for it with the
// same names.

#include "Korvel/Exception.h"
#include "Korvel/ioPath.h"

#include <string>

namespace Korvel::Rv
{
class IProject
{
public:
    // Project exceptions carry the project's path as Korvel::TagFilename.
    class Exception : public virtual Korvel::Exception
    {
    public:
        Exception() = default;
        explicit Exception(const Korvel::ioPath& path) { *this << Korvel::TagFilename(path.utf8string()); }
    };
    class ProjectAlreadyExistsException : public Exception
    {
    public:
        using Exception::Exception;
    };
    class CanNotCreateDirForProjectException : public Exception
    {
    public:
        using Exception::Exception;
    };
    class CanNotCreateProjectFileException : public Exception
    {
    public:
        using Exception::Exception;
    };

    virtual ~IProject() = default;
    // The project file; the recording's files go into its folder.
    virtual Korvel::ioPath GetFilePath() const = 0;
};
}
