#pragma once

// Synthetic streams for the media core's tests.

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Korvel::Testing
{
// The IStream plumbing every test stream shares.
template <class Interface>
class TestStreamBase : public RefCounted<Interface>
{
public:
    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return this->Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Core::Property GetStatistic() const override { return {}; }
    void Terminate() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_terminated = true;
        m_changed.notify_all();
    }
    bool IsTerminated() const override { return m_terminated; }
    void ReleaseInternalData() override {}

protected:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_terminated{false};
};

// `count` BGRA frames (or `format`) of a moving colour pattern at `fps`, time stamps k / fps s
// from `start` µs.
class PatternVideoStream final : public TestStreamBase<Proc::IStreamVideo>
{
public:
    PatternVideoStream(std::uint32_t width, std::uint32_t height, int fps, int count, PixFmt format = PIX_FMT_BGRA,
                       std::int64_t start = 0);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

    // Replaces the time stamps of the frames, in order (the count becomes their number), and
    // their durations (µs; a frame without one lasts 1 / fps).
    void SetTimeStamps(std::vector<std::int64_t> stamps, std::vector<std::int64_t> durations = {});

private:
    boost::intrusive_ptr<Conf::IFormatCodecVideo> m_format;
    int m_fps;
    int m_count;
    std::int64_t m_start;
    int m_next = 0;
    std::vector<std::int64_t> m_stamps;
    std::vector<std::int64_t> m_durations;
};

// Hands out the given frames once, then ends.
class FrameListStream final : public TestStreamBase<Proc::IStreamVideo>
{
public:
    FrameListStream(std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames,
                    boost::intrusive_ptr<Conf::IFormatCodecVideo> format);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

private:
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> m_frames;
    boost::intrusive_ptr<Conf::IFormatCodecVideo> m_format;
    std::size_t m_next = 0;
};

// Signed 16-bit interleaved audio in packets of `packetSamples`: a sine tone of `frequency` Hz
// (amplitude 0.5), or a constant `constant` value when frequency is 0, lasting `duration` µs from
// `start` µs. With `hang` set the stream blocks at its end until terminated.
class ToneAudioStream final : public TestStreamBase<Proc::IStreamAudio>
{
public:
    struct Options
    {
        int rate = 44100;
        Conf::ChannelLayout layout = Conf::CH_LAYOUT_STEREO;
        double frequency = 440.0;
        std::int16_t constant = 0;
        std::int64_t start = 0;
        std::int64_t duration = 1000000;
        std::uint32_t packetSamples = 1000;
        bool hang = false;
        bool describeFormat = true; // GetFormatCodec() tells the rate and layout
    };

    explicit ToneAudioStream(const Options& options);

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

private:
    Options m_options;
    boost::intrusive_ptr<Conf::IFormatCodecAudio> m_format;
    std::int64_t m_sent = 0;
};

// A frame of `format` and size filled with one colour (r, g, b, a).
boost::intrusive_ptr<Proc::IDataVideo> SolidFrame(PixFmt format, std::uint32_t width, std::uint32_t height,
                                                   std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255,
                                                   std::int64_t timeStamp = 0);
// The 4 bytes at (x, y) of a packed 32-bit frame.
std::vector<int> PixelAt(const Proc::IDataVideo& frame, std::uint32_t x, std::uint32_t y);
}
