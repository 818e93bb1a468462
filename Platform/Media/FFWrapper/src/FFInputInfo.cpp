/*
 * Derives a container's short name and its duration in microseconds from FFmpeg's input
 * structures.
 */
#include <Korvel/Proc/FFInputInfo.h>

#include <algorithm>

namespace Korvel::Proc
{
std::string ContainerName(const AVInputFormat* format)
{
    const std::string names = format && format->name ? format->name : "";
    // FFmpeg may list aliases: "mov,mp4,m4a" gives "mov". Without a comma, find returns npos and
    // the whole name stays.
    return names.substr(0, names.find(','));
}

std::int64_t DurationOf(const AVFormatContext& context)
{
    if (context.duration != AV_NOPTS_VALUE && context.duration > 0)
        return context.duration;
    // Fallback to the longest stream; zero means unknown.
    std::int64_t longest = 0;
    for (unsigned i = 0; i < context.nb_streams; ++i)
    {
        const AVStream* stream = context.streams[i];
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            longest = std::max(longest, av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q));
    }
    return longest;
}
}
