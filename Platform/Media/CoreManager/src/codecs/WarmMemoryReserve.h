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
// the other); the memory is the process's until Release, so no time between the preparation and
// the start wears it out.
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
    // Stops the writing where it is and unmaps the memory; later calls do nothing.
    void Release();

    // The bytes mapped; 0 after Release.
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

// The bytes an encoder with `threads` threads of pictures of `pictureBytes` writes into new
// buffers in its first frames: libx264 keeps about three pictures per thread (the one it is
// handed, the one it encodes and the one it reconstructs) and a reference besides.
std::size_t EncoderWarmUpBytes(std::size_t pictureBytes, int threads);
}
