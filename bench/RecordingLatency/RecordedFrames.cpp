/*
 * Decodes the start of a recording with FFmpeg and returns the first bar code found in its
 * pictures. An object local to the call owns the FFmpeg state: it opens the file, then hands out
 * one picture at a time, feeding packets to the decoder as it asks for them. The search ends at
 * the first code, at the look-ahead limit or when decoding stops.
 */
#include "RecordedFrames.h"

#include "Lumetra/Testing/BarCode.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

namespace Latency
{
namespace
{
// Owns the FFmpeg objects of one file. The pointers start out null or allocated, and the free
// functions accept null, so destruction also works after an Open that failed halfway.
struct Input
{
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    int stream = -1;

    ~Input()
    {
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }

    bool Open(const std::string& path)
    {
        AVDictionary* options = nullptr;
        // Limits FFmpeg to its file protocol, so a path that looks like a URL is not fetched over
        // the network.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&format, path.c_str(), nullptr, &options);
        // The dictionary stays the caller's to free whether or not the open succeeded.
        av_dict_free(&options);
        if (opened < 0 || avformat_find_stream_info(format, nullptr) < 0)
            return false;
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream < 0 || !codec)
            return false;
        decoder = avcodec_alloc_context3(codec);
        return decoder && avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0
               && avcodec_open2(decoder, codec, nullptr) >= 0;
    }

    // The next decoded picture in presentation order (no B-frames: decoding order).
    bool NextPicture()
    {
        for (;;)
        {
            const int received = avcodec_receive_frame(decoder, picture);
            if (received == 0)
                return true;
            // EAGAIN means the decoder wants more input; anything else, including the end of the
            // stream, ends the pictures.
            if (received != AVERROR(EAGAIN))
                return false;
            bool sent = false;
            // Reads on until the decoder accepts one packet. Packets of other streams are skipped,
            // and a refused packet is dropped for the next one.
            while (!sent)
            {
                if (av_read_frame(format, packet) < 0)
                {
                    // After this the decoder gives out its remaining pictures and then reports the
                    // end, which ends the outer loop.
                    avcodec_send_packet(decoder, nullptr); // drains what the decoder holds
                    sent = true;
                }
                else
                {
                    if (packet->stream_index == stream)
                        sent = avcodec_send_packet(decoder, packet) >= 0;
                    av_packet_unref(packet);
                }
            }
        }
    }
};
}

std::optional<FirstCode> ReadFirstCode(const std::string& path, int lookAhead)
{
    Input input;
    if (!input.packet || !input.picture || !input.Open(path))
        return std::nullopt;
    for (int index = 0; index < lookAhead && input.NextPicture(); ++index)
    {
        // Every planar and semi-planar YUV layout the encoder gives starts with the luma plane.
        const AVFrame& picture = *input.picture;
        const std::optional<long> frame =
            Lumetra::Testing::BarCode::Read(picture.data[0], picture.width, picture.height, picture.linesize[0]);
        // The index equals the number of pictures without a code before this one: a code in the
        // third picture gives skipped = 2.
        if (frame)
            return FirstCode{*frame, index, picture.width, picture.height};
    }
    return std::nullopt;
}
}
