/*
 * Builds synthetic streams and frames whose content follows from arithmetic, so a test can tell in
 * advance what each pixel or sample should be. Each Read() makes or hands out the next item,
 * advances the stream's own position and returns null at the end or once the stream is terminated.
 * The position only moves forward, so a test that needs the data again creates a new stream. Two
 * free helpers complete the set: one makes a frame of a single colour, the other reads a pixel
 * back for comparison.
 */
#include "TestStreams.h"

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/PixFmtDescription.h>

#include <cmath>

namespace Korvel::Testing
{
PatternVideoStream::PatternVideoStream(std::uint32_t width, std::uint32_t height, int fps, int count, PixFmt format,
                                       std::int64_t start)
    : m_format(Conf::IFormatCodecVideo::Create()), m_fps(fps), m_count(count), m_start(start)
{
    m_format->InitByPixelAspect(width, height, 1, 1);
    m_format->SetFrameRate(fps, 1);
    m_format->SetPixelFormat(format);
}

// Call this before the first Read(): the position is not reset. The count is taken from the member
// because the argument has been moved from by then.
void PatternVideoStream::SetTimeStamps(std::vector<std::int64_t> stamps, std::vector<std::int64_t> durations)
{
    m_stamps = std::move(stamps);
    m_durations = std::move(durations);
    m_count = static_cast<int>(m_stamps.size());
}

boost::intrusive_ptr<Proc::IDataVideo> PatternVideoStream::Read()
{
    if (m_terminated || m_next >= m_count)
        return nullptr;
    const Conf::FrameInfo info = m_format->GetFrameInfo();
    auto frame = Proc::DataVideoFF::Create(m_format->GetPixelFormat(), info);
    auto plane = frame->GetPlane(0);
    // The width in bytes of a one-pixel row, that is the bytes per pixel; it decides below whether
    // there is a fourth byte to fill.
    const std::uint32_t bytes = PixFmtDescription::Find(m_format->GetPixelFormat()).GetPlanWidthSize(1, 0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
        {
            // Squares of 16 x 16 that slide left by 4 pixels a frame. Pixel (0, 0) is bright in
            // frame 0 and dark in frame 4, where (0 + 16) / 16 is odd.
            const bool square = ((x + 4 * m_next) / 16 + y / 16) % 2 == 0;
            std::uint8_t* pixel = row + x * bytes;
            pixel[0] = static_cast<std::uint8_t>(x * 255 / info.width);
            // The divisor covers the height plus the whole drift of 3 rows a frame, so the value
            // stays below 255 and does not wrap in the last frames.
            pixel[1] = static_cast<std::uint8_t>((y + 3 * m_next) * 255 / (info.height + 3 * m_count));
            pixel[2] = square ? 220 : 40;
            if (bytes == 4)
                pixel[3] = 255;
        }
    }
    // Multiplying before dividing keeps rounding from adding up: at 30 fps the stamps are 0,
    // 33333, 66666, 100000.
    const std::int64_t stamp =
        m_stamps.empty() ? m_start + static_cast<std::int64_t>(m_next) * 1000000 / m_fps : m_stamps[m_next];
    frame->SetTimeStamp(stamp);
    frame->SetDuration(static_cast<std::size_t>(m_next) < m_durations.size() ? m_durations[m_next] : 1000000 / m_fps);
    ++m_next;
    return frame;
}

FrameListStream::FrameListStream(std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames,
                                 boost::intrusive_ptr<Conf::IFormatCodecVideo> format)
    : m_frames(std::move(frames)), m_format(std::move(format))
{
}

boost::intrusive_ptr<Proc::IDataVideo> FrameListStream::Read()
{
    if (m_terminated || m_next >= m_frames.size())
        return nullptr;
    // The very frame given is returned, not a copy, so tests can compare pointers.
    return m_frames[m_next++];
}

ToneAudioStream::ToneAudioStream(const Options& options)
    : m_options(options), m_format(Conf::IFormatCodecAudio::Create())
{
    if (options.describeFormat)
        m_format->SetSampleInfo(Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, options.rate, options.layout));
}

boost::intrusive_ptr<Proc::IDataAudio> ToneAudioStream::Read()
{
    const std::int64_t total = m_options.duration * m_options.rate / 1000000;
    if (m_sent >= total)
    {
        if (m_options.hang)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Terminate() sets the flag under the same mutex, so its notification cannot fall
            // between the check and the wait.
            m_changed.wait(lock, [this] { return m_terminated.load(); });
        }
        return nullptr;
    }
    if (m_terminated)
        return nullptr;
    const Conf::SampleInfo info = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, m_options.rate, m_options.layout);
    // The last packet takes what is left: 44100 samples in packets of 1000 make 44 full ones and
    // one of 100.
    const auto samples = static_cast<std::uint32_t>(std::min<std::int64_t>(m_options.packetSamples, total - m_sent));
    auto packet = Proc::DataAudioFF::Create(info, samples);
    auto* data = reinterpret_cast<std::int16_t*>(packet->GetData());
    const int channels = info.GetChannelsCount();
    for (std::uint32_t i = 0; i < samples; ++i)
    {
        // Time counts from the first sample of the stream, not of the packet, so the sine runs on
        // without a jump between packets.
        const double t = static_cast<double>(m_sent + i) / m_options.rate;
        const auto value = m_options.frequency > 0
                               ? static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2 * M_PI * m_options.frequency * t)))
                               : m_options.constant;
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = value;
    }
    packet->SetTimeStamp(m_options.start + m_sent * 1000000 / m_options.rate);
    m_sent += samples;
    return packet;
}

boost::intrusive_ptr<Proc::IDataVideo> SolidFrame(PixFmt format, std::uint32_t width, std::uint32_t height,
                                                   std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                                   std::int64_t timeStamp)
{
    auto frame = Proc::DataVideoFF::Create(format, Conf::FrameInfo{width, height, 1, 1});
    frame->Fill(Proc::Color(r, g, b, a));
    frame->SetTimeStamp(timeStamp);
    return frame;
}

std::vector<int> PixelAt(const Proc::IDataVideo& frame, std::uint32_t x, std::uint32_t y)
{
    // Four bytes are read in memory order, so a BGRA frame gives B, G, R, A and an RGBA frame R,
    // G, B, A.
    const std::uint8_t* pixel = frame.GetPlane(0).GetOffsetPtr(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}
}
