#pragma once

#include <Korvel/Player/IPlayerEventObserver.h>
#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Time/IClock.h>

#include <QImage>
#include <QWidget>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// Plays a pair of media streams (either may be empty) with the player engine, its sound output and
// a video output window, and reports the engine's positions and statuses as Qt signals. Times are
// microseconds.
//
// Every operation is for the GUI thread. The engine notifies on its own thread; the player hands
// each notification to the GUI thread in the order it came, so the state, the play time and all
// signals change on the GUI thread only.
class RvPlayer : public QWidget, private Korvel::Player::IPlayerEventObserver
{
    Q_OBJECT

public:
    // `parent` is the widget the video window is created against.
    explicit RvPlayer(QWidget* parent);
    ~RvPlayer() override;

    // 0 while playing, 1 otherwise.
    int GetState() const;
    void Play();
    void Pause();
    // Pauses at time 0; always emits PositionChanged(0) and StateChanged(1).
    void Stop();
    // Commits a position: the frame at `time` is shown and becomes the current play time.
    void SeekToTime(Korvel::avTime time);
    // Shows the frame at `time` without moving the current play time; the engine's positions
    // arrive as PreviewPositionChanged until the next commit.
    void PreviewFrame(Korvel::avTime time);
    void NextFrame(bool preview);
    void PreviousFrame(bool preview);
    Korvel::avTime GetCurrentPlayTime() const;
    // The video's duration, else the audio's, else 0.
    Korvel::avTime GetTotalTime() const;
    int GetVolume() const;
    void SetVolume(int volume);
    // Replaces both streams; audio that is not 16-bit stereo gets a converter in front.
    void SetStreams(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video,
                    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio);
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> GetVideoStream();
    // The audio as played (the converter when one was put in front).
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> GetAudioStream();
    // The frame on display; null while there is none.
    QImage GetCurrentFrame();
    // On: the picture is fitted into the view; off: shown at its own size when it fits.
    void SetFitVideoToPlayerEnabled(bool enabled);
    // Tears the engine down and clears the picture. Afterwards only hide events,
    // SetFitVideoToPlayerEnabled, GetState, GetCurrentPlayTime, GetTotalTime and destruction.
    void DestroyPlayerSystemAndClearStreams();

signals:
    void StateChanged(int state);
    void PositionChanged(long long position);
    void PreviewPositionChanged(long long position);
    void PlaybackEndedOnEOS();
    void StreamsChanged(const boost::intrusive_ptr<const Korvel::Proc::IStreamVideo>& videoStream,
                        const boost::intrusive_ptr<const Korvel::Proc::IStreamAudio>& audioStream);

protected:
    // Clears the picture unless the top-level window was minimized.
    void hideEvent(QHideEvent* event) override;

    boost::intrusive_ptr<Korvel::Player::IPlayerSystem> m_playerSystem;
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> m_sourceVideoStream;
    // The frame-uploader filter over the source video stream: what the engine plays.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> m_playedVideoStream;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> m_audioStream;
    // The audio stream's reference count before the engine received it; 0 without audio.
    std::uint32_t m_audioRefBaseline = 0;

private:
    // Engine thread: hand the notification to the GUI thread.
    void HandlePosChange(Korvel::avTime position) override;
    void HandleStatusChange(Korvel::Player::IPlayerControl::Statuses status) override;

    // GUI thread.
    void ApplyPosition(Korvel::avTime position, bool preview, std::uint64_t sequence);
    void ApplyStatus(unsigned status);
    // Position notifications posted so far are older than the position just committed.
    void DropPostedPositions();
    void ClearPicture();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
