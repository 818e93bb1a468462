#pragma once

// Owning wrappers of FFmpeg objects. Each frees its object when destroyed. Allocation failures
// throw Korvel::Core::MemoryException with TagBlockSize.

#include <Korvel/Proc/FFOwner.h>
#include <Korvel/Proc/FFmpeg.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvel::Proc
{
namespace Details
{
inline void FreeFormatContext(AVFormatContext** context)
{
    avformat_free_context(*context);
    *context = nullptr;
}
inline void FreeSwsContext(SwsContext** context)
{
    sws_freeContext(*context);
    *context = nullptr;
}
inline void FreeAudioFifo(AVAudioFifo** fifo)
{
    av_audio_fifo_free(*fifo);
    *fifo = nullptr;
}
}

// Plain owners; construct empty and fill through FFmpeg calls (out()), or use the Allocate helpers.
using SafeCodecContext = FFOwner<AVCodecContext, avcodec_free_context>;
using SafeFrame = FFOwner<AVFrame, av_frame_free>;
using SafePacket = FFOwner<AVPacket, av_packet_free>;
using SafeDictionary = FFOwner<AVDictionary, av_dict_free>;
using SafeFormatContextInput = FFOwner<AVFormatContext, avformat_close_input>; // from avformat_open_input
using SafeSwrContext = FFOwner<SwrContext, swr_free>;
using SafeSwsContext = FFOwner<SwsContext, Details::FreeSwsContext>;
using SafeAudioFifo = FFOwner<AVAudioFifo, Details::FreeAudioFifo>;

// New objects; MemoryException when FFmpeg cannot allocate.
SafeFrame AllocateFrame();
SafePacket AllocatePacket();
SafeCodecContext AllocateCodecContext(const AVCodec* codec);

// Codec parameters: adopted when given, else allocated ("Unable to allocate memory").
class SafeCodecParameters
{
public:
    explicit SafeCodecParameters(AVCodecParameters* adopted = nullptr);
    SafeCodecParameters(SafeCodecParameters&&) noexcept = default;
    SafeCodecParameters& operator=(SafeCodecParameters&&) noexcept = default;

    AVCodecParameters* get() const { return m_parameters.get(); }
    AVCodecParameters* operator->() const { return m_parameters.get(); }
    AVCodecParameters* release() { return m_parameters.release(); }

private:
    FFOwner<AVCodecParameters, avcodec_parameters_free> m_parameters;
};

// An output format context ("Can't allocate output context" on failure).
class SafeFormatContextOutput
{
public:
    SafeFormatContextOutput() = default;
    // For writing through a custom I/O context (not owned; its lifetime must cover this one).
    SafeFormatContextOutput(const std::string& formatName, AVIOContext* io);
    // For writing a file: format by name (may be empty: guessed from the path) and optional
    // explicit output format.
    SafeFormatContextOutput(const std::string& formatName, const std::string& path,
                            const AVOutputFormat* format = nullptr);
    SafeFormatContextOutput(SafeFormatContextOutput&&) noexcept = default;
    SafeFormatContextOutput& operator=(SafeFormatContextOutput&&) noexcept = default;

    // The same without throwing: an empty holder and the FFmpeg error (or AVERROR(EINVAL) for a
    // null context) in `error`.
    static SafeFormatContextOutput TryCreate(const std::string& formatName, const std::string& path,
                                             const AVOutputFormat* format, int& error);

    AVFormatContext* get() const { return m_context.get(); }
    AVFormatContext* operator->() const { return m_context.get(); }
    explicit operator bool() const { return static_cast<bool>(m_context); }
    void reset() { m_context.reset(); }

private:
    FFOwner<AVFormatContext, Details::FreeFormatContext> m_context;
};

// An I/O context over an opaque pointer with its own 4096-byte buffer. Exactly one of `read` and
// `write` must be given (Korvel::Exception "Can't create IO context both for writing and reading");
// buffer and context failures throw MemoryException "Can't allocate IO context buffer" /
// "Can't allocate IO context". Freeing frees the buffer, then the context.
class SafeIOContext
{
public:
    using ReadFunction = int (*)(void* opaque, std::uint8_t* buffer, int size);
    using WriteFunction = int (*)(void* opaque, std::uint8_t* buffer, int size);
    using SeekFunction = std::int64_t (*)(void* opaque, std::int64_t offset, int whence);

    static constexpr int BUFFER_SIZE = 4096;

    SafeIOContext(void* opaque, ReadFunction read, WriteFunction write, SeekFunction seek);
    SafeIOContext(SafeIOContext&& other) noexcept;
    SafeIOContext& operator=(SafeIOContext&& other) noexcept;
    SafeIOContext(const SafeIOContext&) = delete;
    SafeIOContext& operator=(const SafeIOContext&) = delete;
    ~SafeIOContext();

    AVIOContext* get() const { return m_context; }

private:
    void Free() noexcept;

    AVIOContext* m_context = nullptr;
};
}
