#pragma once

#include <Korvel/Proc/UnfinishedRecordings.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AVIOContext;

namespace Korvel::Proc::MuxerDetails
{
// The output file as FFmpeg writes it, holding back what FFmpeg writes until it makes whole
// elements: a Matroska stream reaches the file one or more whole top-level elements (a cluster,
// the tracks, the cues) in one write as each is complete, and Commit() hands over all that is
// held (the muxer commits where it has just closed a cluster, and at the end). So a process
// killed meanwhile leaves a file that ends on its last whole cluster rather than inside the one
// being written in FFmpeg's buffer-sized pieces. Anything written after a seek back is held
// until Commit(); other containers are written through as FFmpeg hands their bytes over. (A kill that falls inside the one write itself
// can still cut it: the kernel stops a write between pages for a fatal signal. That window is the
// time of one write to the page cache, a fraction of a millisecond twice a second on an idle
// machine, and as long as the writing thread waits for a processor when it is preempted inside it.)
//
// While the file is open it is on record as unfinished (UnfinishedRecording), so that a later
// start cuts a file that a kill left inside a cluster back to its last whole one.
//
// A failed write is kept: Commit() and every later write by FFmpeg report it (as the context's
// error), as a file that can take nothing more.
class HeldTailFile
{
public:
    // Opens `path` as OpenOutputFile() does (throws MuxerException, code 33).
    explicit HeldTailFile(const std::string& path);
    ~HeldTailFile();
    HeldTailFile(const HeldTailFile&) = delete;
    HeldTailFile& operator=(const HeldTailFile&) = delete;

    AVIOContext* Context() const { return m_context; }
    // Flushes FFmpeg's buffer and writes what is held; 0 or a negative FFmpeg error.
    int Commit();
    // Commits and closes the file; 0 or the first error met.
    int Close();

private:
    static int WriteCallback(void* opaque, std::uint8_t* data, int size);
    static std::int64_t SeekCallback(void* opaque, std::int64_t offset, int whence);
    template <class Call>
    static auto Guarded(void* opaque, Call call) -> decltype(call(*static_cast<HeldTailFile*>(opaque)));
    int Write(const std::uint8_t* data, int size);
    std::int64_t Seek(std::int64_t offset, int whence);
    int WriteHeld();
    // Writes the whole elements at the start of what is held.
    int WriteWholeElements();
    int WriteOut(std::size_t bytes);
    int WriteOut(const std::uint8_t* data, std::size_t bytes);

    int m_descriptor = -1;
    std::optional<UnfinishedRecording> m_unfinished;
    AVIOContext* m_context = nullptr;
    std::vector<std::uint8_t> m_held;
    int m_error = 0;
    // Whether what is held starts on an element of a Matroska file written front to back.
    bool m_onElement = true;
    bool m_started = false;
    // Not a Matroska file: nothing is held.
    bool m_writeThrough = false;
};
}
