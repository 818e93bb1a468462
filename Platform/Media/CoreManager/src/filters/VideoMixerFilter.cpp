/*
 * Blends overlays onto the frames of a main stream, which sets the pace and the timing. Each Read
 * takes a main frame, collects one picture per overlay for that frame's time, then converts and
 * draws those that are visible. Moving overlays come from an OverlayFeed with its own reader
 * thread, still ones from a stored frame. The mutex guards the overlay list, settings and seek
 * target, but is released before anything that may block on a feed.
 */
#include "VideoMixerFilter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Core::Details
{
VideoMixerFilter::VideoMixerFilter(boost::intrusive_ptr<Proc::IStreamVideo> main,
                                   const Proc::SettingsFilterVideoMixer& settings,
                                   boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames)
    : ForwardingStream<Proc::IFilterVideoMixer>(main), m_main(std::move(main)), m_frames(std::move(frames)),
      m_settings(settings)
{
}

// The readers are joined while all members still exist.
VideoMixerFilter::~VideoMixerFilter()
{
    StopFeeds();
}

void VideoMixerFilter::SetBackgroundMode(int mode)
{
    if (mode != 0)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Unsupported background mode "
                                                                    + std::to_string(mode))),
                               BOOST_CURRENT_LOCATION);
}

void VideoMixerFilter::AddOverlayStream(boost::intrusive_ptr<Proc::IStreamVideo> overlay, int x, int y,
                                        StreamOpacity opacity)
{
    if (!overlay)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Null overlay stream")), BOOST_CURRENT_LOCATION);
    auto entry = std::make_unique<Overlay>();
    entry->feed = std::make_unique<OverlayFeed>(std::move(overlay));
    entry->x = x;
    entry->y = y;
    entry->streamOpacity = std::move(opacity);
    entry->converter = std::make_unique<OverlayConverter>(m_frames);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read sets m_reading and starts the listed feeds under this same lock, so a stream added at
    // any moment is started by one side or the other.
    if (m_reading)
        entry->feed->Start();
    m_overlays.push_back(std::move(entry));
}

void VideoMixerFilter::AddOverlayFrame(boost::intrusive_ptr<Proc::IDataVideo> overlay, int x, int y,
                                       FrameOpacity opacity)
{
    if (!overlay)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Null overlay frame")), BOOST_CURRENT_LOCATION);
    auto entry = std::make_unique<Overlay>();
    entry->still = std::move(overlay);
    entry->x = x;
    entry->y = y;
    entry->frameOpacity = std::move(opacity);
    entry->converter = std::make_unique<OverlayConverter>(m_frames);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overlays.push_back(std::move(entry));
}

boost::intrusive_ptr<Proc::IDataVideo> VideoMixerFilter::Read()
{
    if (Terminated())
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reading)
        {
            m_reading = true;
            for (auto& overlay : m_overlays)
                if (overlay->feed)
                    overlay->feed->Start();
        }
    }
    boost::intrusive_ptr<Proc::IDataVideo> frame = m_main->Read();
    if (!frame)
        return nullptr;
    const std::int64_t time = frame->GetTimeStamp();
    // The position is the end of the frame: one at 40000 lasting 40000 gives 80000.
    SetPosition(time + frame->GetDuration());

    // The overlays' frames for this time first, without the lock: in step, a feed may wait for
    // its reader. Overlays are only ever added, so the entries stay.
    std::vector<Overlay*> overlays;
    bool inStep = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The entries are held by unique_ptr, so these raw pointers stay valid even if the list
        // grows and reallocates after the lock is released.
        for (auto& overlay : m_overlays)
            overlays.push_back(overlay.get());
        inStep = m_settings.GetOverlaysInStep();
    }
    std::vector<boost::intrusive_ptr<const Proc::IDataVideo>> pictures;
    // Each feed is asked even if its overlay turns out fully transparent, so its reader keeps
    // moving with the main stream. A failed overlay stream throws from here and Read hands no
    // frame out.
    for (Overlay* overlay : overlays)
        pictures.push_back(overlay->feed ? overlay->feed->Latest(time, inStep) : overlay->still);

    boost::intrusive_ptr<Proc::IDataVideo> output;
    const PixFmt overlayFormat = OverlayFormatFor(frame->GetPixelFormat());
    for (std::size_t i = 0; i < overlays.size(); ++i)
    {
        Overlay* overlay = overlays[i];
        const boost::intrusive_ptr<const Proc::IDataVideo>& picture = pictures[i];
        // Without a callback an overlay is drawn at 255. The callbacks run with the mutex
        // released.
        int opacity = 255;
        if (overlay->feed)
        {
            if (picture && overlay->streamOpacity)
                opacity = overlay->streamOpacity(time, overlay->x, overlay->y);
        }
        else if (overlay->frameOpacity)
            opacity = overlay->frameOpacity(time, 0);
        // Checked before the copy, so a frame whose overlays are all absent or at opacity 0 is
        // returned as it came.
        if (!picture || opacity <= 0)
            continue;
        // Copied once, for the first visible overlay; the later ones draw onto the same copy and
        // so cover the earlier ones. The main stream's own pixels stay untouched.
        if (!output)
            output = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        DrawOverlay(*output, *overlay->converter->Convert(picture, overlayFormat), overlay->x, overlay->y, opacity);
    }
    return output ? output : frame;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> VideoMixerFilter::GetFormatCodec() const
{
    return m_main->GetFormatCodec();
}

void VideoMixerFilter::SetSettings(const Proc::Settings& settings)
{
    const auto& mixer = dynamic_cast<const Proc::SettingsFilterVideoMixer&>(settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = mixer;
}

// OnSeek receives no time, so the target is stored before the base class handles the request.
bool VideoMixerFilter::RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seekTarget = time;
    }
    return ForwardingStream<Proc::IFilterVideoMixer>::RequestSeek(time, std::move(stream));
}

void VideoMixerFilter::OnSeek()
{
    // If the main stream did not move, the overlays stay where they are too.
    if (!m_main->GetSeekResult())
        return;
    std::int64_t target = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        target = m_seekTarget;
    }
    SetPosition(target);
    // The overlays' own results are not looked at: one that cannot seek is left ended and without
    // a picture, while the main stream plays on.
    for (OverlayFeed* feed : Feeds())
        feed->Seek(target);
}

// Stopping a feed also wakes a Read that waits for it in step, because a stopping feed counts as
// settled.
void VideoMixerFilter::OnTerminate()
{
    StopFeeds();
}

// Returns a snapshot, so callers can join reader threads without holding the mutex. The pointers
// stay good because entries are not removed while the filter lives.
std::vector<OverlayFeed*> VideoMixerFilter::Feeds()
{
    std::vector<OverlayFeed*> feeds;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& overlay : m_overlays)
        if (overlay->feed)
            feeds.push_back(overlay->feed.get());
    return feeds;
}

void VideoMixerFilter::StopFeeds()
{
    for (OverlayFeed* feed : Feeds())
        feed->Stop();
}
}
