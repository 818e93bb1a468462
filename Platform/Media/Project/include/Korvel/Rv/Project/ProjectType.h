#pragma once

#include "Korvel/ioPath.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvel::Rv
{
// What a project file holds: a recording (or any other playable media file, audio included) or
// a still picture.
enum class ProjectType
{
    Unknown = 0,
    Video = 1,
    Screenshot = 2,
};

// Tells the type of the project at a path. It answers from the path alone; the file need not exist.
using ProjectTypeFunction = std::function<ProjectType(const Korvel::ioPath& path)>;

// Extensions of video projects, each with its leading dot, lower case: the recordings' ".mkv"
// and every container the export presets write, audio-only ones included.
const std::vector<std::string>& GetVideoProjectExtensions();
// Extensions of screenshot projects, each with its leading dot, lower case.
const std::vector<std::string>& GetScreenshotProjectExtensions();

// The default ProjectTypeFunction: the path's extension, compared without regard to case,
// against the two lists above.
ProjectType GetProjectTypeByExtension(const Korvel::ioPath& path);
}
