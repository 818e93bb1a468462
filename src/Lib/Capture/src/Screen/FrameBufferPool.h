#pragma once

#include "Native/FrameGrabber.h"

#include "Korvel/Proc/IDataVideo.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Korvel::Rv::ScreenDetail
{
// Pixel buffers recycled between the frames of a capture run. A frame made here owns the
// buffer it was grabbed into and hands it back when its last reference goes, so a grab writes
// straight into the frame's memory and no frame is copied after the grab. A frame may also be
// made over the grabber's own memory (FrameBuffer::shared), which it holds until it goes.
class FrameBufferPool : public std::enable_shared_from_this<FrameBufferPool>
{
public:
    // Keeps at most `keep` unused buffers.
    static std::shared_ptr<FrameBufferPool> Create(std::size_t keep = 4);

    // A buffer of `bytes` bytes (and a little padding after them, for readers that read ahead),
    // recycled when one of that size is free.
    Native::FrameBuffer Take(std::size_t bytes);
    // A frame of pixel format B, G, R, X over the buffer's bytes, which it owns from now on (or
    // over its shared memory, giving the unused bytes back).
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> MakeFrame(Native::FrameBuffer&& buffer);

    std::size_t FreeCount() const;

private:
    explicit FrameBufferPool(std::size_t keep) : m_keep(keep) {}
    void GiveBack(std::vector<std::uint8_t>&& bytes);
    static void Free(void* opaque, std::uint8_t* data);

    struct Lease;
    const std::size_t m_keep;
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_free;
};
}
