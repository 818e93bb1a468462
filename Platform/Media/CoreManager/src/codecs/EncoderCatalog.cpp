#include "EncoderCatalog.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ImplNames.h>

#include <glog/logging.h>

namespace Korvel::Core::Details
{
const std::vector<EncoderEntry>& GetEncoderCatalog()
{
    static const std::vector<EncoderEntry> catalog = [] {
        using Conf::IFormatCodecAudio;
        using Conf::IFormatCodecVideo;
        const std::vector<EncoderEntry> wanted{
            {IFormatCodecVideo::CODEC_ID_H264, Proc::ImplNames::FFMPEG, "libx264", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_MJPEG, Proc::ImplNames::FFMPEG, "mjpeg", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_VP8, Proc::ImplNames::FFMPEG, "libvpx", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecAudio::CODEC_ID_AAC, Proc::ImplNames::FFMPEG, "aac", MEDIA_TYPE_AUDIO, nullptr},
            {IFormatCodecAudio::CODEC_ID_PCM_S16LE, Proc::ImplNames::FFMPEG, "pcm_s16le", MEDIA_TYPE_AUDIO, nullptr},
            {IFormatCodecAudio::CODEC_ID_VORBIS, Proc::ImplNames::FFMPEG, "libvorbis", MEDIA_TYPE_AUDIO, nullptr},
        };
        std::vector<EncoderEntry> present;
        for (EncoderEntry entry : wanted)
        {
            entry.codec = avcodec_find_encoder_by_name(entry.ffmpegName.c_str());
            if (entry.codec)
                present.push_back(entry);
            else
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": FFmpeg has no encoder " << entry.ffmpegName << " for "
                             << entry.codecId;
        }
        return present;
    }();
    return catalog;
}
}
