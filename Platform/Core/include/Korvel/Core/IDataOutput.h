#pragma once

// A sink of bytes: a file, a memory string, or an endpoint of the media layer.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

namespace Korvel::Core
{

class IDataOutput : public virtual Korvel::IRefCountable
{
public:
    // The file behind the output; empty for memory outputs.
    virtual ioPath GetPath() const = 0;
    // Writes all bytes at the current position and returns size. Throws IOException on failure
    // and after Close.
    virtual std::size_t Write(const void* data, std::size_t size) = 0;
    // Moves the position like lseek (whence SEEK_SET, SEEK_CUR or SEEK_END) and returns the new
    // position. Writing past the end fills the gap with zero bytes. Throws IOException for a
    // negative position or an unknown whence.
    virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
    virtual std::int64_t GetPosition() const = 0;
    virtual void Flush() = 0;
    // Completes the output; throws IOException when the data could not be stored. Later calls
    // do nothing. Releasing the last reference closes an output that is still open (a failure
    // there can only be logged, so call Close where the result matters).
    virtual void Close() = 0;
};

} // namespace Korvel::Core
