#pragma once

#include "audio/SampleConverter.h"

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/TIFilterJoin.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Core::Details
{
// Mixes audio inputs into one signed 16-bit stream at the first input's rate and layout (or, when
// its description does not say, the first packet's), gain = level / 100, the sum clipped.
//
// Each input is read on a thread of its own from the first Read on. Samples are placed on one
// time line by their time stamps (jitter below 40 ms is treated as continuous; larger gaps become
// silence, overlaps are dropped). An output chunk of 20 ms is written once every input covers it
// or has ended. An input counts as late, and contributes silence, when another input is
// LATE_INPUT_BOUND ahead of the chunk and the late input has delivered nothing for as long in
// real time. The stream ends when every input has ended and its samples are written.
//
// A seek stops the readers, seeks every input to the time and restarts the output exactly there;
// it succeeds when at least one input could seek.
class AudioMixerFilter final : public RefCounted<Proc::TIFilterJoin<Proc::IStreamAudio>>
{
public:
    static constexpr std::int64_t LATE_INPUT_BOUND = 300000; // µs

    AudioMixerFilter() = default;
    ~AudioMixerFilter() override;

    // Inputs are added before the first Read (later: ProcException); a null input throws too.
    void AddInput(boost::intrusive_ptr<Proc::IStreamAudio> input, int level) override;

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    // The output description: the first input's with 16-bit samples; null without inputs.
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return Core::Property(); }
    std::int64_t GetDuration() const override;
    std::int64_t GetPosition() override { return m_position.load(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override;
    void DoSeek() override;
    bool GetSeekResult() override { return m_seekResult.load(); }
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void Terminate() override;
    bool IsTerminated() const override { return m_terminated.load(); }
    void ReleaseInternalData() override;

private:
    struct Lane
    {
        boost::intrusive_ptr<Proc::IStreamAudio> stream;
        double gain = 1.0;
        // Shared with the lane's reader (under m_mutex).
        std::deque<boost::intrusive_ptr<Proc::IDataAudio>> pending;
        bool ended = false;
        std::exception_ptr error;
        std::thread reader;
        std::chrono::steady_clock::time_point lastDelivery; // of the newest pending packet
        // The consumer's own.
        std::unique_ptr<SampleConverter> converter;
        std::deque<std::int16_t> samples; // interleaved, covering [start, start + frames)
        std::int64_t start = 0;           // time-line position of the first buffered sample frame
        bool placed = false;
    };

    void Start();
    void StartReaders();
    void RunReader(Lane& lane);
    void Place(Lane& lane, const Proc::IDataAudio& packet);
    void Trim(Lane& lane, std::int64_t position);
    std::int64_t Frames(const Lane& lane) const;
    boost::intrusive_ptr<Proc::IDataAudio> Mix(std::int64_t end);
    // Whether every lane that `waiting` accepts has been silent for LATE_INPUT_BOUND; otherwise
    // `retry` is set to when the first of them will have been.
    template <class Predicate>
    bool SilentLongEnough(Predicate waiting, std::chrono::steady_clock::time_point& retry) const;
    void StopReaders();
    // Joins the readers without terminating the inputs (they read files and return promptly).
    void PauseReaders();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    bool m_started = false;
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_pausing{false};
    std::int64_t m_seekTarget = 0;
    std::atomic<bool> m_seekResult{false};
    bool m_restartKnown = false; // the time line restarts at m_restart µs (after a seek)
    std::int64_t m_restart = 0;
    std::atomic<std::int64_t> m_position{0};
    Conf::SampleInfo m_output;
    int m_channels = 0;
    bool m_windowKnown = false;
    std::int64_t m_window = 0; // time-line position of the next output sample frame
};
}
