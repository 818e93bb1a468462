/*
 * Creates and frees FFmpeg objects through owning wrappers, so that an exception cannot leak them.
 * Each allocation is checked at once, and failures go through one helper that attaches the
 * requested size. Output contexts are built by FFmpeg's format lookup, whereas the I/O context
 * manages its buffer and structure by hand because FFmpeg frees the two separately.
 */
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Proc
{
namespace
{
[[noreturn]] void ThrowMemory(const std::string& text, std::size_t size)
{
    boost::throw_exception(
        Korvel::AddStack(Core::MemoryException(text) << Core::MemoryException::TagBlockSize(size)),
        BOOST_CURRENT_LOCATION);
}
}

SafeFrame AllocateFrame()
{
    SafeFrame frame(av_frame_alloc());
    if (!frame)
        ThrowMemory("Can't allocate frame", sizeof(AVFrame));
    return frame;
}

SafePacket AllocatePacket()
{
    SafePacket packet(av_packet_alloc());
    if (!packet)
        ThrowMemory("Can't allocate packet", sizeof(AVPacket));
    return packet;
}

SafeCodecContext AllocateCodecContext(const AVCodec* codec)
{
    SafeCodecContext context(avcodec_alloc_context3(codec));
    if (!context)
        ThrowMemory("Can't allocate codec context", sizeof(AVCodecContext));
    return context;
}

// An adopted pointer belongs to this object from here on, so the caller must not free it.
SafeCodecParameters::SafeCodecParameters(AVCodecParameters* adopted)
    : m_parameters(adopted ? adopted : avcodec_parameters_alloc())
{
    if (!m_parameters)
        ThrowMemory("Unable to allocate memory", sizeof(AVCodecParameters));
}

SafeFormatContextOutput::SafeFormatContextOutput(const std::string& formatName, AVIOContext* io)
{
    const int result = avformat_alloc_output_context2(m_context.out(), nullptr,
                                                      formatName.empty() ? nullptr : formatName.c_str(), nullptr);
    if (result < 0 || !m_context)
        ThrowMemory("Can't allocate output context", sizeof(AVFormatContext));
    // Freeing the format context leaves `pb` alone, so the I/O context stays with its owner.
    m_context->pb = io;
}

SafeFormatContextOutput::SafeFormatContextOutput(const std::string& formatName, const std::string& path,
                                                 const AVOutputFormat* format)
{
    // The exception does not carry this code; callers that need the FFmpeg error use TryCreate.
    int error = 0;
    *this = TryCreate(formatName, path, format, error);
    if (!m_context)
        ThrowMemory("Can't allocate output context", sizeof(AVFormatContext));
}

SafeFormatContextOutput SafeFormatContextOutput::TryCreate(const std::string& formatName, const std::string& path,
                                                           const AVOutputFormat* format, int& error)
{
    SafeFormatContextOutput holder;
    // An explicit `format` wins over the name, and the name over the path's extension. The file
    // itself is not opened here.
    error = avformat_alloc_output_context2(holder.m_context.out(), format,
                                           formatName.empty() ? nullptr : formatName.c_str(),
                                           path.empty() ? nullptr : path.c_str());
    if (error >= 0 && !holder.m_context)
        error = AVERROR(EINVAL);
    if (error < 0)
        holder.m_context.reset();
    return holder;
}

SafeIOContext::SafeIOContext(void* opaque, ReadFunction read, WriteFunction write, SeekFunction seek)
{
    // Equal null-ness means both functions were given or neither was; each case is refused.
    if ((read == nullptr) == (write == nullptr))
        boost::throw_exception(Korvel::AddStack(Korvel::Exception("Can't create IO context both for writing and reading")),
                               BOOST_CURRENT_LOCATION);
    auto* buffer = static_cast<unsigned char*>(av_malloc(BUFFER_SIZE));
    if (!buffer)
        ThrowMemory("Can't allocate IO context buffer", BUFFER_SIZE);
    // The write flag follows from which function is present. On success the context takes over the
    // buffer.
    m_context = avio_alloc_context(buffer, BUFFER_SIZE, write != nullptr ? 1 : 0, opaque, read, write, seek);
    if (!m_context)
    {
        // After a failure the buffer still belongs to this constructor, and the destructor will
        // not run for a half-built object.
        av_free(buffer);
        ThrowMemory("Can't allocate IO context", sizeof(AVIOContext));
    }
}

SafeIOContext::SafeIOContext(SafeIOContext&& other) noexcept : m_context(std::exchange(other.m_context, nullptr)) {}

SafeIOContext& SafeIOContext::operator=(SafeIOContext&& other) noexcept
{
    if (this != &other)
    {
        // The current context must be freed before its pointer is overwritten; the self-assignment
        // test keeps this from destroying the source.
        Free();
        m_context = std::exchange(other.m_context, nullptr);
    }
    return *this;
}

SafeIOContext::~SafeIOContext()
{
    Free();
}

// Does nothing for an empty or moved-from object.
void SafeIOContext::Free() noexcept
{
    if (!m_context)
        return;
    // FFmpeg may have replaced the buffer; free the current one.
    av_freep(&m_context->buffer);
    // This frees only the structure, so the buffer has to go first while it can still be reached.
    // It also nulls m_context, which makes a repeated Free harmless.
    avio_context_free(&m_context);
}
}
