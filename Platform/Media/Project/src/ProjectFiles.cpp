/*
 * Holds the file-system checks behind creating, loading and deleting projects. Creation relies on
 * one atomic open instead of a check followed by a create, loading tests a path step by step until
 * a reason to refuse it turns up, and the checks for deletion look at the path itself without
 * following links. System errors come back as values or text rather than as exceptions.
 */
#include "ProjectFiles.h"

#include "Korvel/MediaType.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Korvel::Rv::Details
{
namespace
{
// A failed lookup yields a status that is neither a regular file nor a link, so both callers
// answer false.
std::filesystem::file_status LinkStatus(const Korvel::ioPath& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path.std_path(), error);
}
}

ReserveResult ReserveFile(const Korvel::ioPath& path, std::string& error)
{
    // O_EXCL with O_CREAT fails on anything at the path, links included, so an existing file is
    // never opened, let alone truncated, even when it appears between a check and this call.
    const int fd = ::open(path.native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        // Saved first, as strerror may itself change errno.
        const int code = errno;
        error = std::strerror(code);
        return code == EEXIST ? ReserveResult::AlreadyExists : ReserveResult::Failed;
    }
    ::close(fd);
    return ReserveResult::Created;
}

std::string WhyNotLoadable(const Korvel::ioPath& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path.std_path(), error);
    if (!std::filesystem::exists(status))
        return "file does not exist";
    // Must come before the open below: opening a FIFO for reading would block until a writer
    // appears.
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    const int fd = ::open(path.native().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string("can not open the file: ") + std::strerror(errno);
    ::close(fd);
    const auto size = std::filesystem::file_size(path.std_path(), error);
    if (error)
        return "can not read the file size: " + error.message();
    if (size == 0)
        return "file is empty";
    return {};
}

bool IsEmptyRegularFile(const Korvel::ioPath& path)
{
    // A link to an empty file ends here; file_size below would follow it.
    if (!std::filesystem::is_regular_file(LinkStatus(path)))
        return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path.std_path(), error);
    return !error && size == 0;
}

bool IsFileOrLink(const Korvel::ioPath& path)
{
    const auto status = LinkStatus(path);
    return std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
}

// For a Project at "Rec 1.mkv" this gives the _pip, _other, _video and _audio files. The groups
// pip and other ignore the media type, so their second path is dropped as a duplicate. The files
// need not exist.
std::vector<Korvel::ioPath> SiblingOutputFiles(const IProject& project)
{
    const Korvel::ioPath own = project.GetFilePath();
    std::vector<Korvel::ioPath> files;
    for (const char* group : {"pip", "other", ""})
    {
        for (Korvel::MediaType type : {Korvel::MEDIA_TYPE_VIDEO, Korvel::MEDIA_TYPE_AUDIO})
        {
            const Korvel::ioPath path = project.GetOutputFile(type, group).path;
            if (path != own && std::find(files.begin(), files.end(), path) == files.end())
                files.push_back(path);
        }
    }
    return files;
}
}
