/*
 * Presents a single video frame as a raw video stream: the first Read() returns it and the next
 * ones return null. A seek decides anew whether the frame is still to come, so it can be delivered
 * more than once. The delivered flag and the seek state share one mutex, while termination is a
 * separate atomic that no seek clears.
 */
#include <Korvel/Proc/StreamOneFrameVideo.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Korvel::Proc
{
namespace
{
class OneFrameStream final : public RefCounted<IStreamVideo>
{
public:
    explicit OneFrameStream(boost::intrusive_ptr<IDataVideo> frame)
        : m_frame(std::move(frame)), m_format(Conf::IFormatCodecVideo::Create())
    {
        const Conf::FrameInfo info = m_frame->GetFrameInfo();
        m_format->SetCodecId("rawvideo");
        // An aspect value of 0 becomes 1, so 0:0 gives square pixels.
        m_format->InitByPixelAspect(info.width, info.height, std::max<std::uint32_t>(info.aspectX, 1),
                                    std::max<std::uint32_t>(info.aspectY, 1));
        m_format->SetPixelFormat(m_frame->GetPixelFormat());
    }

    boost::intrusive_ptr<IDataVideo> Read() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tested and set under one lock, so of two concurrent readers only one gets the frame.
        if (m_delivered || m_terminated)
            return nullptr;
        m_delivered = true;
        return m_frame;
    }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return Core::Property("settings"); }
    std::int64_t GetDuration() const override { return std::max<std::int64_t>(m_frame->GetDuration(), 0); }
    std::int64_t GetPosition() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_delivered ? End() : Start();
    }
    boost::intrusive_ptr<IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<IStream>) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seekTarget = time;
        return true;
    }
    // With stamp 1000 and duration 40, a target of 1039 makes the frame readable again, while 1040
    // puts the stream at its end. With duration 0 the limit is 1001, so a seek to 1000 still finds
    // the frame.
    void DoSeek() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A frame without a duration still counts as present at its own time stamp.
        m_delivered = m_seekTarget >= std::max(End(), Start() + 1);
        m_seekResult = true;
    }
    bool GetSeekResult() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seekResult;
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Core::Property GetStatistic() const override { return Core::Property("statistic"); }
    void Terminate() override { m_terminated = true; }
    bool IsTerminated() const override { return m_terminated.load(); }
    void ReleaseInternalData() override {}

private:
    // Start() and End() must not lock m_mutex: GetPosition() and DoSeek() call them while holding
    // it. A missing time stamp counts as 0.
    std::int64_t Start() const
    {
        const std::int64_t stamp = m_frame->GetTimeStamp();
        return stamp == NO_TIME_STAMP ? 0 : stamp;
    }
    // A negative duration counts as 0, so the end never lies before the start.
    std::int64_t End() const { return Start() + std::max<std::int64_t>(m_frame->GetDuration(), 0); }

    const boost::intrusive_ptr<IDataVideo> m_frame;
    const boost::intrusive_ptr<Conf::IFormatCodecVideo> m_format;
    mutable std::mutex m_mutex;
    bool m_delivered = false;
    std::int64_t m_seekTarget = 0;
    bool m_seekResult = false;
    std::atomic<bool> m_terminated{false};
};
}

boost::intrusive_ptr<IStreamVideo> StreamOneFrameVideo::Create(boost::intrusive_ptr<IDataVideo> frame)
{
    if (!frame)
        boost::throw_exception(Korvel::AddStack(ProcException("A one-frame stream needs a frame")),
                               BOOST_CURRENT_LOCATION);
    return new OneFrameStream(std::move(frame));
}
}
