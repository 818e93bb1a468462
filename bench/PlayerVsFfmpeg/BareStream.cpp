/*
 * Opens a file's best video stream for decoding and releases the libav objects again; whatever a
 * failed open leaves behind stays in the members until the destructor frees it.
 */
#include "BareStream.h"

BareStream::~BareStream()
{
    // These calls accept null pointers, so a stream that never opened is torn down the same way.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool BareStream::Open(const std::string& path)
{
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0
        || avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return false;
    timeBase = format->streams[stream]->time_base;
    codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    codec->thread_count = 0; // as many as the machine has
    if (avcodec_open2(codec, decoder, nullptr) >= 0)
        return true;
    avcodec_free_context(&codec);
    return false;
}
