/*
 * Decodes a file in real time for a number of seconds, converting each frame it shows to BGRA in
 * memory. Every frame is due at its time stamp's distance from the first one, counted from a
 * common start. Frames whose span has already passed are skipped before the conversion, so
 * playback can catch up.
 */
#include "BarePlayback.h"

#include "BareStream.h"

extern "C"
{
#include <libswscale/swscale.h>
}

#include <chrono>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Decoding : BareStream
{
    SwsContext* scaler = nullptr;

    // sws_freeContext accepts null, which covers a file that never got as far as a conversion.
    ~Decoding() { sws_freeContext(scaler); }

    // The next frame in `frame`; false at the end.
    bool Next()
    {
        for (;;)
        {
            if (avcodec_receive_frame(codec, frame) == 0)
                return true;
            if (av_read_frame(format, packet) < 0)
            {
                // The null packet makes the codec release the frames it held back. This call
                // returns the first; later calls get the rest from the receive at the top of the
                // loop.
                avcodec_send_packet(codec, nullptr);
                return avcodec_receive_frame(codec, frame) == 0;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }
};
}

BarePlaybackResult PlayBare(const std::string& path, int seconds)
{
    BarePlaybackResult result;
    Decoding decoding;
    if (!decoding.Open(path))
        return result;
    result.opened = true;
    std::vector<std::uint8_t> picture;
    // The clock starts after the file is open, so opening costs no playback time.
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(seconds);
    std::int64_t first = AV_NOPTS_VALUE;
    int passedOver = 0; // since the last frame shown
    std::int64_t period = 0;
    while (Clock::now() < end && decoding.Next())
    {
        const std::int64_t stamp =
            av_rescale_q(decoding.frame->best_effort_timestamp, decoding.timeBase, AVRational{1, 1000000});
        const std::int64_t span = av_rescale_q(decoding.frame->pkt_duration, decoding.timeBase, AVRational{1, 1000000});
        if (first == AV_NOPTS_VALUE)
            first = stamp;
        // A frame without a duration keeps the last known period.
        if (span > 0)
            period = span;
        const Clock::time_point due = start + std::chrono::microseconds(stamp - first);
        const Clock::time_point spanEnd = due + std::chrono::microseconds(period);
        // A frame due at 400 ms with a period of 40 ms is skipped once 440 ms have passed.
        if (Clock::now() > spanEnd)
        {
            av_frame_unref(decoding.frame);
            // Skips before the first shown frame don't count, and later ones reach the result only
            // when another frame is shown.
            if (result.frames > 0)
                ++passedOver;
            continue;
        }
        // Returns at once when the due time has already passed.
        std::this_thread::sleep_until(due);
        const AVFrame& frame = *decoding.frame;
        // The scaler is reused while size and pixel format stay the same and rebuilt when the
        // stream changes them.
        decoding.scaler =
            sws_getCachedContext(decoding.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 frame.width, frame.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        const int lineSize = frame.width * 4;
        picture.resize(static_cast<std::size_t>(lineSize) * frame.height);
        std::uint8_t* planes[4] = {picture.data(), nullptr, nullptr, nullptr};
        const int lineSizes[4] = {lineSize, 0, 0, 0};
        if (decoding.scaler)
            sws_scale(decoding.scaler, frame.data, frame.linesize, 0, frame.height, planes, lineSizes);
        ++result.frames;
        result.dropped += passedOver;
        passedOver = 0;
        // Checked after the conversion: a frame begun in time but finished after its span is late,
        // yet still counts as shown.
        if (Clock::now() - due > std::chrono::microseconds(period))
            ++result.late;
        av_frame_unref(decoding.frame);
    }
    return result;
}
