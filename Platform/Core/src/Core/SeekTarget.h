#pragma once

// Position arithmetic shared by the data streams.

#include <cstdint>
#include <cstdio>
#include <limits>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/ioPath.h>

namespace Korvel::Core
{

// The position that Seek(offset, whence) reaches from `current` in data of `size` bytes.
// Throws IOException for an unknown whence, a negative result or an overflow.
inline std::int64_t SeekTarget(std::int64_t offset, int whence, std::int64_t current, std::int64_t size,
                               const ioPath& path)
{
    std::int64_t base = 0;
    switch (whence)
    {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = current; break;
    case SEEK_END: base = size; break;
    default:
        BOOST_THROW_EXCEPTION(AddStack(IOException("Unknown seek origin " + std::to_string(whence))
                                       << TagFilename(path.utf8string())));
    }
    if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) || base + offset < 0)
    {
        BOOST_THROW_EXCEPTION(AddStack(IOException("Seek to an invalid position") << TagFilename(path.utf8string())));
    }
    return base + offset;
}

} // namespace Korvel::Core
