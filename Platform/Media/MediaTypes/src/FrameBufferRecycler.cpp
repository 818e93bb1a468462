/*
 * Keeps large av_malloc blocks alive between frames instead of freeing them. Acquire takes a
 * waiting block of the exact size or allocates one, then wraps it in an AVBufferRef whose free
 * callback is GiveBack, so the last unref returns the block to the one shared Recycler. Rehome
 * swaps a frame's existing buffer for such a one. A mutex guards the list and its byte count,
 * since the callback runs on whichever thread drops the last reference.
 */
#include "FrameBufferRecycler.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <dlfcn.h>

#include <cstdint>
#include <list>
#include <mutex>

namespace Korvel::Proc::FrameBufferRecycler
{
namespace
{
struct Kept
{
    std::uint8_t* data;
    std::size_t size;
};

class Recycler
{
public:
    std::uint8_t* Take(std::size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->size == size)
            {
                std::uint8_t* data = it->data;
                m_keptBytes -= size;
                m_kept.erase(it);
                return data;
            }
        return nullptr;
    }

    void Give(std::uint8_t* data, std::size_t size)
    {
        // Blocks to free are gathered here so that av_free runs after the lock is released.
        std::list<Kept> dropped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A block over the cap would push out everything else and then itself, so it skips the
            // list.
            if (size > MOST_KEPT)
                dropped.push_back({data, size});
            else
            {
                m_kept.push_front({data, size});
                m_keptBytes += size;
                // With 250 MiB waiting, a returned 10 MiB block makes 260, so blocks leave from
                // the back until at most 256 MiB remain.
                while (m_keptBytes > MOST_KEPT)
                {
                    m_keptBytes -= m_kept.back().size;
                    dropped.splice(dropped.end(), m_kept, std::prev(m_kept.end()));
                }
            }
        }
        for (const Kept& kept : dropped)
            av_free(kept.data);
    }

    std::size_t KeptBytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keptBytes;
    }

private:
    std::mutex m_mutex;
    std::list<Kept> m_kept; // most recently returned first
    std::size_t m_keptBytes = 0;
};

// Never destroyed: frames may be released while the program's statics are being torn down.
Recycler& TheRecycler()
{
    static Recycler* recycler = new Recycler;
    return *recycler;
}

// Under AddressSanitizer every buffer comes fresh from the allocator and goes back to it, so that a
// frame used after its release is still caught.
bool Recycling()
{
    static const bool on = ::dlsym(RTLD_DEFAULT, "__asan_init") == nullptr;
    return on;
}

void GiveBack(void* opaque, std::uint8_t* data)
{
    // The opaque pointer is the size itself, not an address.
    TheRecycler().Give(data, reinterpret_cast<std::uintptr_t>(opaque));
}
}

AVBufferRef* Acquire(std::size_t size)
{
    if (size < SMALLEST_RECYCLED || !Recycling())
        return av_buffer_alloc(size);
    std::uint8_t* data = TheRecycler().Take(size);
    if (!data)
        data = static_cast<std::uint8_t*>(av_malloc(size));
    if (!data)
        return nullptr;
    AVBufferRef* buffer = av_buffer_create(data, size, GiveBack, reinterpret_cast<void*>(std::uintptr_t(size)), 0);
    // Without a buffer to own it, the block still belongs to this function, so it joins the list
    // rather than leaking.
    if (!buffer)
        TheRecycler().Give(data, size);
    return buffer;
}

void Rehome(AVFrame& frame)
{
    AVBufferRef* original = frame.buf[0];
    if (!original || original->size < SMALLEST_RECYCLED || !Recycling())
        return;
    for (int plane = 1; plane < AV_NUM_DATA_POINTERS; ++plane)
        if (frame.buf[plane])
            return;
    if (frame.extended_buf)
        return;
    const std::uint8_t* begin = original->data;
    const std::uint8_t* end = begin + original->size;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS; ++plane)
        if (frame.data[plane] && (frame.data[plane] < begin || frame.data[plane] >= end))
            return;
    AVBufferRef* recycled = Acquire(original->size);
    if (!recycled)
        return;
    // Only pointers move, pixels are not copied: a plane 4096 bytes into the old block ends up
    // 4096 bytes into the new one, with undefined content.
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS; ++plane)
        if (frame.data[plane])
            frame.data[plane] = recycled->data + (frame.data[plane] - begin);
    frame.buf[0] = recycled;
    frame.extended_data = frame.data;
    // buf[0] was overwritten above, so the frame's old reference is dropped through the saved
    // pointer.
    av_buffer_unref(&original);
}

std::size_t KeptBytes()
{
    return TheRecycler().KeptBytes();
}
}
