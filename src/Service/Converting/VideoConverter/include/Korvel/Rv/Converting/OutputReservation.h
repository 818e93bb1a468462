#pragma once

#include <Korvel/ioPath.h>

#include <sys/types.h>

namespace Korvel::Rv::Converting
{
// The output file of one request, taken before the engine starts: the requested name when it is
// free, else the stem with "_<next number>" (the greatest number of the folder's names of that
// form plus one, letter case ignored). The name is created empty and exclusively (O_EXCL), so a
// file that appears meanwhile is never overwritten: the next number is tried instead.
// The engine takes the empty file over. Release removes it only while it is still this empty
// file; a file written or replaced since then stays.
class OutputReservation
{
public:
    OutputReservation() = default;
    // Throws FileSystem::DestinationDirNotExist when the folder is missing and cannot be made,
    // FileSystem::Exception when the folder cannot be read or the file cannot be created.
    static OutputReservation Reserve(const Korvel::ioPath& requested);

    const Korvel::ioPath& GetPath() const { return m_path; }
    void Release() noexcept;

private:
    Korvel::ioPath m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_held = false;
};
}
