#pragma once

#include <Korvel/ioPath.h>

#include <sys/types.h>

namespace Korvel::Rv::Converting
{
// The output file of a job: created new (O_EXCL) or taken over when an empty file was reserved;
// existing content is never overwritten. Remove deletes the file only while it is still the one
// this object created or took over.
class OutputFile
{
public:
    // Throws Korvel::Core::IOException with code TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED.
    explicit OutputFile(const Korvel::ioPath& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const Korvel::ioPath& GetPath() const { return m_path; }
    // The file is complete: it stays.
    void Keep() { m_kept = true; }
    void Remove() noexcept;
    // Removes the file unless it was kept.
    ~OutputFile();

private:
    Korvel::ioPath m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_known = false;
    bool m_kept = false;
};
}
