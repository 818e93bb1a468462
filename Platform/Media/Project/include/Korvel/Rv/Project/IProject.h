#pragma once

#include "Korvel/Exception.h"
#include "Korvel/MediaType.h"
#include "Korvel/ioPath.h"

#include <string>

namespace Korvel::Rv
{
// One output file of a project: where the streams of a media type and group are written.
struct ProjectOutputFile
{
    Korvel::ioPath path;
    Korvel::MediaType mediaType = Korvel::MEDIA_TYPE_UNKNOWN;
    std::string group;
};

// A recording (or screenshot) project: its file and the files its streams are written to.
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
    // The project file; the recording's other files go into its folder.
    virtual Korvel::ioPath GetFilePath() const = 0;
    // The file that holds the streams of `type` recorded under `group`. Streams that must share a
    // file get equal paths: "primary" is the project file itself for both media types, "pip" and
    // "other" are siblings with that suffix, the empty group gives one file per media type.
    virtual ProjectOutputFile GetOutputFile(Korvel::MediaType type, const std::string& group) const = 0;
};
}
