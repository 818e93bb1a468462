/*
 * Moves pixel buffers around a loop: Take hands one to the grabber, MakeFrame wraps the filled
 * buffer in an FFmpeg frame without copying, and Free brings it back when the last reference to
 * that frame's buffer goes. That release may happen on another thread than the next Take, so the
 * free list is guarded by a mutex.
 */
#include "FrameBufferPool.h"

#include "Korvel/Proc/DataVideoFF.h"
#include "Korvel/Proc/FFTables.h"
#include "Korvel/Proc/ProcException.h"
#include "Korvel/Proc/SafeFFmpeg.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

#include <boost/throw_exception.hpp>

namespace Korvel::Rv::ScreenDetail
{
namespace
{
constexpr std::size_t kPadding = 64;
}

// What a frame needs until it is released. It holds the pool by shared pointer, so the pool
// outlives its frames and Free can still call it after the capture run has dropped its own
// pointer.
struct FrameBufferPool::Lease
{
    std::shared_ptr<FrameBufferPool> pool;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<std::uint8_t> shared; // the grabber's memory, when the frame is made over it
};

// The constructor is private so that each pool is owned by a shared pointer, which
// shared_from_this() in MakeFrame depends on.
std::shared_ptr<FrameBufferPool> FrameBufferPool::Create(std::size_t keep)
{
    return std::shared_ptr<FrameBufferPool>(new FrameBufferPool(keep));
}

Native::FrameBuffer FrameBufferPool::Take(std::size_t bytes)
{
    Native::FrameBuffer buffer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only an exact size match is reused; the buffer keeps its old contents.
        for (auto it = m_free.begin(); it != m_free.end(); ++it)
            if (it->size() == bytes)
            {
                buffer.bytes = std::move(*it);
                m_free.erase(it);
                return buffer;
            }
    }
    // Reserving first makes a single allocation with 64 spare bytes behind the data; resize then
    // stays within it.
    buffer.bytes.reserve(bytes + kPadding);
    buffer.bytes.resize(bytes);
    return buffer;
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> FrameBufferPool::MakeFrame(Native::FrameBuffer&& buffer)
{
    // The stride counts, not the width: 1080 lines of 7680 bytes need 8294400 bytes.
    const std::size_t needed = static_cast<std::size_t>(buffer.bytesPerLine) * buffer.height;
    if (buffer.width <= 0 || buffer.height <= 0 || buffer.bytesPerLine < buffer.width * 4
        || (!buffer.shared && buffer.bytes.size() < needed))
        boost::throw_exception(Korvel::AddStack(Korvel::Proc::ProcException("Grabbed frame buffer is inconsistent")),
                               BOOST_CURRENT_LOCATION);
    Lease* lease = nullptr;
    if (buffer.shared)
    {
        // The unused buffer goes back for the next grab.
        if (!buffer.bytes.empty())
            GiveBack(std::move(buffer.bytes));
        lease = new Lease{shared_from_this(), {}, std::move(buffer.shared)};
    }
    else
    {
        lease = new Lease{shared_from_this(), std::move(buffer.bytes), nullptr};
    }
    std::uint8_t* data = lease->shared ? lease->shared.get() : lease->bytes.data();
    const std::size_t size = lease->shared ? needed : lease->bytes.size();
    // From here the buffer reference owns the lease and passes it to Free as `opaque`.
    AVBufferRef* reference = av_buffer_create(data, size, &FrameBufferPool::Free, lease, 0);
    if (!reference)
    {
        // FFmpeg does not call the free callback when the creation fails, so the lease is deleted
        // by hand.
        delete lease;
        boost::throw_exception(Korvel::AddStack(Korvel::Proc::ProcException("Can't wrap a grabbed frame buffer")),
                               BOOST_CURRENT_LOCATION);
    }
    Korvel::Proc::SafeFrame frame = Korvel::Proc::AllocateFrame();
    frame->format = Korvel::Proc::ToAVPixelFormat(Korvel::PIX_FMT_BGR0);
    frame->width = buffer.width;
    frame->height = buffer.height;
    frame->sample_aspect_ratio = AVRational{1, 1};
    frame->buf[0] = reference;
    frame->data[0] = reference->data;
    frame->linesize[0] = buffer.bytesPerLine;
    frame->extended_data = frame->data;
    return Korvel::Proc::DataVideoFF::Wrap(*frame.get(), 0, 0);
}

std::size_t FrameBufferPool::FreeCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_free.size();
}

void FrameBufferPool::GiveBack(std::vector<std::uint8_t>&& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With m_keep buffers already waiting, the bytes stay with the caller and are freed there.
    if (m_free.size() < m_keep)
        m_free.push_back(std::move(bytes));
}

void FrameBufferPool::Free(void* opaque, std::uint8_t*)
{
    // Deletes the lease at the end of the function, after GiveBack has released the mutex; this
    // may drop the last reference to the pool.
    std::unique_ptr<Lease> lease(static_cast<Lease*>(opaque));
    if (!lease->shared)
        lease->pool->GiveBack(std::move(lease->bytes));
}
}
