#pragma once

#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/ioPath.h"

#include <string>
#include <vector>

namespace Korvel::Rv::Details
{
// Outcome of reserving a project file.
enum class ReserveResult
{
    Created,
    AlreadyExists,
    Failed,
};

// Creates an empty file at `path` only if nothing (not even a dangling link) is there yet; an
// existing file is never opened. `error` receives the system's reason of a failure.
ReserveResult ReserveFile(const Korvel::ioPath& path, std::string& error);

// Why the file at `path` cannot serve as a project; empty when it can (an existing, readable,
// non-empty regular file).
std::string WhyNotLoadable(const Korvel::ioPath& path);

// Whether `path` is a regular file of size 0 (links are not followed).
bool IsEmptyRegularFile(const Korvel::ioPath& path);

// Whether `path` is a regular file or a link (links are not followed); folders are never
// deleted as project files.
bool IsFileOrLink(const Korvel::ioPath& path);

// The output files of `project` other than its own file, one per distinct path.
std::vector<Korvel::ioPath> SiblingOutputFiles(const IProject& project);
}
