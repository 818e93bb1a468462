#pragma once

#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Korvel::Rv::Converting
{
// The switch a job's packet streams share: paused streams hold their reader before the next
// packet; a closed gate ends every stream (Read returns null) without touching its source again.
class StreamGate
{
public:
    void Pause();
    void Resume();
    void Close();
    bool IsClosed() const;
    // Blocks while paused; false when the gate is closed.
    bool WaitOpen();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_paused = false;
    bool m_closed = false;
};

// An encoder's packet stream behind a gate. It also remembers how far the stream has come.
class GatedStream final : public RefCounted<Korvel::Proc::IStreamRaw>
{
public:
    GatedStream(boost::intrusive_ptr<Korvel::Proc::IStreamRaw> source, StreamGate& gate);

    // End time (µs) of the last packet handed out.
    std::int64_t GetReachedTime() const;
    // True once the stream has handed out its end.
    bool HasEnded() const { return m_ended.load(); }

    void Initialize(const Core::Property& settings) override { m_source->Initialize(settings); }
    Core::Property GetSettings() const override { return m_source->GetSettings(); }
    std::int64_t GetDuration() const override { return m_source->GetDuration(); }
    std::int64_t GetPosition() override { return m_source->GetPosition(); }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return m_source->GetFormatCodecBase();
    }
    Core::Property GetStatistic() const override { return m_source->GetStatistic(); }
    void Terminate() override { m_source->Terminate(); }
    bool IsTerminated() const override { return m_source->IsTerminated(); }
    void ReleaseInternalData() override { m_source->ReleaseInternalData(); }
    boost::intrusive_ptr<Korvel::Proc::IDataPacket> Read() override;
    MediaType GetMediaType() const override { return m_source->GetMediaType(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override { return m_source->GetFormatCodec(); }

private:
    boost::intrusive_ptr<Korvel::Proc::IStreamRaw> m_source;
    StreamGate& m_gate;
    std::atomic<std::int64_t> m_reached{0};
    std::atomic<bool> m_ended{false};
};
}
