#pragma once

// A source of bytes: a file, a memory string, or an endpoint of the media layer.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

namespace Korvel::Core
{

class IDataInput : public virtual Korvel::IRefCountable
{
public:
    // The file behind the input; empty for memory inputs.
    virtual ioPath GetPath() const = 0;
    // Reads up to size bytes at the current position and returns how many were read; fewer only
    // at the end of the data (0 there). Throws IOException on a read failure.
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    // Moves the position like lseek (whence SEEK_SET, SEEK_CUR or SEEK_END) and returns the new
    // position. Throws IOException for a negative position or an unknown whence.
    virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
    virtual std::int64_t GetPosition() const = 0;
    // Total size in bytes.
    virtual std::int64_t GetSize() const = 0;
};

} // namespace Korvel::Core
