/*
 * Declares a live stream that a session fills and a client reads. Read and ReadStream share one
 * queue, so a frame taken through either is gone for the other. Seeking, duration, settings and
 * statistics give fixed, empty answers.
 */
#pragma once

#include "Korvel/CaptuRE/ICaptureSession.h"
#include "Korvel/Conf/IFormatCodecVideo.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

namespace Korvel::CaptuRE
{
// One client's stream of a session: the two newest frames, stamped on the client's time line.
class VideoStream final : public Korvel::RefCounted<IVideoStream>
{
public:
    // A reader slower than the camera loses old frames instead of falling further behind: pushing
    // frames 1, 2 and 3 unread leaves 2 and 3.
    static constexpr std::size_t kCapacity = 2;

    VideoStream(std::string client, boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format);

    // From the session: a frame stamped on the session's time base (the stream takes it over),
    // and the end of the session.
    void Push(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame);
    // Frames already queued stay readable; after them Read returns null.
    void End();

    // Applies to frames pushed afterwards; queued ones keep their stamps. With a null shift, Push
    // starts from the session's own stamp.
    void SetTimeShift(boost::intrusive_ptr<TimeShift> shift) override;

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }

    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override;
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void Terminate() override;
    bool IsTerminated() const override;
    void ReleaseInternalData() override;

private:
    const std::string m_client;
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> m_format;
    // Guards the mutable state below; m_client and m_format are const and need no lock.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> m_frames;
    boost::intrusive_ptr<TimeShift> m_shift;
    std::int64_t m_lastStamp = 0;
    // Tells a real last stamp from the initial 0, so the first frame may carry any stamp, even 0
    // or less.
    bool m_stamped = false;
    bool m_ended = false;
    bool m_terminated = false;
};
}
