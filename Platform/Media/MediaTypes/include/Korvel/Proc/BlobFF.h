#pragma once

#include <Korvel/IBlob.h>
#include <Korvel/PropagateConstPtr.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

struct AVBufferRef;

namespace Korvel::Proc
{
// A block of bytes over an FFmpeg AVBufferRef.
class BlobFF final : public IBlob
{
public:
    // A copy of the bytes (data may be null when size is 0).
    static boost::intrusive_ptr<BlobFF> Create(const void* data, std::size_t size);
    // `size` zero bytes.
    static boost::intrusive_ptr<BlobFF> Create(std::size_t size);
    // Shares an FFmpeg buffer (a new reference to `buffer`), limited to [data, data + size) inside it.
    static boost::intrusive_ptr<BlobFF> Share(const AVBufferRef& buffer, const std::uint8_t* data, std::size_t size);

    const std::uint8_t* GetData() const override;
    std::uint8_t* GetData() override;
    std::size_t GetSize() const override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~BlobFF() override;

private:
    struct Impl;
    explicit BlobFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
