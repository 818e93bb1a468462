/*
 * Builds short H.264 and AAC streams in memory by running FFmpeg's encoders on computed pictures
 * and samples. Both encode functions open a context, refill one reused frame per step and pass it
 * to Encode, which appends the finished packets to the result. A null frame then drains what the
 * encoder still holds. The codec description comes last, from the opened context and the same
 * literal settings.
 */
#include "SyntheticStreams.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/FFmpeg.h>

extern "C" {
#include <libavutil/opt.h>
}

#include <cmath>
#include <stdexcept>

namespace MuxerFactoryTesting
{
namespace
{
using namespace Korvel;

struct CodecContextDeleter
{
    // avcodec_free_context takes the pointer's address to null it; here that nulls only the
    // parameter. The context's extradata goes with it, so it must be copied out earlier.
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

void Check(int result, const char* what)
{
    // FFmpeg reports errors as negative codes, so zero and positive results pass.
    if (result < 0)
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(result));
}

// Sends one frame (null: flush) and collects the packets, time stamps rescaled to microseconds.
void Encode(AVCodecContext* context, const AVFrame* frame, EncodedStream& stream)
{
    Check(avcodec_send_frame(context, frame), "avcodec_send_frame");
    AVPacket* packet = av_packet_alloc();
    // One frame may yield no packet or several, so this reads until a non-zero result: EAGAIN when
    // the encoder wants more input, EOF once a flush is drained.
    while (avcodec_receive_packet(context, packet) == 0)
    {
        // A video stamp of 1 in 1/30 s becomes 33333, an audio stamp of 1024 in 1/48000 s becomes
        // 21333.
        av_packet_rescale_ts(packet, context->time_base, AV_TIME_BASE_Q);
        stream.packets.push_back(Proc::DataPacketFF::Adopt(packet));
    }
    av_packet_free(&packet);
}

std::vector<std::uint8_t> Extradata(const AVCodecContext& context)
{
    return std::vector<std::uint8_t>(context.extradata, context.extradata + context.extradata_size);
}
}

EncodedStream EncodeH264(int frames)
{
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder)
        throw std::runtime_error("libx264 is missing");
    CodecContext context(avcodec_alloc_context3(encoder));
    context->width = 64;
    context->height = 48;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational{1, 30};
    context->framerate = AVRational{30, 1};
    // Must be set before opening: it makes the encoder put its parameter sets into extradata,
    // which Extradata reads after the flush.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    Check(avcodec_open2(context.get(), encoder, nullptr), "avcodec_open2 libx264");

    EncodedStream stream;
    AVFrame* frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = context->width;
    frame->height = context->height;
    Check(av_frame_get_buffer(frame, 32), "av_frame_get_buffer");
    for (int i = 0; i < frames; ++i)
    {
        // The encoder may still hold a reference to the previous picture's buffer; in that case
        // the frame gets its own copy before the pixels change.
        Check(av_frame_make_writable(frame), "av_frame_make_writable");
        // Rows are linesize apart, which alignment can make larger than the width. Values wrap at
        // 256: the bottom right pixel is 63 * 3 + 47 = 236 in frame 0 and 0 in frame 4.
        for (int y = 0; y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x)
                frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(x * 3 + y + i * 5);
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < frame->height / 2; ++y)
                for (int x = 0; x < frame->width / 2; ++x)
                    frame->data[plane][y * frame->linesize[plane] + x] = static_cast<std::uint8_t>(128 + plane * i);
        frame->pts = i;
        Encode(context.get(), frame, stream);
    }
    av_frame_free(&frame);
    Encode(context.get(), nullptr, stream);

    // Size, rate and pixel format repeat the literals given to the encoder, so change both
    // together.
    auto codec = Conf::IFormatCodecVideo::Create();
    codec->SetCodecId(Conf::IFormatCodecVideo::CODEC_ID_H264);
    codec->InitByPixelAspect(64, 48, 1, 1);
    codec->SetFrameRate(30, 1);
    codec->SetPixelFormat(PIX_FMT_YUV420P);
    codec->SetPrivateData(Extradata(*context));
    stream.codec = codec;
    return stream;
}

EncodedStream EncodeAac(int frames)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoder)
        throw std::runtime_error("the AAC encoder is missing");
    CodecContext context(avcodec_alloc_context3(encoder));
    context->sample_rate = 48000;
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    context->bit_rate = 128000;
    context->time_base = AVRational{1, 48000};
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(context.get(), encoder, nullptr), "avcodec_open2 aac");

    EncodedStream stream;
    AVFrame* frame = av_frame_alloc();
    frame->format = context->sample_fmt;
    // The encoder sets frame_size when it is opened, so this cannot move above avcodec_open2.
    frame->nb_samples = context->frame_size;
    frame->sample_rate = context->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    Check(av_frame_get_buffer(frame, 0), "av_frame_get_buffer");
    for (int i = 0; i < frames; ++i)
    {
        Check(av_frame_make_writable(frame), "av_frame_make_writable");
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = reinterpret_cast<float*>(frame->data[channel]);
            // The sample index runs on across frames (frame 1 starts at 1024), so the tone has no
            // phase jump at frame borders.
            for (int s = 0; s < frame->nb_samples; ++s)
                samples[s] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (i * frame->nb_samples + s) / 48000));
        }
        frame->pts = static_cast<std::int64_t>(i) * frame->nb_samples;
        Encode(context.get(), frame, stream);
    }
    av_frame_free(&frame);
    Encode(context.get(), nullptr, stream);

    auto codec = Conf::IFormatCodecAudio::Create();
    codec->SetCodecId(Conf::IFormatCodecAudio::CODEC_ID_AAC);
    codec->SetSampleRate(48000);
    codec->SetChannelLayout(Conf::CH_LAYOUT_STEREO);
    codec->SetSampleFormat(Conf::SAMPLE_FMT_FLTP);
    (*codec)[Conf::IFormatCodecAudio::TAG_FRAME_SIZE] = std::int64_t(context->frame_size);
    codec->SetPrivateData(Extradata(*context));
    stream.codec = codec;
    return stream;
}
}
