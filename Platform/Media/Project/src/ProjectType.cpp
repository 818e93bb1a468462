/*
 * Sorts paths into videos, screenshots and unknown by lower-casing the extension and looking it up
 * in two fixed lists.
 */
#include "Korvel/Rv/Project/ProjectType.h"

#include <algorithm>
#include <cctype>

namespace Korvel::Rv
{
namespace
{
std::string LowerCaseExtension(const Korvel::ioPath& path)
{
    std::string extension = path.extension().utf8string();
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which bytes of non-ASCII names can give where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Matches exactly, so a list entry in upper case or without its dot would not be found.
bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
}

const std::vector<std::string>& GetVideoProjectExtensions()
{
    // Recordings, then the containers of the export presets (their exports land in the same
    // folders and open in the same player).
    static const std::vector<std::string> extensions{".mkv", ".mp4", ".mov",  ".avi", ".webm", ".gif",
                                                     ".mp3", ".m4a", ".wav", ".flac", ".ogg"};
    return extensions;
}

const std::vector<std::string>& GetScreenshotProjectExtensions()
{
    static const std::vector<std::string> extensions{".png", ".bmp", ".jpg", ".jpeg"};
    return extensions;
}

// "Clip.MKV" gives Video, "a.JPG" gives Screenshot, and "notes.txt" or a name without an extension
// gives Unknown.
ProjectType GetProjectTypeByExtension(const Korvel::ioPath& path)
{
    const std::string extension = LowerCaseExtension(path);
    if (extension.empty())
        return ProjectType::Unknown;
    if (Contains(GetVideoProjectExtensions(), extension))
        return ProjectType::Video;
    if (Contains(GetScreenshotProjectExtensions(), extension))
        return ProjectType::Screenshot;
    return ProjectType::Unknown;
}
}
