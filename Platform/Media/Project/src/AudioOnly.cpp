/*
 * Decides whether a project's file has sound but no moving picture by letting libavformat open it
 * and list its streams. IsAudioOnly asks ProbeStreams, which owns the opened context for the
 * length of one call and hands back two flags, or nothing on failure. No result is kept, so asking
 * again opens the file again.
 */
#include "Korvel/Rv/Project/AudioOnly.h"

#include <glog/logging.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <memory>
#include <optional>
#include <string>

namespace Korvel::Rv
{
namespace
{
struct InputCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

struct StreamKinds
{
    bool video = false;
    bool audio = false;
};

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// The kinds of streams the media file holds; nothing when it cannot be read as media.
std::optional<StreamKinds> ProbeStreams(const Korvel::ioPath& path)
{
    AVDictionary* options = nullptr;
    // Lets this input, and whatever it refers to, be opened through the file protocol only.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* opened = nullptr;
    const int openResult = avformat_open_input(&opened, path.native().c_str(), nullptr, &options);
    // avformat_open_input leaves the entries it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (openResult < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": can not open " << path.utf8string() << ": " << ErrorText(openResult);
        return std::nullopt;
    }
    // Ownership starts only here: a failed avformat_open_input has already freed the context.
    std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    const int infoResult = avformat_find_stream_info(input.get(), nullptr);
    if (infoResult < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": can not read streams of " << path.utf8string() << ": "
                     << ErrorText(infoResult);
        return std::nullopt;
    }
    StreamKinds kinds;
    for (unsigned i = 0; i < input->nb_streams; ++i)
    {
        const AVStream* stream = input->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        // Cover art of audio files is a one-picture "video" stream; it is no video.
        if (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            kinds.video = true;
        else if (type == AVMEDIA_TYPE_AUDIO)
            kinds.audio = true;
    }
    return kinds;
}
}

// An MP3 with cover art gives audio without video, hence true; a null project, an unreadable file
// or one without audio gives false.
bool IsAudioOnly(const std::shared_ptr<const IProject>& project)
{
    if (!project)
        return false;
    const std::optional<StreamKinds> kinds = ProbeStreams(project->GetFilePath());
    return kinds && kinds->audio && !kinds->video;
}
}
