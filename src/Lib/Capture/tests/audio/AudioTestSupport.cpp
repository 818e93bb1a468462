/*
 * Produces audio for the tests without a device. A scripted source computes its packets from a
 * function of frame and channel and stamps them on a gapless time line, while a scripted reader
 * delivers packets as long as it runs or throws what the test has planted. The factory hands out
 * such readers and keeps them in `made`, so a test can reach the reader that the source under test
 * is using. The WAV writer builds its file in memory, header first, and puts it on disk in one
 * write.
 */
#include "AudioTestSupport.h"

#include <Korvel/Proc/DataAudioFF.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>

namespace Korvel::Rv::Testing
{
ScriptedAudioSource::ScriptedAudioSource(Options options)
    : m_options(std::move(options))
{
}

boost::intrusive_ptr<Proc::IDataAudio> ScriptedAudioSource::Read()
{
    // The capturing state is not asked, so a test can read without StartCapture.
    if (m_terminated || m_read >= m_options.count)
        return nullptr;
    const int channels = m_options.info.GetChannelsCount();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(m_options.frames) * channels);
    const std::int64_t first = static_cast<std::int64_t>(m_read) * m_options.frames;
    for (std::uint32_t frame = 0; frame < m_options.frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            samples[frame * channels + channel] = m_options.value(first + frame, channel);
    // The size is in bytes, two for each sample, so the scripted format has to be a 16-bit one.
    auto packet = Proc::DataAudioFF::CreateByBuffer(m_options.info, samples.data(), samples.size() * 2);
    const std::int64_t rate = m_options.info.GetSampleRate();
    packet->SetTimeStamp(m_options.start + first * 1000000 / rate);
    // The difference of two rounded times makes a packet end exactly where the next begins. With
    // 100 frames at 44100 Hz the first lasts 2267 microseconds and the second 4535 - 2267 = 2268.
    packet->SetDuration((first + m_options.frames) * 1000000 / rate - first * 1000000 / rate);
    ++m_read;
    return packet;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> ScriptedAudioSource::GetFormatCodec() const
{
    auto format = Conf::IFormatCodecAudio::Create();
    format->SetSampleInfo(m_options.info);
    return format;
}

void ScriptedAudioSource::Terminate()
{
    m_terminated = true;
    TerminationLog().push_back(name);
}

std::vector<std::string>& ScriptedAudioSource::TerminationLog()
{
    static std::vector<std::string> log;
    return log;
}

boost::intrusive_ptr<Proc::IDataAudio> ScriptedReader::Read()
{
    if (failure)
    {
        // Copied and cleared before the call, because the call throws and nothing after it would
        // run. The next Read then works normally.
        auto fail = failure;
        failure = nullptr;
        fail();
    }
    if (!running)
        return nullptr;
    return Proc::DataAudioFF::Create(m_metrics.GetSampleInfo(), 441);
}

std::shared_ptr<AudIO::IAudioReader> ScriptedReaderFactory::CreateSystemAudioReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>&)
{
    // Counted before the refusal, so the counter holds requests while `made` holds the readers
    // handed out.
    ++systemReaders;
    if (!systemAvailable)
        return nullptr;
    made.push_back(std::make_shared<ScriptedReader>(quality));
    return made.back();
}

std::shared_ptr<AudIO::IAudioReader> ScriptedReaderFactory::CreateDeviceAudioReader(
    const std::string& uid, AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>&)
{
    ++deviceReaders;
    if (std::find(openableUids.begin(), openableUids.end(), uid) == openableUids.end())
        return nullptr;
    made.push_back(std::make_shared<ScriptedReader>(quality));
    return made.back();
}

std::shared_ptr<AudIO::IAudioReader> ScriptedReaderFactory::CreateGrabberAudioReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>&)
{
    made.push_back(std::make_shared<ScriptedReader>(quality));
    return made.back();
}

namespace
{
// WAV numbers are little-endian whatever the host: 0x01020304 is written as 04 03 02 01.
void Put32(QByteArray& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(QByteArray& bytes, std::uint16_t value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}
} // namespace

void WriteWav(const QString& path, int rate, int channels, const std::vector<float>& interleaved, bool floatSamples)
{
    const int bytesPerSample = floatSamples ? 4 : 2;
    QByteArray data;
    for (float sample : interleaved)
    {
        if (floatSamples)
        {
            std::uint32_t bits;
            std::memcpy(&bits, &sample, 4);
            Put32(data, bits);
        }
        else
        {
            // Samples must lie within -1 and 1: 1.0 gives 32767, but 1.5 would give 49151 and not
            // fit.
            Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0f))));
        }
    }
    QByteArray bytes("RIFF");
    // The 36 bytes are "WAVE" (4), the format chunk (24) and the head of the data chunk (8). The
    // 441 mono samples of the click make 882 bytes of data and so 918 here.
    Put32(bytes, static_cast<std::uint32_t>(36 + data.size()));
    bytes.append("WAVEfmt ");
    Put32(bytes, 16);
    // WAV format tag 3 means IEEE float and 1 means integer PCM.
    Put16(bytes, floatSamples ? 3 : 1);
    Put16(bytes, static_cast<std::uint16_t>(channels));
    Put32(bytes, static_cast<std::uint32_t>(rate));
    Put32(bytes, static_cast<std::uint32_t>(rate * channels * bytesPerSample));
    Put16(bytes, static_cast<std::uint16_t>(channels * bytesPerSample));
    Put16(bytes, static_cast<std::uint16_t>(8 * bytesPerSample));
    bytes.append("data");
    Put32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.append(data);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QString TestFolder()
{
    const QString folder = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/audio";
    // Creates missing parents too and accepts an existing folder, so repeated calls work.
    QDir().mkpath(folder);
    return folder;
}
} // namespace Korvel::Rv::Testing
