/*
 * Holds one project path and derives the paths of its output files by putting a group suffix
 * before the extension.
 */
#include "Korvel/Rv/Project/Project.h"

#include <utility>

namespace Korvel::Rv
{
namespace
{
// A group wins over the media type: for "Rec 1.mkv", "pip" gives "Rec 1_pip.mkv" for audio and
// video alike. Only an empty group falls back to the type, and "primary" means the project file
// itself.
std::string SuffixFor(Korvel::MediaType type, const std::string& group)
{
    if (group == "primary")
        return {};
    if (!group.empty())
        return "_" + group;
    return type == Korvel::MEDIA_TYPE_AUDIO ? "_audio" : "_video";
}
}

Project::Project(Korvel::ioPath filePath)
    : m_filePath(std::move(filePath))
{
}

Korvel::ioPath Project::GetFilePath() const
{
    return m_filePath;
}

ProjectOutputFile Project::GetOutputFile(Korvel::MediaType type, const std::string& group) const
{
    const std::string suffix = SuffixFor(type, group);
    ProjectOutputFile file;
    file.mediaType = type;
    file.group = group;
    if (suffix.empty())
        file.path = m_filePath;
    else
        file.path = m_filePath.parent_path() / (m_filePath.stem().utf8string() + suffix + m_filePath.extension().utf8string());
    return file;
}
}
