/*
 * Adapts simple packet and picture sources to the stream interfaces that decoders and encoders
 * read from. The base template answers the descriptive and control calls with fixed values, while
 * a derived stream supplies Read and routes ReadStream to it. Terminate only sets a flag; the Read
 * methods here look at it before taking the next item and return null once it is set.
 */
#pragma once

#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Korvel::Rv::Converting
{
// What every stream of the copy path shares: a fixed description, no seeking, an end flag.
template <class Interface, class Description>
class PlainStream : public RefCounted<Interface>
{
public:
    explicit PlainStream(boost::intrusive_ptr<const Description> format) : m_format(std::move(format)) {}

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return Core::Property(); }
    std::int64_t GetDuration() const override { return 0; }
    // Stays 0 unless a derived class stores into m_position: PacketSourceStream does,
    // FrameListStream does not.
    std::int64_t GetPosition() override { return m_position.load(); }
    // Refuses every seek, so a reader can only go forward from the first item.
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Core::Property GetStatistic() const override { return Core::Property(); }
    void Terminate() override { m_terminated = true; }
    bool IsTerminated() const override { return m_terminated.load(); }
    void ReleaseInternalData() override {}
    boost::intrusive_ptr<const Description> GetFormatCodec() const override { return m_format; }

protected:
    boost::intrusive_ptr<const Description> m_format;
    std::atomic<std::int64_t> m_position{0};
    // Atomic, so Terminate may come from another thread than Read. Nothing in these classes sets
    // it back to false.
    std::atomic<bool> m_terminated{false};
};

// Packets handed out by a function until it gives null (or the stream is terminated).
class PacketSourceStream final : public PlainStream<Proc::IStreamRaw, Conf::IFormatCodec>
{
public:
    using Next = std::function<boost::intrusive_ptr<Proc::IDataPacket>()>;
    PacketSourceStream(boost::intrusive_ptr<const Conf::IFormatCodec> format, Next next)
        : PlainStream(std::move(format)), m_next(std::move(next))
    {
    }

    boost::intrusive_ptr<Proc::IDataPacket> Read() override
    {
        if (IsTerminated())
            return nullptr;
        // A null is not remembered: a later Read calls the function again, so it has to go on
        // giving null once its packets are used up.
        boost::intrusive_ptr<Proc::IDataPacket> packet = m_next();
        // The null at the end leaves the position alone: after packets at 0 and 40000 it stays
        // 40000.
        if (packet)
            m_position = packet->GetPts();
        return packet;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    MediaType GetMediaType() const override { return m_format->GetMediaType(); }

private:
    Next m_next;
};

// A fixed list of decoded pictures.
class FrameListStream final : public PlainStream<Proc::IStreamVideo, Conf::IFormatCodecVideo>
{
public:
    FrameListStream(boost::intrusive_ptr<const Conf::IFormatCodecVideo> format,
                    std::deque<boost::intrusive_ptr<Proc::IDataVideo>> frames)
        : PlainStream(std::move(format)), m_frames(std::move(frames))
    {
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        if (IsTerminated() || m_frames.empty())
            return nullptr;
        // Moved out and then popped, so the list gives up its reference and a picture can be read
        // only once. An empty list ends the stream at the first Read.
        boost::intrusive_ptr<Proc::IDataVideo> frame = std::move(m_frames.front());
        m_frames.pop_front();
        return frame;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }

private:
    std::deque<boost::intrusive_ptr<Proc::IDataVideo>> m_frames;
};
}
