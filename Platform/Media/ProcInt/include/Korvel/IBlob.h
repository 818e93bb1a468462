#pragma once

#include <Korvel/RefCount.h>

#include <cstddef>
#include <cstdint>

namespace Korvel
{
// A reference-counted block of bytes (encoded images, packet payloads, file contents).
class IBlob : public virtual IRefCountable
{
public:
    ~IBlob() override = default;

    virtual const std::uint8_t* GetData() const = 0;
    virtual std::uint8_t* GetData() = 0;
    virtual std::size_t GetSize() const = 0;
};
}
