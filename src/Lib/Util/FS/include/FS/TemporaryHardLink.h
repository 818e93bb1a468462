#pragma once

#include <string>

namespace Korvel::Rv
{
// Keeps a second name (a hard link) for a file while the object lives, so that the data stays
// reachable when the original name is deleted or moved. The link is a hidden file next to the
// original (hard links cannot cross file systems), falling back to the system's temporary
// folder; its name is claimed atomically. Paths are UTF-8. One object belongs to one thread.
// Every link is written down for the process while it exists, so that the links of a process
// that ended without removing them are removed by RemoveStaleLinks() at the next start.
class TemporaryHardLink
{
public:
    explicit TemporaryHardLink(const std::string& originalPath);
    ~TemporaryHardLink();
    TemporaryHardLink(const TemporaryHardLink&) = delete;
    TemporaryHardLink& operator=(const TemporaryHardLink&) = delete;

    // Removes the current link, then links the new file.
    void Reset(const std::string& originalPath);

    const std::string& GetOriginalFilePath() const;
    // Empty when no link could be made.
    const std::string& GetLinkedFilePath() const;
    // The original when it exists, else the link when it exists, else empty.
    std::string GetExistFilePath() const;

    static bool exists(const std::string& path);
    static void UnlinkFilePath(const std::string& path);
    // Makes a link to the file and answers its path; empty when it cannot be made.
    static std::string CreateLinkToFile(const std::string& originalPath);
    // Removes the links that processes which have ended left behind (the links of running
    // processes stay). Answers how many were removed.
    static int RemoveStaleLinks();

private:
    std::string m_originalPath;
    std::string m_linkedPath;
};
}
