#include "AudioProvider/SGAudioReader.h"

#include "AudioProvider/ResultCodeString.h"

#include <Capture/ThreadSafeQueue.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/DataAudioFF.h>

#include <glog/logging.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Rv::Service
{
namespace
{
using Packet = boost::intrusive_ptr<Proc::IDataAudio>;

constexpr std::int64_t SILENCE_LAG = 250000;   // µs
constexpr std::size_t ENTRY_HEADER_BYTES = 4;  // the u32 payload size
constexpr std::size_t FORMAT_HEADER_BYTES = 8; // sample rate and channel count, inside the payload
constexpr double MAX_SAMPLE_RATE = 1000000.0;

std::uint32_t ReadU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
           | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

float ReadFloat(const std::uint8_t* bytes)
{
    const std::uint32_t bits = ReadU32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace

struct SGAudioReader::Impl
{
    std::shared_ptr<Native::IDriverConnection> driver;
    Native::io_connect_t connection = 0;
    Native::task_port_t task = 0;
    Native::mach_port_t port = 0;
    std::uint64_t address = 0;
    std::uint64_t size = 0;
    std::shared_ptr<Native::IDataQueue> queue;

    Util::ThreadSafeQueue<Packet> packets{PACKET_QUEUE_SOFT_CAP};
    std::atomic<bool> overflowReported{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::thread thread;
    bool tapStarted = false;

    std::shared_ptr<const Time::IChronometer> chronometer;
    AudIO::AudioQuality quality = AudIO::AudioQuality44100Stereo;
    AudIO::AudioMetrics metrics{AudIO::AudioQuality44100Stereo};
    std::int64_t startStamp = 0;
    std::int64_t runningStamp = 0;
    std::vector<std::uint8_t> silence;

    // Guards packet making, the running stamp, the silence buffer and the chronometer.
    mutable std::mutex dataMutex;
    // Keeps the mapped queue from being unmapped while an entry is read.
    std::mutex mappingMutex;

    std::shared_ptr<const Time::IChronometer> Chronometer() const
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        return chronometer;
    }

    void Push(Packet packet)
    {
        if (packets.Size() >= static_cast<std::uint64_t>(PACKET_QUEUE_SOFT_CAP))
        {
            if (!overflowReported.exchange(true))
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": Audio packets are not read; the oldest beyond "
                           << PACKET_QUEUE_SOFT_CAP << " queued are dropped";
        }
        else if (packets.Size() < static_cast<std::uint64_t>(PACKET_QUEUE_SOFT_CAP / 2))
        {
            overflowReported = false;
        }
        packets.Push(packet);
    }

    bool MapMemoryIntoProcess()
    {
        port = driver->AllocateNotificationPort();
        if (port == 0)
            return false;
        if (driver->SetNotificationPort(connection, 0, port, 0) != Native::kIOReturnSuccess)
        {
            driver->DestroyPort(port);
            port = 0;
            return false;
        }
        const Native::IOReturn mapped =
            driver->MapMemory(connection, 0, task, &address, &size, &queue, Native::kIOMapAnywhere);
        if (mapped != Native::kIOReturnSuccess || !queue)
        {
            VLOG(30) << __PRETTY_FUNCTION__ << ": Cannot map memmory: " << GetResultCodeString(mapped);
            driver->DestroyPort(port);
            port = 0;
            queue.reset();
            stop = true;
            return false;
        }
        thread = std::thread([this] { ProcessAudioData(); });
        return true;
    }

    void StartTap()
    {
        const Native::IOReturn result = driver->CallMethod(connection, 0);
        VLOG(30) << __PRETTY_FUNCTION__ << ": " << GetResultCodeString(result);
        tapStarted = result == Native::kIOReturnSuccess;
        if (!tapStarted)
            UnmapMemoryFromProcess();
    }

    void UnmapMemoryFromProcess()
    {
        {
            std::lock_guard<std::mutex> lock(mappingMutex);
            if (port != 0)
            {
                stop = true;
                driver->DestroyPort(port);
                driver->UnmapMemory(connection, 0, task, address);
                port = 0;
                address = 0;
                size = 0;
                queue.reset();
            }
        }
        if (thread.joinable())
            thread.join();
    }

    // The reader thread.
    void ProcessAudioData()
    {
        if (stop)
            return;
        for (;;)
        {
            std::shared_ptr<Native::IDataQueue> mapped;
            Native::mach_port_t notificationPort = 0;
            {
                std::lock_guard<std::mutex> lock(mappingMutex);
                mapped = queue;
                notificationPort = port;
            }
            if (!mapped || notificationPort == 0)
                return;
            const Native::IOReturn result = mapped->WaitForAvailableData(notificationPort);
            VLOG(30) << "ProcessAudioData(): Wait result: " << GetResultCodeString(result);
            Drain(*mapped);
            if (stop)
                return;
        }
    }

    void Drain(Native::IDataQueue& mapped)
    {
        for (;;)
        {
            std::unique_lock<std::mutex> mapping(mappingMutex, std::try_to_lock);
            if (!mapping.owns_lock())
            {
                // An unmap is in progress: let it finish, then end.
                std::lock_guard<std::mutex> wait(mappingMutex);
                return;
            }
            if (stop || !mapped.DataAvailable())
                return;
            const Native::DataQueueEntryView entry = mapped.Peek();
            if (!entry.data || entry.size < ENTRY_HEADER_BYTES)
            {
                VLOG(30) << "ProcessAudioData(): Got invalid entry data.";
                // Removed, so that a broken entry cannot hold the queue up.
                mapped.Dequeue();
                continue;
            }
            const std::uint32_t payloadSize = ReadU32(entry.data);
            VLOG(30) << "ProcessAudioData(): Data size: " << payloadSize;
            if (payloadSize == 0)
            {
                stop = true;
                mapped.Dequeue();
                return;
            }
            if (running && !stop && Chronometer())
                MakePacket(entry, payloadSize);
            mapped.Dequeue();
        }
    }

    // An entry that does not hold what its header promises is refused, never read past its end.
    static bool IsReadable(const Native::DataQueueEntryView& entry, std::uint32_t payloadSize, float rate, float channels)
    {
        if (payloadSize < FORMAT_HEADER_BYTES)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Entry of " << payloadSize << " bytes is smaller than its header";
            return false;
        }
        if (ENTRY_HEADER_BYTES + static_cast<std::size_t>(payloadSize) > entry.size)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Entry claims " << payloadSize << " bytes; the queue holds "
                       << entry.size - ENTRY_HEADER_BYTES;
            return false;
        }
        if (!std::isfinite(rate) || rate < 1.0f || rate > MAX_SAMPLE_RATE)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Entry with the sample rate " << rate << " refused";
            return false;
        }
        if (!std::isfinite(channels) || channels <= 0.0f)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Entry with the channel count " << channels << " refused";
            return false;
        }
        return true;
    }

    void MakePacket(const Native::DataQueueEntryView& entry, std::uint32_t payloadSize)
    {
        const bool hasFormat = entry.size >= ENTRY_HEADER_BYTES + FORMAT_HEADER_BYTES;
        const float rate = hasFormat ? ReadFloat(entry.data + 4) : 0.0f;
        const float channels = hasFormat ? ReadFloat(entry.data + 8) : 0.0f;
        if (!IsReadable(entry, payloadSize, rate, channels))
            return;
        std::lock_guard<std::mutex> lock(dataMutex);
        const int sampleRate = static_cast<int>(rate);
        Packet packet;
        try
        {
            const Conf::SampleInfo info = Conf::SampleInfo::Init(
                Conf::SAMPLE_FMT_FLT, sampleRate, channels > 1.0f ? Conf::CH_LAYOUT_STEREO : Conf::CH_LAYOUT_MONO);
            packet = Proc::DataAudioFF::CreateByBuffer(info, entry.data + ENTRY_HEADER_BYTES + FORMAT_HEADER_BYTES,
                                                       payloadSize - FORMAT_HEADER_BYTES);
        }
        catch (const std::exception& e)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": ex.what(): " << e.what();
            return;
        }
        packet->SetTimeStamp(runningStamp);
        runningStamp += packet->GetDuration();
        Push(packet);
        VLOG(30) << "ProcessAudioData(): timestamp: " << packet->GetTimeStamp()
                 << "; packetDuration: " << packet->GetDuration() << "; sampleRate: " << sampleRate;
    }

    void AllocateSilenceBuffer()
    {
        std::size_t wanted = static_cast<std::size_t>(metrics.GetSampleRate()) * metrics.GetBitsPerSample() / 8 * 2;
        if (wanted == 0)
            wanted = 1;
        if (wanted != silence.size())
            silence.assign(wanted, 0);
    }

    // Waits until the chronometer is 250 ms past the running stamp (checking every 10 ms whether
    // data came or the reader stopped), then fills the gap with silence.
    void PushSilence()
    {
        const std::shared_ptr<const Time::IChronometer> clock = Chronometer();
        if (!clock)
            return;
        for (;;)
        {
            std::int64_t lag = 0;
            {
                std::lock_guard<std::mutex> lock(dataMutex);
                lag = clock->GetCurrentTimeStamp().count() - runningStamp;
            }
            if (lag >= SILENCE_LAG || stop || !running || packets.Size() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::int64_t>(SILENCE_LAG - lag, 10000)));
        }
        if (packets.Size() > 0 || stop)
            return;

        std::lock_guard<std::mutex> lock(dataMutex);
        const std::int64_t gap = clock->GetCurrentTimeStamp().count() - runningStamp;
        if (gap <= 0)
            return;
        const int bytesPerFrame = metrics.GetBitsPerSample() / 8 * 2;
        const auto frames = static_cast<std::int64_t>(static_cast<double>(metrics.GetSampleRate()) * gap / 1000000.0);
        const std::size_t bytes = static_cast<std::size_t>(frames) * bytesPerFrame;
        if (bytes == 0)
            return;
        if (silence.size() < bytes)
            silence.assign(bytes, 0);
        VLOG(30) << __PRETTY_FUNCTION__ << ": Silence of " << gap << " us, " << bytes << " bytes";
        Packet packet;
        try
        {
            const Conf::SampleInfo info = Conf::SampleInfo::Init(metrics.GetSampleFormat(), metrics.GetSampleRate(),
                                                                 Conf::CH_LAYOUT_STEREO);
            packet = Proc::DataAudioFF::CreateByBuffer(info, silence.data(), bytes);
        }
        catch (const std::exception& e)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": ex.what(): " << e.what();
            return;
        }
        packet->SetTimeStamp(runningStamp);
        runningStamp += packet->GetDuration();
        Push(packet);
    }
};

SGAudioReader::SGAudioReader(Native::io_connect_t connection, Native::task_port_t task)
    : SGAudioReader(Native::DriverConnection(), connection, task)
{
}

SGAudioReader::SGAudioReader(std::shared_ptr<Native::IDriverConnection> driver, Native::io_connect_t connection,
                             Native::task_port_t task)
    : m_impl(new Impl)
{
    if (!driver)
        throw std::logic_error("NotNull can not initialized by null");
    m_impl->driver = std::move(driver);
    m_impl->connection = connection;
    m_impl->task = task;
    m_impl->AllocateSilenceBuffer();
    if (connection == 0)
        VLOG(30) << __PRETTY_FUNCTION__ << ": Got invalid connection";
    if (m_impl->MapMemoryIntoProcess())
        m_impl->StartTap();
}

SGAudioReader::~SGAudioReader()
{
    m_impl->UnmapMemoryFromProcess();
}

void SGAudioReader::Start()
{
    if (m_impl->running)
        return;
    const std::shared_ptr<const Time::IChronometer> clock = m_impl->Chronometer();
    if (!clock)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No chronometer set";
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_impl->dataMutex);
        m_impl->startStamp = m_impl->runningStamp = clock->GetCurrentTimeStamp().count();
    }
    m_impl->packets.ResetState();
    m_impl->overflowReported = false;
    m_impl->running = true;
}

void SGAudioReader::Stop()
{
    m_impl->stop = true;
    m_impl->running = false;
    m_impl->packets.Release();
}

bool SGAudioReader::IsRunning() const
{
    return m_impl->running;
}

boost::intrusive_ptr<Proc::IDataAudio> SGAudioReader::Read()
{
    // Once the stop flag is set no silence comes any more: Read then waits for Stop.
    while (m_impl->running && !m_impl->stop && m_impl->packets.Size() == 0)
        m_impl->PushSilence();
    VLOG(30) << __PRETTY_FUNCTION__ << ": Reading packet.";
    Packet packet;
    try
    {
        m_impl->packets.WaitAndPop(packet);
    }
    catch (const Util::QueueReleasedException&)
    {
        VLOG(30) << __PRETTY_FUNCTION__ << ": No data available";
        return nullptr;
    }
    return packet;
}

std::int64_t SGAudioReader::GetDuration() const
{
    std::lock_guard<std::mutex> lock(m_impl->dataMutex);
    return m_impl->runningStamp - m_impl->startStamp;
}

AudIO::AudioQuality SGAudioReader::GetAudioQuality() const
{
    std::lock_guard<std::mutex> lock(m_impl->dataMutex);
    return m_impl->quality;
}

const AudIO::AudioMetrics& SGAudioReader::GetMetrics() const
{
    return m_impl->metrics;
}

void SGAudioReader::SetAudioQuality(AudIO::AudioQuality quality)
{
    const AudIO::AudioMetrics metrics(quality);
    std::lock_guard<std::mutex> lock(m_impl->dataMutex);
    m_impl->quality = quality;
    m_impl->metrics = metrics;
    m_impl->AllocateSilenceBuffer();
}

void SGAudioReader::SetChronometer(const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    std::lock_guard<std::mutex> lock(m_impl->dataMutex);
    m_impl->chronometer = chronometer;
}

bool SGAudioReader::IsOpen() const
{
    return m_impl->tapStarted;
}
} // namespace Korvel::Rv::Service
