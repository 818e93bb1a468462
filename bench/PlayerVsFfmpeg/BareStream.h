#pragma once

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

// A file's best video stream opened with libavformat and libavcodec alone (the decoder on every
// processor), with a packet and a frame to decode with: what the bare baselines share.
struct BareStream
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    AVRational timeBase{1, 1};

    BareStream() = default;
    BareStream(const BareStream&) = delete;
    BareStream& operator=(const BareStream&) = delete;
    ~BareStream();

    // False when the file has no video stream libavcodec can decode.
    bool Open(const std::string& path);
};
