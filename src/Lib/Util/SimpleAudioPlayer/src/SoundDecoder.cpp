/*
 * Decodes the best audio stream of a file into interleaved 16-bit samples held in memory.
 * DecodeSound opens the input, sets up decoder and resampler, then sends each packet through
 * Decode, Receive and Append, which adds the converted frames to the result. At the end the
 * decoder is flushed before the resampler, because the decoder's last frames still have to pass
 * through it.
 */
#include "SoundDecoder.h"

#include <glog/logging.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace Korvel::Rv::Details
{
namespace
{
struct Decoding
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();

    // Runs on every return path; the FFmpeg free functions accept pointers that are still null, so
    // a half-finished setup needs no special case.
    ~Decoding()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    void Append(PcmSound& sound, const std::uint8_t** input, int count)
    {
        // An upper bound that includes samples the resampler still holds, so the buffer may be
        // larger than what is converted.
        const int room = swr_get_out_samples(resampler, count);
        if (room <= 0)
            return;
        std::vector<std::int16_t> converted(static_cast<std::size_t>(room) * sound.channels);
        std::uint8_t* output = reinterpret_cast<std::uint8_t*>(converted.data());
        const int made = swr_convert(resampler, &output, room, input, count);
        // swr_convert counts samples per channel: 1024 made in stereo are 2048 values to append.
        if (made > 0)
            sound.samples.insert(sound.samples.end(), converted.begin(), converted.begin() + made * sound.channels);
    }

    void Receive(PcmSound& sound)
    {
        while (avcodec_receive_frame(codec, frame) == 0)
        {
            Append(sound, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
        }
    }

    void Decode(PcmSound& sound, const AVPacket* input)
    {
        int sent = avcodec_send_packet(codec, input);
        // EAGAIN means the decoder takes no input until its finished frames are fetched; the same
        // packet is then sent again, so none is lost.
        while (sent == AVERROR(EAGAIN))
        {
            Receive(sound);
            sent = avcodec_send_packet(codec, input);
        }
        Receive(sound);
    }
};
} // namespace

bool DecodeSound(const std::string& path, PcmSound& sound)
{
    Decoding decoding;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&decoding.format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(decoding.format, nullptr) < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Cannot open the sound \"" << path << "\"";
        return false;
    }
    const int index = av_find_best_stream(decoding.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVCodec* decoder =
        index >= 0 ? avcodec_find_decoder(decoding.format->streams[index]->codecpar->codec_id) : nullptr;
    decoding.codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (!decoding.codec || avcodec_parameters_to_context(decoding.codec, decoding.format->streams[index]->codecpar) < 0
        || avcodec_open2(decoding.codec, decoder, nullptr) < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Cannot decode the sound \"" << path << "\"";
        return false;
    }

    // A layout of unspecified order gives only a channel count, so the default layout for that
    // count is used: 2 becomes stereo, and 0 is treated as mono.
    AVChannelLayout input{};
    if (decoding.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&input, std::max(1, decoding.codec->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&input, &decoding.codec->ch_layout);
    sound.rate = decoding.codec->sample_rate;
    // Mono stays mono; anything wider is mixed down, so six channels become two.
    sound.channels = input.nb_channels == 1 ? 1 : 2;
    AVChannelLayout output{};
    av_channel_layout_default(&output, sound.channels);
    const bool ready = swr_alloc_set_opts2(&decoding.resampler, &output, AV_SAMPLE_FMT_S16, sound.rate, &input,
                                           decoding.codec->sample_fmt, sound.rate, 0, nullptr) >= 0
                       && swr_init(decoding.resampler) >= 0;
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&output);
    // The rate must be positive because PlayOnDefaultOutput divides by it.
    if (!ready || sound.rate <= 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Cannot convert the sound \"" << path << "\"";
        return false;
    }

    while (av_read_frame(decoding.format, decoding.packet) >= 0)
    {
        if (decoding.packet->stream_index == index)
            decoding.Decode(sound, decoding.packet);
        // Packets of other streams are released here too, before the next read reuses the packet.
        av_packet_unref(decoding.packet);
    }
    // A null packet makes the decoder hand out the frames it has held back.
    decoding.Decode(sound, nullptr);
    // Null input then empties the resampler's own buffer.
    decoding.Append(sound, nullptr, 0);
    return !sound.samples.empty();
}
} // namespace Korvel::Rv::Details
