#pragma once

#include "LeftBehindThreads.h"
#include "ObserverRegistry.h"
#include "PlaybackClock.h"
#include "VideoReadAhead.h"

#include <Korvel/Player/IPlayerEventObserver.h>
#include <Korvel/Player/IPlayerSystem.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Korvel::Player::Details
{
// The player system: commands are recorded under the mutex and carried out by the engine thread,
// which reads the streams and talks to the renderers with the mutex held and notifies the
// observers without it. While playing, the video is decoded ahead on a thread of its own. The
// sound output is opened on a thread of its own (opening may wait seconds for a sound server),
// without the mutex: commands and the picture go on meanwhile. Releasing the player waits for
// neither: the decode under way, an open that has not answered and the freeing of the streams end
// on threads left behind (LeftBehindThreads).
class PlayerEngine final : public RefCounted<IPlayerSystem, IPlayerControl, IOutputSetup>
{
public:
    PlayerEngine();
    ~PlayerEngine() override;

    IPlayerObserverRegistry* GetObserverRegistry() override { return &m_observers; }
    boost::intrusive_ptr<IOutputSetup> GetOutputSetup() override { return this; }
    boost::intrusive_ptr<IPlayerControl> GetPlayerControl() override { return this; }

    void Play() override;
    void Pause() override;
    void Stop() override;
    void StepForward() override;
    void StepBackward() override;
    void Seek(Korvel::avTime time) override;
    bool WaitSeekCompleted() override;
    boost::intrusive_ptr<Proc::IDataVideo> GetCurrentFrame() override;

    void SetAudioRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) override;
    void SetVideoRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) override;
    void SetAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) override;
    void SetVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) override;
    void SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                    boost::intrusive_ptr<Proc::IStreamAudio> audio) override;
    void SetOverlayStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) override;

private:
    using Lock = std::unique_lock<std::mutex>;
    enum class Step
    {
        NONE,
        FORWARD,
        BACKWARD
    };

    void Run();
    // Each returns with the mutex held; they unlock it only to notify.
    // `reportFrameTime`: report the shown frame's time rather than the target inside its span.
    void SeekNow(Lock& lock, std::int64_t target, bool reportFrameTime);
    void StartPlaying(Lock& lock);
    void StopPlaying(Lock& lock);
    void EndOfStream(Lock& lock);
    void StepNow(Lock& lock, Step step);
    // One round of playback; returns when the engine thread may sleep until `wakeAt`.
    void PlayRound(Lock& lock, std::chrono::steady_clock::time_point& wakeAt);

    void SetStatusLocked(Lock& lock, Statuses status);
    void NotifyPosition(Lock& lock, std::int64_t position);
    void ShowLocked(boost::intrusive_ptr<Proc::IDataVideo> frame);
    boost::intrusive_ptr<Proc::IDataVideo> ReadVideoLocked();
    // The frame whose span contains `target`, or the last one before it.
    boost::intrusive_ptr<Proc::IDataVideo> FrameAtLocked(std::int64_t target);
    bool SeekVideoLocked(std::int64_t target);
    void SeekAudioLocked(std::int64_t target);
    bool WantsAttention() const;
    void FeedAudioLocked(std::int64_t now);
    // Starts opening the sound output for `first`, the first packet of a run.
    void BeginAudioOpenLocked(boost::intrusive_ptr<Proc::IDataAudio> first);
    // Takes the outcome of an open that has ended; false while one is under way or when the sound
    // output failed.
    bool TakeAudioOpenLocked();
    void DropAudioOutputLocked(const char* why);
    void ForgetPlaybackLocked();
    std::int64_t DurationLocked() const;
    std::int64_t FrameEnd(const Proc::IDataVideo& frame) const;
    // Takes `stream` as the video; its frame period is read now, before any frame is read ahead.
    void UseVideoLocked(boost::intrusive_ptr<Proc::IStreamVideo> stream);

    ObserverRegistry m_observers;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_seekDone;
    std::atomic<bool> m_quit{false}; // set without the mutex: the engine thread may hold it for a read

    // Outputs and inputs.
    boost::intrusive_ptr<IAudioRenderer> m_audioRenderer;
    boost::intrusive_ptr<IVideoRenderer> m_videoRenderer;
    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    std::unique_ptr<VideoReadAhead> m_videoAhead; // reads m_video; every other call of it goes after Drop()
    std::int64_t m_videoFramePeriod = 0;          // of m_video's format, µs; 0 when it states none
    boost::intrusive_ptr<Proc::IStreamAudio> m_audio;
    boost::intrusive_ptr<Proc::IStreamVideo> m_overlay;

    // Commands not carried out yet.
    std::optional<std::int64_t> m_pendingSeek;
    Step m_pendingStep = Step::NONE;
    bool m_wantPlaying = false;
    bool m_stopAsked = false;
    std::uint64_t m_seeksAsked = 0;
    std::uint64_t m_seeksDone = 0;

    // Playback state (engine thread; read by the commands under the mutex).
    Statuses m_status = STATUS_STOPPED;
    bool m_playing = false;
    unsigned m_preparedWidth = 0;
    unsigned m_preparedHeight = 0;
    std::int64_t m_position = 0;
    boost::intrusive_ptr<Proc::IDataVideo> m_current;
    boost::intrusive_ptr<Proc::IDataVideo> m_next;
    bool m_videoEnded = false;
    bool m_audioEnded = false;
    bool m_audioOpen = false;
    bool m_audioLost = false; // the sound output failed: the steady clock plays on until the next play
    // Bumped whenever queued sound no longer fits the playback (seek, new streams or renderer).
    std::uint64_t m_audioRun = 0;
    // The sound output being opened: its renderer, the run it was asked for, the packet waiting
    // for it and, once the open has ended, its outcome.
    std::thread m_opener;
    // Between the opener and the engine: a player that goes while its sound output is still being
    // opened (a sound server that does not answer) leaves the opener behind instead of waiting.
    struct OpenerHandOff
    {
        std::mutex mutex;
        bool done = false;    // the opener has handed its outcome over (or was left behind)
        bool leftBehind = false; // the engine is gone: the opener closes what it opened itself
        LeftBehindThreads::Ended ended = std::make_shared<std::atomic<bool>>(false);
    };
    std::shared_ptr<OpenerHandOff> m_handOff;
    bool m_opening = false;
    boost::intrusive_ptr<IAudioRenderer> m_openingRenderer;
    std::uint64_t m_openingRun = 0;
    boost::intrusive_ptr<Proc::IDataAudio> m_firstPacket;
    std::optional<bool> m_opened;
    std::int64_t m_lastNotified = -1;
    std::chrono::steady_clock::time_point m_lastNotifiedAt;
    PlaybackClock m_clock;

    std::thread m_thread;
};
}
