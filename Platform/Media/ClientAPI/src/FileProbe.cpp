/*
 * Opens a local media file with libavformat and collects its container, metadata, duration and
 * codec descriptions, with a preview picture on request. ProbeFile drives the steps in a fixed
 * order: OpenInput checks the path and opens it, stream information is read, the streams are
 * converted, and the preview is decoded last from the same context. Errors detected here leave
 * through Fail as a ProcException carrying an error code and the path.
 */
#include "FileProbe.h"

#include "PreviewDecoder.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFInputInfo.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Korvel::ClientAPI::Details
{
namespace
{
[[noreturn]] void Fail(const std::string& text, Proc::TranscodingErrors code, const ioPath& path)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text) << Proc::TagTranscodingErrorCode(code)
                                                                      << Korvel::TagFilename(path.utf8string())),
                           BOOST_CURRENT_LOCATION);
}

// The path as a URL of the file protocol, so that no part of it is read as another protocol.
std::string FileUrl(const ioPath& path)
{
    // The error_code overload does not throw. If no absolute path can be formed, the path is used
    // as given, still behind the "file:" prefix.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.std_path(), error);
    return "file:" + (error ? path.utf8string() : absolute.string());
}

Proc::SafeFormatContextInput OpenInput(const ioPath& path)
{
    // A failed status query, an empty path and a missing file all end in the same "not found"
    // error; a directory or device gets the next check's code instead.
    std::error_code error;
    const auto status = std::filesystem::status(path.std_path(), error);
    if (path.empty() || error || !std::filesystem::exists(status))
        Fail("Input file not found", Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND, path);
    if (!std::filesystem::is_regular_file(status))
        Fail("Input is not a regular file", Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, path);

    Proc::SafeDictionary options;
    av_dict_set(options.out(), "protocol_whitelist", "file", 0);
    Proc::SafeFormatContextInput context;
    // avformat_open_input replaces the dictionary with the options it did not use, so the wrapper
    // gives up ownership for the call and takes back whatever is left. This comes before the
    // result check so that the remainder is also freed when opening fails.
    AVDictionary* rawOptions = options.release();
    const int opened = avformat_open_input(context.out(), FileUrl(path).c_str(), nullptr, &rawOptions);
    options.reset(rawOptions);
    if (opened < 0)
        Fail("Can not open input (" + Proc::GetErrorDescriptionFFMPEG(opened) + ")",
             Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, path);
    return context;
}
}

ProbeResult ProbeFile(const ioPath& path, const PreviewRequest& preview)
{
    Proc::SafeFormatContextInput context = OpenInput(path);
    const int found = avformat_find_stream_info(context.get(), nullptr);
    if (found < 0)
        Fail("Can not read stream information (" + Proc::GetErrorDescriptionFFMPEG(found) + ")",
             Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT, path);

    ProbeResult result;
    result.duration = Proc::DurationOf(*context.get());
    result.parts.formatFile = Conf::IFormatFile::Create();
    result.parts.formatFile->SetContainer(Proc::ContainerName(context->iformat));
    result.parts.formatFile->SetMetadata(Proc::GetMetadata(context->metadata));
    for (unsigned i = 0; i < context->nb_streams; ++i)
    {
        AVStream* stream = context->streams[i];
        // A stream that converts to null is skipped, so positions in codecs can differ from stream
        // indices: if stream 1 of 3 is skipped, stream 2 becomes codecs[1].
        if (auto codec = Proc::CodecParametersToFormatCodec(*stream->codecpar,
                                                            av_guess_frame_rate(context.get(), stream, nullptr)))
            result.parts.codecs.push_back(codec);
    }
    if (result.parts.codecs.empty())
        Fail("No audio or video stream", Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT, path);

    if (preview.needed)
    {
        // Decoding seeks and reads packets, which moves the context's read position, so nothing
        // after it may expect the start of the file. A null result only means that there is no
        // video stream; a decoder failure throws and the whole probe fails.
        result.parts.preview = DecodePreview(*context.get(), preview, result.duration);
        if (!result.parts.preview)
            VLOG(30) << __PRETTY_FUNCTION__ << ": " << "no video stream for a preview in " << path.utf8string();
    }
    return result;
}
}
