#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Korvel::Core::Details
{
// Memory written once while a recording is prepared and handed back to the system as the
// recording starts, so that what an encoder allocates and first writes in its first second gets
// pages the system has just had in use. A page is costly the first time it is written after a
// long rest: on a virtual machine that hands free memory back to its host, a fresh page costs a
// fault on the host too (2 to 4 ms per MB on a single thread, against well under 0.1 for a page
// freed a moment ago), and an encoder of 4K pictures writes some 300 MB into new buffers in its
// first frames while the pictures keep coming at the frame rate. Written here instead, the cost
// falls before the recording's clock starts. The pages are huge pages where the system gives
// them, as the encoder's large buffers are, so that the ones let go serve its buffers again.
//
// The writing runs on threads of its own (a few faults in parallel go faster than one after
// the other); the memory is the process's until it is released, so no time between the
// preparation and the start wears it out. Released a part at a time as the encoder takes in its
// first pictures, the pages are free only for the moments before the encoder writes new
// buffers: pages handed back all at once were partly taken by other processes first.
class WarmMemoryReserve
{
public:
    // Maps `bytes` (none when the mapping fails or `bytes` is 0) and starts writing it on up to
    // `threads` threads.
    WarmMemoryReserve(std::size_t bytes, unsigned threads);
    // Release().
    ~WarmMemoryReserve();
    WarmMemoryReserve(const WarmMemoryReserve&) = delete;
    WarmMemoryReserve& operator=(const WarmMemoryReserve&) = delete;

    // Returns once every page has been written (at once after Release).
    void WaitUntilWritten();
    // Hands back the first `bytes` of what is left (up to the next huge page boundary), once
    // the writing is done.
    void ReleasePart(std::size_t bytes);
    // Stops the writing where it is and unmaps the memory; later calls do nothing.
    void Release();

    // The bytes mapped and not handed back yet; 0 after Release.
    std::size_t Bytes() const { return m_bytes; }
    // The bytes of the mapping the process holds in memory (mincore), for the log and the tests.
    std::size_t ResidentBytes() const;

private:
    void Write(std::size_t begin, std::size_t end);
    void JoinWriters();

    unsigned char* m_memory = nullptr;
    std::size_t m_bytes = 0;
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_writers;
};

// What libx264 writes into new buffers in its first frames, in pictures: about three a thread
// (the one it is handed, the one it encodes and the one it reconstructs) and two besides (the
// reference and the codec's own tables).
constexpr std::size_t kEncoderWarmUpPicturesPerThread = 3;
constexpr std::size_t kEncoderWarmUpPicturesBesides = 2;

// The bytes an encoder with `threads` threads of pictures of `pictureBytes` writes into new
// buffers in its first frames.
std::size_t EncoderWarmUpBytes(std::size_t pictureBytes, int threads);
}
