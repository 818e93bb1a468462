/*
 * Plays video and sound on one engine thread. Control calls record a wish under the mutex and wake
 * that thread, while the setters swap streams and renderers at once under the same mutex. Run
 * serves one wish per turn, in the order pause, seek, step, play, and otherwise plays rounds that
 * queue sound ahead of the clock and show the frame that is due. The sound output is opened on a
 * helper thread, whose outcome a later round picks up. Notifications go out with the mutex
 * released, so state may change across them.
 */
#include "PlayerEngine.h"

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Player
{
boost::intrusive_ptr<IPlayerSystem> CreatePlayerSystem()
{
    return new Details::PlayerEngine();
}
}

namespace Korvel::Player::Details
{
namespace
{
using SteadyClock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// How long the engine sleeps at most while playing.
constexpr milliseconds ROUND = milliseconds(10);
// Sound queued ahead of the clock.
constexpr std::int64_t AUDIO_AHEAD = 200000;
// Sound left in the output below which the clock leaves it once the sound stream has ended (more
// than a sound output waits for before it starts playing).
constexpr std::int64_t AUDIO_DRAINED = 50000;
// Longest gap between two position notifications while playing.
constexpr milliseconds POSITION_PERIOD = milliseconds(40);
constexpr std::int64_t DEFAULT_FRAME_DURATION = 40000;
constexpr auto SEEK_WAIT = std::chrono::seconds(5);
}

PlayerEngine::PlayerEngine()
{
    LeftBehindThreads::Prepare();
    m_thread = std::thread([this] { Run(); });
}

PlayerEngine::~PlayerEngine()
{
    // Set before the read-ahead is closed, because PlayRound takes an empty read for the end of
    // the stream unless it sees this flag.
    m_quit = true;
    // Neither the engine thread, which may wait with the mutex held for the video frame being
    // read, nor this one waits for it.
    if (m_videoAhead)
        m_videoAhead->Close();
    {
        // Taken once, so that the engine thread cannot miss the wake-up below.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_wake.notify_all();
    m_seekDone.notify_all();
    if (m_thread.get_id() == std::this_thread::get_id())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": The player was released by its own notification";
        m_thread.detach();
        return;
    }
    m_thread.join();
    if (m_opener.joinable())
    {
        bool done = true;
        {
            // This mutex settles who cleans up. Either the opener is done and has stored its
            // outcome, so the join is short, or leftBehind is set first and the opener closes and
            // frees the renderer without touching the engine. The opener takes m_mutex while
            // holding this one, so m_mutex must not be held here.
            std::lock_guard<std::mutex> lock(m_handOff->mutex);
            done = m_handOff->done;
            m_handOff->leftBehind = !done;
        }
        if (done)
        {
            m_opener.join();
        }
        else
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the sound output is still being opened; leaving it behind";
            LeftBehindThreads::Adopt(std::move(m_opener), m_handOff->ended);
        }
    }
    // An open that succeeded but was never picked up by the engine thread. Both threads that use
    // these members have been joined or left behind by now, so no lock is needed.
    if (m_opened && *m_opened)
        m_openingRenderer->Close();
    if (m_audioOpen)
        m_audioRenderer->Close();
    // The streams and the frames go on a thread of their own, after the video read under way:
    // freeing a decoder takes milliseconds.
    LeftBehindThreads::Run([ahead = std::shared_ptr<VideoReadAhead>(std::move(m_videoAhead)),
                            video = std::move(m_video), audio = std::move(m_audio), overlay = std::move(m_overlay),
                            current = std::move(m_current), next = std::move(m_next),
                            first = std::move(m_firstPacket)]() mutable {
        ahead.reset(); // waits for the read under way
    });
}

void PlayerEngine::Play()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wantPlaying = true;
    m_wake.notify_all();
}

void PlayerEngine::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wantPlaying = false;
    m_wake.notify_all();
}

void PlayerEngine::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wantPlaying = false;
    // A stop is a seek to 0 plus this flag: Run reports STATUS_STOPPED once that seek is done. It
    // counts in m_seeksAsked too, so WaitSeekCompleted also waits for a stop.
    m_stopAsked = true;
    m_pendingStep = Step::NONE;
    m_pendingSeek = 0;
    ++m_seeksAsked;
    m_wake.notify_all();
}

void PlayerEngine::StepForward()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wantPlaying = false;
    // Holds one step only: a second call before the engine thread gets to it replaces the first. A
    // pending seek is kept and is carried out before the step.
    m_pendingStep = Step::FORWARD;
    m_wake.notify_all();
}

void PlayerEngine::StepBackward()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wantPlaying = false;
    m_pendingStep = Step::BACKWARD;
    m_wake.notify_all();
}

void PlayerEngine::Seek(Korvel::avTime time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A newer seek overwrites a pending one, yet each is counted, so waiters for the merged ones
    // are released together. Negative times become 0.
    m_pendingSeek = std::max<std::int64_t>(0, time.time_since_epoch().count());
    m_pendingStep = Step::NONE;
    ++m_seeksAsked;
    m_wake.notify_all();
}

bool PlayerEngine::WaitSeekCompleted()
{
    Lock lock(m_mutex);
    // Taken once, so seeks asked for later do not prolong this wait.
    const std::uint64_t asked = m_seeksAsked;
    // The engine thread would wait for itself.
    if (std::this_thread::get_id() == m_thread.get_id())
        return m_seeksDone >= asked;
    // Quitting also ends the wait, so the count is tested again to return false in that case.
    return m_seekDone.wait_for(lock, SEEK_WAIT, [&] { return m_seeksDone >= asked || m_quit; }) &&
           m_seeksDone >= asked;
}

boost::intrusive_ptr<Proc::IDataVideo> PlayerEngine::GetCurrentFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

void PlayerEngine::SetAudioRenderer(boost::intrusive_ptr<IAudioRenderer> renderer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Comes before the assignment, while m_audioRenderer is still the output that may be open;
    // afterwards the old one would never be closed.
    ForgetPlaybackLocked();
    m_audioRenderer = std::move(renderer);
    m_audioLost = false;
    m_wake.notify_all();
}

void PlayerEngine::SetVideoRenderer(boost::intrusive_ptr<IVideoRenderer> renderer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoRenderer = std::move(renderer);
    // Makes ShowLocked announce the frame size to the new renderer, even if the size is that of
    // the frames before.
    m_preparedWidth = m_preparedHeight = 0;
}

void PlayerEngine::SetAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ForgetPlaybackLocked();
    m_audio = std::move(stream);
    m_wake.notify_all();
}

void PlayerEngine::SetVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ForgetPlaybackLocked();
    UseVideoLocked(std::move(stream));
    m_current.reset();
    m_preparedWidth = m_preparedHeight = 0;
    m_wake.notify_all();
}

void PlayerEngine::SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                              boost::intrusive_ptr<Proc::IStreamAudio> audio)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ForgetPlaybackLocked();
    UseVideoLocked(std::move(video));
    m_audio = std::move(audio);
    m_current.reset();
    m_preparedWidth = m_preparedHeight = 0;
    m_wake.notify_all();
}

void PlayerEngine::SetOverlayStream(boost::intrusive_ptr<Proc::IStreamVideo> stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overlay = std::move(stream);
}

// The wake-up condition of both waits in Run. Each wish has to be carried out or withdrawn there,
// since one left standing would keep Run looping without a wait.
bool PlayerEngine::WantsAttention() const
{
    return m_quit || m_pendingSeek || m_pendingStep != Step::NONE || m_wantPlaying != m_playing;
}

void PlayerEngine::Run()
{
    Lock lock(m_mutex);
    while (!m_quit)
    {
        if (m_playing && !m_wantPlaying)
            StopPlaying(lock);
        else if (m_pendingSeek)
        {
            const std::int64_t target = *m_pendingSeek;
            // Taken together with the target, because SeekNow releases the mutex to notify. If the
            // count is 4 here and a fifth seek arrives meanwhile, m_seeksDone becomes 4 and the
            // fifth is served on the next turn.
            const std::uint64_t asked = m_seeksAsked;
            m_pendingSeek.reset();
            SeekNow(lock, target, false);
            m_seeksDone = std::max(m_seeksDone, asked);
            m_seekDone.notify_all();
            // With a newer seek pending, the stopped status is held back until that one is done.
            if (m_stopAsked && !m_pendingSeek)
            {
                m_stopAsked = false;
                SetStatusLocked(lock, STATUS_STOPPED);
            }
        }
        else if (m_pendingStep != Step::NONE)
        {
            const Step step = m_pendingStep;
            m_pendingStep = Step::NONE;
            StepNow(lock, step);
        }
        else if (m_wantPlaying && !m_playing)
            StartPlaying(lock);
        else if (m_playing)
        {
            // PlayRound may move this forward: to now after showing or skipping a frame, or to the
            // moment the next frame is due. The wait releases the mutex, and a new wish ends it
            // early.
            auto wakeAt = SteadyClock::now() + ROUND;
            PlayRound(lock, wakeAt);
            m_wake.wait_until(lock, wakeAt, [this] { return WantsAttention(); });
        }
        else
            m_wake.wait(lock, [this] { return WantsAttention(); });
    }
}

void PlayerEngine::StartPlaying(Lock& lock)
{
    if (!m_video && !m_audio)
    {
        // Withdrawn, as there is nothing to play; otherwise Run would come straight back here
        // without ever waiting.
        m_wantPlaying = false;
        return;
    }
    m_playing = true;
    if (m_audioLost)
    {
        // Sound that failed before is tried again, from where the picture stands.
        m_audioLost = false;
        SeekAudioLocked(m_clock.Now());
    }
    m_clock.Start();
    if (m_audioOpen)
        m_audioRenderer->SetPaused(false);
    SetStatusLocked(lock, STATUS_PLAYING);
}

void PlayerEngine::StopPlaying(Lock& lock)
{
    m_playing = false;
    if (m_videoAhead)
        m_videoAhead->Pause();
    // The output is paused, not closed, so it keeps its queue and StartPlaying can go on without a
    // new open.
    m_clock.Stop();
    if (m_audioOpen)
        m_audioRenderer->SetPaused(true);
    SetStatusLocked(lock, STATUS_PAUSED);
}

void PlayerEngine::EndOfStream(Lock& lock)
{
    m_playing = false;
    if (m_videoAhead)
        m_videoAhead->Pause();
    // Without this Run would start playing again on its next turn.
    m_wantPlaying = false;
    m_clock.Stop();
    if (m_audioOpen)
        m_audioRenderer->Close();
    m_audioOpen = false;
    m_clock.LeaveAudio();
    SetStatusLocked(lock, STATUS_END_OF_STREAM);
}

void PlayerEngine::PlayRound(Lock& lock, SteadyClock::time_point& wakeAt)
{
    bool lost = false;
    std::int64_t now = m_clock.Now(&lost);
    if (lost)
        DropAudioOutputLocked("The sound output stopped");
    FeedAudioLocked(now);
    // The ended sound hands the clock over before its queue is empty, so the steady clock can
    // carry the picture past the last sample. With a queue ending at 1000000, the clock leaves
    // once now is past 950000. PlayRound reports no end of stream while the clock still follows
    // the sound.
    if (m_clock.FollowsAudio() && (m_audioEnded || !m_audio) &&
        m_audioRenderer->GetQueuedEnd() - now < AUDIO_DRAINED)
        m_clock.LeaveAudio();
    // Read again because feeding may have switched the clock to a newly opened output or dropped a
    // failed one.
    now = m_clock.Now(&lost);
    if (lost)
        DropAudioOutputLocked("The sound output stopped");

    if (m_videoAhead && !m_videoEnded)
        m_videoAhead->Start();
    if (m_video && !m_next && !m_videoEnded)
    {
        m_next = ReadVideoLocked();
        m_videoEnded = !m_next;
    }
    // The player goes: the read came back empty, which is no end of the stream.
    if (m_quit)
        return;
    if (m_next && m_next->GetTimeStamp() <= now)
    {
        // A frame whose whole span has passed gives way to the next one (the last one is shown).
        if (now > FrameEnd(*m_next))
        {
            // Only one late frame is skipped per round, which lets Run serve a pause or seek in
            // between. With frames of 40000 and now at 450000, the frame at 400000 ended at 440000
            // and is skipped, while the one at 440000 is shown.
            if (auto following = ReadVideoLocked())
            {
                m_next = std::move(following);
                wakeAt = SteadyClock::now();
                return;
            }
            m_videoEnded = true;
        }
        m_current = std::move(m_next);
        ShowLocked(m_current);
        // The next round follows at once and reads the frame after this one, as m_next is now
        // empty.
        wakeAt = SteadyClock::now();
        NotifyPosition(lock, m_current->GetTimeStamp());
        return;
    }

    // The point playback must reach before it ends: the last reported position, the end of the
    // frame on display or the end of the queued sound, whichever is latest.
    std::int64_t end = m_position;
    if (m_current)
        end = std::max(end, FrameEnd(*m_current));
    if (m_audioOpen)
        end = std::max(end, m_audioRenderer->GetQueuedEnd());
    const bool videoDone = !m_video || m_videoEnded;
    // Sound that cannot be heard counts as done; otherwise a missing or lost output would keep
    // playback from ending.
    const bool audioDone = !m_audio || m_audioEnded || m_audioLost || !m_audioRenderer;
    if (videoDone && audioDone && !m_clock.FollowsAudio() && now >= end)
    {
        EndOfStream(lock);
        return;
    }
    // The frame is still in the future here. One due in 4000 µs shortens the sleep from 10 ms to 4
    // ms.
    if (m_next)
        wakeAt = std::min(wakeAt, SteadyClock::now() + microseconds(m_next->GetTimeStamp() - now));
    // The lower bound keeps this report from falling behind the last one. The end starts from
    // m_position, so the bounds are in the order std::clamp requires.
    if (SteadyClock::now() - m_lastNotifiedAt >= POSITION_PERIOD)
        NotifyPosition(lock, std::clamp(now, m_position, end));
}

// Shows the frame at the target and moves sound, clock and position there. A target inside the
// frame's span is reported as asked, unless reportFrameTime is set: with a frame from 400000 to
// 440000, a seek to 415000 reports 415000, a step back 400000. A target outside the span reports
// the frame's start.
void PlayerEngine::SeekNow(Lock& lock, std::int64_t target, bool reportFrameTime)
{
    // Once the player goes, the stream belongs to the read under way.
    if (m_videoAhead && !m_videoAhead->Drop())
        return;
    // Has to come before FrameAtLocked, which may set m_videoEnded after reading to the end;
    // clearing it later would undo that.
    ForgetPlaybackLocked();
    const std::int64_t duration = DurationLocked();
    std::int64_t position = duration > 0 ? std::min(target, duration) : target;
    if (auto frame = FrameAtLocked(target))
    {
        const std::int64_t start = frame->GetTimeStamp();
        if (reportFrameTime || target < start || target >= FrameEnd(*frame))
            position = start;
        m_current = std::move(frame);
        ShowLocked(m_current);
    }
    // Uses the corrected position, not the target, so that sound and clock start where the picture
    // is.
    SeekAudioLocked(position);
    m_clock.Reset(position);
    if (m_playing)
        m_clock.Start();
    NotifyPosition(lock, position);
}

void PlayerEngine::StepNow(Lock& lock, Step step)
{
    // Still playing here means that Play was called after the step request, which had cleared
    // m_wantPlaying. Run starts playing again after the step.
    if (m_playing)
        StopPlaying(lock);
    if (step == Step::BACKWARD)
    {
        // One microsecond before the current frame lies in the previous one: from 400000 the
        // target is 399999. At time 0 it stays 0. Without a current frame nothing is shown or
        // notified.
        if (m_current)
            SeekNow(lock, std::max<std::int64_t>(0, m_current->GetTimeStamp() - 1), true);
        return;
    }
    // While playing, the next frame is often read already; then it is used without another read.
    if (m_video && !m_next && !m_videoEnded)
    {
        m_next = ReadVideoLocked();
        m_videoEnded = !m_next;
    }
    if (m_next)
    {
        m_current = std::move(m_next);
        ShowLocked(m_current);
        // The queued sound belongs to the old position, so the output is closed and opens anew
        // when playing. The video stream is not sought and reads on after the shown frame.
        ForgetPlaybackLocked();
        m_videoEnded = false;
        SeekAudioLocked(m_current->GetTimeStamp());
        m_clock.Reset(m_current->GetTimeStamp());
    }
    NotifyPosition(lock, m_current ? m_current->GetTimeStamp() : m_position);
}

void PlayerEngine::SetStatusLocked(Lock& lock, Statuses status)
{
    if (status == m_status)
        return;
    m_status = status;
    // Observers may call the control methods, which lock this mutex. Callers must not assume that
    // streams or wishes are unchanged once this returns.
    lock.unlock();
    m_observers.Notify([status](IPlayerEventObserver& observer) { observer.HandleStatusChange(status); });
    lock.lock();
}

void PlayerEngine::NotifyPosition(Lock& lock, std::int64_t position)
{
    m_position = position;
    m_lastNotifiedAt = SteadyClock::now();
    lock.unlock();
    const Korvel::avTime time{microseconds(position)};
    m_observers.Notify([time](IPlayerEventObserver& observer) { observer.HandlePosChange(time); });
    lock.lock();
}

// The renderer is called with the mutex held, so it must not call back into the engine from here.
void PlayerEngine::ShowLocked(boost::intrusive_ptr<Proc::IDataVideo> frame)
{
    if (!m_videoRenderer || !frame)
        return;
    const Conf::FrameInfo info = frame->GetFrameInfo();
    if (info.width != m_preparedWidth || info.height != m_preparedHeight)
    {
        m_preparedWidth = info.width;
        m_preparedHeight = info.height;
        m_videoRenderer->PrepareForRender(info.width, info.height);
    }
    m_videoRenderer->DisplayImage(std::move(frame));
}

// Needs m_videoAhead, which exists whenever m_video is set. Null stands alike for the end, a
// failed stream and a player that is going, so a failing stream ends playback instead of stopping
// the thread.
boost::intrusive_ptr<Proc::IDataVideo> PlayerEngine::ReadVideoLocked()
{
    try
    {
        return m_videoAhead->Read();
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": The video stream failed: " << e.what();
        return nullptr;
    }
}

bool PlayerEngine::SeekVideoLocked(std::int64_t target)
{
    // The stream may be sought only after the read-ahead has let go of it.
    if (!m_videoAhead->Drop())
        return false;
    try
    {
        if (!m_video->RequestSeek(target, nullptr))
            return false;
        m_video->DoSeek();
        return m_video->GetSeekResult();
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Cannot seek the video to " << target << ": " << e.what();
        return false;
    }
}

boost::intrusive_ptr<Proc::IDataVideo> PlayerEngine::FrameAtLocked(std::int64_t target)
{
    if (!m_video)
        return nullptr;
    if (SeekVideoLocked(target))
        if (auto frame = ReadVideoLocked())
            return frame;
    // Past the end: the last frame, read from ever further back until one is found.
    const std::int64_t duration = DurationLocked();
    const std::int64_t last = duration > 0 ? std::min(target, duration) : target;
    // The distance grows fourfold, so a sparse stream needs few tries. With the end at 10 s,
    // reading starts from 9 s, then 6 s, then 0, where the search stops even if no frame was
    // found.
    for (std::int64_t back = 1000000; !m_quit; back *= 4)
    {
        const std::int64_t from = std::max<std::int64_t>(0, last - back);
        boost::intrusive_ptr<Proc::IDataVideo> lastFrame;
        if (SeekVideoLocked(from))
            while (auto frame = ReadVideoLocked())
                lastFrame = std::move(frame);
        if (lastFrame || from == 0)
        {
            // Reading has run to the end of the stream, so the next round need not try again.
            m_videoEnded = true;
            return lastFrame;
        }
    }
    return nullptr;
}

void PlayerEngine::SeekAudioLocked(std::int64_t target)
{
    // Sound that had ended can be read again after a seek. An exception below sets the flag again,
    // and the picture plays on without sound.
    m_audioEnded = false;
    if (!m_audio)
        return;
    try
    {
        if (m_audio->RequestSeek(target, nullptr))
            m_audio->DoSeek();
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Cannot seek the sound to " << target << ": " << e.what();
        m_audioEnded = true;
    }
}

void PlayerEngine::FeedAudioLocked(std::int64_t now)
{
    if (!m_audio || !m_audioRenderer || m_audioLost || !TakeAudioOpenLocked())
        return;
    // With an open output this tops up the queue: at 1000000 it writes until the queue ends at
    // 1200000 or later. Without one it reads a single packet, whose format and time stamp the open
    // needs, and leaves the loop.
    while (!m_audioEnded && (!m_audioOpen || m_audioRenderer->GetQueuedEnd() < now + AUDIO_AHEAD))
    {
        boost::intrusive_ptr<Proc::IDataAudio> packet;
        try
        {
            packet = m_audio->Read();
        }
        catch (const std::exception& e)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": The sound stream failed: " << e.what();
        }
        if (!packet)
        {
            m_audioEnded = true;
            return;
        }
        if (!m_audioOpen)
        {
            BeginAudioOpenLocked(std::move(packet));
            return;
        }
        if (!m_audioRenderer->Write(*packet))
        {
            DropAudioOutputLocked("The sound output stopped");
            return;
        }
    }
}

void PlayerEngine::BeginAudioOpenLocked(boost::intrusive_ptr<Proc::IDataAudio> first)
{
    // The last opener has handed over its outcome: it ends without the mutex.
    if (m_opener.joinable())
        m_opener.join();
    m_opening = true;
    // The renderer and run number are kept because a setter or a seek may change both while the
    // open is waiting; TakeAudioOpenLocked compares them afterwards.
    m_openingRenderer = m_audioRenderer;
    m_openingRun = m_audioRun;
    const Conf::SampleInfo format = first->GetSampleInfo();
    const std::int64_t start = first->GetTimeStamp();
    m_firstPacket = std::move(first);
    m_handOff = std::make_shared<OpenerHandOff>();
    // Open may take seconds, so it runs without the mutex. The thread holds its own references to
    // the hand-off and the renderer, which must survive the engine if it is left behind.
    m_opener = std::thread([this, handOff = m_handOff, renderer = m_openingRenderer, format, start]() mutable {
        const bool opened = renderer->Open(format, start);
        std::unique_lock<std::mutex> handOver(handOff->mutex);
        handOff->done = true;
        if (!handOff->leftBehind)
        {
            // Taken while the hand-off's mutex is held, so the destructor cannot get past its
            // check until these members are written.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_opening = false;
            m_opened = opened;
            m_wake.notify_all();
            return;
        }
        // The engine has gone: nothing of it may be touched.
        handOver.unlock();
        if (opened)
            renderer->Close();
        // Freed before the flag is set, so that whoever joins this thread does not wait for the
        // renderer's destruction.
        renderer.reset();
        *handOff->ended = true;
    });
}

// Picks up the outcome of an open, if there is one. True lets FeedAudioLocked go on, with or
// without an open output; false means the open is still under way or the output was lost.
bool PlayerEngine::TakeAudioOpenLocked()
{
    if (m_opening)
        return false;
    if (!m_opened)
        return true;
    const bool opened = *m_opened;
    m_opened.reset();
    // Moved into locals so that every return below leaves no renderer or packet behind in the
    // members.
    const boost::intrusive_ptr<IAudioRenderer> renderer = std::move(m_openingRenderer);
    const boost::intrusive_ptr<Proc::IDataAudio> first = std::move(m_firstPacket);
    // The renderer was replaced during the open, so this outcome says nothing about the new one.
    if (renderer != m_audioRenderer)
    {
        if (opened)
            renderer->Close();
        return true;
    }
    if (!opened)
    {
        DropAudioOutputLocked("No sound output");
        return false;
    }
    if (m_openingRun != m_audioRun)
    {
        // Opened for a playback that has changed since: the next packet opens a fresh run.
        renderer->Close();
        return true;
    }
    m_audioOpen = true;
    m_audioRenderer->SetPaused(!m_playing);
    m_clock.FollowAudio(m_audioRenderer);
    // The packet read to learn the format is the start of the sound, so it goes in before any
    // other.
    if (!m_audioRenderer->Write(*first))
    {
        DropAudioOutputLocked("The sound output stopped");
        return false;
    }
    return true;
}

void PlayerEngine::DropAudioOutputLocked(const char* why)
{
    if (!m_audioLost)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << why << "; the picture follows a steady clock";
    // Stays set until playback starts again or another renderer is set, so a missing output is not
    // retried in every round.
    m_audioLost = true;
    m_clock.LeaveAudio();
    if (m_audioOpen)
        m_audioRenderer->Close();
    m_audioOpen = false;
}

void PlayerEngine::ForgetPlaybackLocked()
{
    // An open still under way cannot be cancelled here; the changed number makes
    // TakeAudioOpenLocked close its output and discard its first packet.
    ++m_audioRun;
    if (!m_opening && m_opened)
    {
        // An open that ended unseen belongs to the playback being forgotten.
        if (*m_opened)
            m_openingRenderer->Close();
        m_opened.reset();
        m_openingRenderer.reset();
        m_firstPacket.reset();
    }
    m_next.reset();
    m_videoEnded = false;
    m_audioEnded = false;
    // Before the close, so that the clock can take a last reading from the open output.
    m_clock.LeaveAudio();
    if (m_audioOpen)
        m_audioRenderer->Close();
    m_audioOpen = false;
}

std::int64_t PlayerEngine::DurationLocked() const
{
    if (m_video)
        return m_video->GetDuration();
    return m_audio ? m_audio->GetDuration() : 0;
}

std::int64_t PlayerEngine::FrameEnd(const Proc::IDataVideo& frame) const
{
    // Falls back from the frame's own duration to the stream's frame period, then to the default,
    // so the end always lies after the start.
    std::int64_t duration = frame.GetDuration();
    if (duration <= 0)
        duration = m_videoFramePeriod;
    return frame.GetTimeStamp() + (duration > 0 ? duration : DEFAULT_FRAME_DURATION);
}

void PlayerEngine::UseVideoLocked(boost::intrusive_ptr<Proc::IStreamVideo> stream)
{
    // Goes before the stream it reads is replaced; its destruction waits for a read under way.
    m_videoAhead.reset();
    m_video = std::move(stream);
    m_videoFramePeriod = 0;
    if (!m_video)
        return;
    m_videoAhead = std::make_unique<VideoReadAhead>(m_video);
    if (const auto format = m_video->GetFormatCodec())
    {
        const auto rate = format->GetFrameRate();
        // A rate of 25/1 gives 40000 µs. Without a positive rate the period stays 0 and FrameEnd
        // uses the default.
        if (rate.numerator() > 0)
            m_videoFramePeriod = 1000000 * rate.denominator() / rate.numerator();
    }
}
}
