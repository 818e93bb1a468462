/*
 * Builds the list of available encoders once, on first use, and hands out the same list
 * afterwards. A fixed table of wanted entries is filtered by what the linked FFmpeg offers, and
 * the core's own encoder passes without that test. An encoder that FFmpeg lacks is logged and left
 * out, so callers find no FFmpeg entry with a null codec.
 */
#include "EncoderCatalog.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ImplNames.h>

#include <glog/logging.h>

namespace Korvel::Core::Details
{
namespace
{
// Audio codec ids of the export presets.
const std::string CODEC_ID_MP3 = "mp3";
const std::string CODEC_ID_FLAC = "flac";
}

const std::vector<EncoderEntry>& GetEncoderCatalog()
{
    // The language runs this initialiser once even when several threads call at the same time. It
    // copies the string constants above, so the first call must not come from a static initialiser
    // of another source file, which might run before they are constructed.
    static const std::vector<EncoderEntry> catalog = [] {
        using Conf::IFormatCodecAudio;
        using Conf::IFormatCodecVideo;
        // The codec pointers start as null here and are looked up below. The order of the rows is
        // the order callers see.
        const std::vector<EncoderEntry> wanted{
            {IFormatCodecVideo::CODEC_ID_H264, Proc::ImplNames::FFMPEG, "libx264", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_MJPEG, Proc::ImplNames::FFMPEG, "mjpeg", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_VP8, Proc::ImplNames::FFMPEG, "libvpx", MEDIA_TYPE_VIDEO, nullptr},
            // Still pictures: FFmpeg's encoder of the same name, but for png, which the core
            // writes itself with zlib (run-length deflating, bands on threads). It is listed
            // under FFMPEG like the other built-in software encoders, so that codec policies and
            // the acceleration settings meet no implementation of a new name.
            {IFormatCodecVideo::CODEC_ID_PNG, Proc::ImplNames::FFMPEG, "png", MEDIA_TYPE_VIDEO, nullptr, EncoderKind::Png},
            {IFormatCodecVideo::CODEC_ID_BMP, Proc::ImplNames::FFMPEG, "bmp", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_TIFF, Proc::ImplNames::FFMPEG, "tiff", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_DPX, Proc::ImplNames::FFMPEG, "dpx", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_PBM, Proc::ImplNames::FFMPEG, "pbm", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_PGM, Proc::ImplNames::FFMPEG, "pgm", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_PPM, Proc::ImplNames::FFMPEG, "ppm", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_TARGA, Proc::ImplNames::FFMPEG, "targa", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_PCX, Proc::ImplNames::FFMPEG, "pcx", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_XBM, Proc::ImplNames::FFMPEG, "xbm", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecVideo::CODEC_ID_SUNRAST, Proc::ImplNames::FFMPEG, "sunrast", MEDIA_TYPE_VIDEO, nullptr},
            // Animations: a palette of each picture's colours.
            {IFormatCodecVideo::CODEC_ID_GIF, Proc::ImplNames::FFMPEG, "gif", MEDIA_TYPE_VIDEO, nullptr},
            {IFormatCodecAudio::CODEC_ID_AAC, Proc::ImplNames::FFMPEG, "aac", MEDIA_TYPE_AUDIO, nullptr},
            {IFormatCodecAudio::CODEC_ID_PCM_S16LE, Proc::ImplNames::FFMPEG, "pcm_s16le", MEDIA_TYPE_AUDIO, nullptr},
            {IFormatCodecAudio::CODEC_ID_VORBIS, Proc::ImplNames::FFMPEG, "libvorbis", MEDIA_TYPE_AUDIO, nullptr},
            {CODEC_ID_MP3, Proc::ImplNames::FFMPEG, "libmp3lame", MEDIA_TYPE_AUDIO, nullptr},
            {CODEC_ID_FLAC, Proc::ImplNames::FFMPEG, "flac", MEDIA_TYPE_AUDIO, nullptr},
        };
        std::vector<EncoderEntry> present;
        // Taken by value, because the codec is filled in on the copy while the table stays
        // constant.
        for (EncoderEntry entry : wanted)
        {
            if (entry.kind != EncoderKind::FFmpeg)
            {
                // The codec stays null for such an entry, so users must look at the kind before
                // they use the pointer. PNG is thus offered even by an FFmpeg built without a png
                // encoder.
                present.push_back(entry);
                continue;
            }
            // Looked up by encoder name, not by codec id, so that another encoder of the same
            // format is not picked: without libx264 there is no h264 entry, and the list begins
            // with mjpeg.
            entry.codec = avcodec_find_encoder_by_name(entry.ffmpegName.c_str());
            if (entry.codec)
                present.push_back(entry);
            else
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": FFmpeg has no encoder " << entry.ffmpegName << " for "
                             << entry.codecId;
        }
        return present;
    }();
    // The list is not changed after it is built, so references to its entries stay valid while the
    // program runs.
    return catalog;
}
}
