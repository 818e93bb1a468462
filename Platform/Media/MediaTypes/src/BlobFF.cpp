/*
 * Implements a byte block as a window, `data` and `size`, over a reference-counted FFmpeg buffer.
 * Several blobs can share one buffer; reading leaves it shared, while asking for a mutable pointer
 * first gives this blob a private copy if needed. An empty blob made by Create has no buffer and a
 * null data pointer.
 */
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/FFOwner.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <cstring>

namespace Korvel::Proc
{
struct BlobFF::Impl
{
    mutable RefCountImpl refCount;
    FFOwner<AVBufferRef, av_buffer_unref> buffer;
    // Points into `buffer` and is not owned separately, so it has to be moved whenever `buffer` is
    // replaced.
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

namespace
{
[[noreturn]] void ThrowMemory(std::size_t size)
{
    boost::throw_exception(Korvel::AddStack(Core::MemoryException("Can't allocate blob")
                                            << Core::MemoryException::TagBlockSize(size)),
                           BOOST_CURRENT_LOCATION);
}
}

BlobFF::BlobFF(Impl* impl) : m_impl(impl) {}

BlobFF::~BlobFF() = default;

boost::intrusive_ptr<BlobFF> BlobFF::Create(std::size_t size)
{
    auto impl = std::make_unique<Impl>();
    if (size > 0)
    {
        impl->buffer.reset(av_buffer_allocz(size));
        if (!impl->buffer)
            ThrowMemory(size);
        impl->data = impl->buffer->data;
        impl->size = size;
    }
    return boost::intrusive_ptr<BlobFF>(new BlobFF(impl.release()));
}

boost::intrusive_ptr<BlobFF> BlobFF::Create(const void* data, std::size_t size)
{
    auto blob = Create(size);
    // With a null `data` the copy is skipped, and the blob keeps the zero bytes of the allocation.
    if (size > 0 && data)
        std::memcpy(blob->m_impl->data, data, size);
    return blob;
}

boost::intrusive_ptr<BlobFF> BlobFF::Share(const AVBufferRef& buffer, const std::uint8_t* data, std::size_t size)
{
    // The end may touch the buffer's end: in a 100-byte buffer, offset 20 with size 80 passes and
    // size 81 throws.
    if (data < buffer.data || data + size > buffer.data + buffer.size)
        boost::throw_exception(Korvel::AddStack(ProcException("Blob range lies outside the shared buffer")),
                               BOOST_CURRENT_LOCATION);
    auto impl = std::make_unique<Impl>();
    impl->buffer.reset(av_buffer_ref(&buffer));
    if (!impl->buffer)
        ThrowMemory(sizeof(AVBufferRef));
    impl->data = impl->buffer->data + (data - buffer.data);
    impl->size = size;
    return boost::intrusive_ptr<BlobFF>(new BlobFF(impl.release()));
}

const std::uint8_t* BlobFF::GetData() const
{
    return m_impl->data;
}

std::uint8_t* BlobFF::GetData()
{
    // A pointer fetched earlier can refer to the old buffer once this copy has been made.
    if (m_impl->buffer && !av_buffer_is_writable(m_impl->buffer.get()))
    {
        // Writing must not change the bytes of another holder of the buffer.
        const std::ptrdiff_t offset = m_impl->data - m_impl->buffer->data;
        // FFmpeg swaps the reference through the pointer, so the owner lets go of it first. On
        // failure the old reference is still valid and is put back before throwing.
        AVBufferRef* buffer = m_impl->buffer.release();
        if (av_buffer_make_writable(&buffer) < 0)
        {
            m_impl->buffer.reset(buffer);
            ThrowMemory(m_impl->size);
        }
        m_impl->buffer.reset(buffer);
        // The copy lies at another address, so the window is rebuilt from the offset saved before
        // the swap.
        m_impl->data = buffer->data + offset;
    }
    return m_impl->data;
}

std::size_t BlobFF::GetSize() const
{
    return m_impl->size;
}

long BlobFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long BlobFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long BlobFF::Release() const
{
    // The count is kept in a local because the object may be gone when it is returned.
    const long count = m_impl->refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
