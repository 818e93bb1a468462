/*
 * Lets an FFmpeg I/O context read from a Core::IDataInput or write to a Core::IDataOutput. The
 * opaque pointer must have been made from exactly that interface type, because the callbacks cast
 * it straight back from void*. Exceptions must not unwind through FFmpeg's C code, so each
 * callback catches whatever the endpoint throws, logs it and returns a negative error code.
 */
#include <Korvel/Core/IDataInput.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Proc/FFIOCallbacks.h>
#include <Korvel/Proc/FFmpeg.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Korvel::Proc
{
namespace
{
// Must be called from within a catch block, as it examines the exception being handled.
int CurrentErrorCode(const char* function)
{
    const std::string text = boost::current_exception_diagnostic_information();
    LOG(ERROR) << function << ": " << text;
    // The endpoint's message carries strerror's text when the system refused the write.
    return text.find(std::strerror(ENOSPC)) != std::string::npos ? AVERROR(ENOSPC) : AVERROR(EIO);
}
}

int FFWriteCallback(void* opaque, std::uint8_t* buffer, int size)
{
    auto* output = static_cast<Core::IDataOutput*>(opaque);
    if (!output || size < 0)
        return AVERROR(EINVAL);
    try
    {
        output->Write(buffer, static_cast<std::size_t>(size));
        return size;
    }
    catch (...)
    {
        return CurrentErrorCode(__PRETTY_FUNCTION__);
    }
}

std::int64_t FFSeekWCallback(void* opaque, std::int64_t offset, int whence)
{
    auto* output = static_cast<Core::IDataOutput*>(opaque);
    if (!output)
        return AVERROR(EINVAL);
    try
    {
        // AVSEEK_SIZE asks for the total size without moving. The size is found by seeking to the
        // end, so the old position has to be restored afterwards.
        if (whence & AVSEEK_SIZE)
        {
            const std::int64_t position = output->GetPosition();
            const std::int64_t size = output->Seek(0, SEEK_END);
            output->Seek(position, SEEK_SET);
            return size;
        }
        // AVSEEK_FORCE is a hint flag mixed into `whence`; the endpoint gets the plain SEEK_
        // value.
        return output->Seek(offset, whence & ~AVSEEK_FORCE);
    }
    catch (...)
    {
        return CurrentErrorCode(__PRETTY_FUNCTION__);
    }
}

int FFReadCallback(void* opaque, std::uint8_t* buffer, int size)
{
    auto* input = static_cast<Core::IDataInput*>(opaque);
    if (!input || size < 0)
        return AVERROR(EINVAL);
    try
    {
        const std::size_t read = input->Read(buffer, static_cast<std::size_t>(size));
        // FFmpeg expects AVERROR_EOF at the end of input, not a count of zero.
        return read == 0 ? AVERROR_EOF : static_cast<int>(read);
    }
    catch (...)
    {
        return CurrentErrorCode(__PRETTY_FUNCTION__);
    }
}

std::int64_t FFSeekRCallback(void* opaque, std::int64_t offset, int whence)
{
    auto* input = static_cast<Core::IDataInput*>(opaque);
    if (!input)
        return AVERROR(EINVAL);
    try
    {
        if (whence & AVSEEK_SIZE)
            return input->GetSize();
        return input->Seek(offset, whence & ~AVSEEK_FORCE);
    }
    catch (...)
    {
        return CurrentErrorCode(__PRETTY_FUNCTION__);
    }
}
}
