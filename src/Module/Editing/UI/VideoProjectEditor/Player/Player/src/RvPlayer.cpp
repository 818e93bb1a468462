#include "Korvel/Rv/Module/Editing/UI/RvPlayer.h"

#include "Korvel/Rv/Module/Editing/UI/VideoRendererFactory.h"

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Player/IAudioOutputDevice.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>
#include <Korvel/Proc/SettingsFrameUploader.h>
#include <Korvel/Util/ImageUtils.h>

#include <QHideEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

#include <glog/logging.h>

#include <atomic>
#include <chrono>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
constexpr int STATE_PLAYING = 0;
constexpr int STATE_NOT_PLAYING = 1;
// Alignment value the picture is cleared with (top, centred horizontally).
constexpr auto CLEAR_OVERLAY_ALIGNMENT = static_cast<Korvel::Player::IVideoRenderer::AlignmentFlag>(17);

long long Microseconds(Korvel::avTime time)
{
    return time.time_since_epoch().count();
}

Korvel::avTime AtMicroseconds(std::int64_t value)
{
    return Korvel::avTime(std::chrono::microseconds(value));
}
}

struct RvPlayer::Impl
{
    explicit Impl(RvPlayer* owner) : owner(owner) {}

    RvPlayer* owner;
    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> effectFactory =
        Korvel::Core::CoreManager::Instance().GetEffectFactory();
    boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> frameDownloader = effectFactory->CreateOneInputEffectVideo(
        Korvel::Proc::SettingsFrameDownloader::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    Korvel::Util::ImageUtils imageConverter;
    boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice> audioOutputDevice;
    std::unique_ptr<IVideoPlaybackWindow> playbackWindow;

    int state = STATE_NOT_PLAYING;
    Korvel::avTime currentPlayTime{};
    // Written on the GUI thread, read by the engine thread when it notifies: a position counts
    // as a preview when the flag was set at the moment the engine reported it.
    std::atomic<bool> preview{false};
    // Position notifications handed to the GUI thread so far, and how many of them are stale.
    std::atomic<std::uint64_t> positionsPosted{0};
    std::uint64_t stalePositions = 0;
};

RvPlayer::RvPlayer(QWidget* parent) : QWidget(parent, Qt::WindowFlags())
{
    m_playerSystem = Korvel::Player::CreatePlayerSystem();
    m_impl = std::make_unique<Impl>(this);
    m_playerSystem->GetObserverRegistry()->RegisterObserver(this);

    const auto output = m_playerSystem->GetOutputSetup();
    m_impl->audioOutputDevice = Korvel::Player::CreateAudioOutputDevice();
    m_impl->audioOutputDevice->GetVolumeControl()->SetVolume(100);
    output->SetAudioRenderer(m_impl->audioOutputDevice->GetAudioRenderer());

    // The window needs a widget to be created against; without a parent the player itself serves.
    m_impl->playbackWindow = VideoRendererFactory().CreateVideoPlaybackWindow(parent ? parent : this,
                                                                              VideoRendererFactory::AUTO);
    m_impl->playbackWindow->GetControl()->SetResizeMode(Korvel::Player::VIEW_RESIZE_FIT);
    output->SetVideoRenderer(m_impl->playbackWindow->GetRenderer());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* container = QWidget::createWindowContainer(m_impl->playbackWindow->GetWindow(), nullptr, Qt::WindowFlags());
    container->winId();
    container->setAcceptDrops(false);
    layout->addWidget(container);
}

RvPlayer::~RvPlayer()
{
    DestroyPlayerSystemAndClearStreams();
    m_impl.reset();
    m_audioStream.reset();
    m_playedVideoStream.reset();
    m_sourceVideoStream.reset();
    m_playerSystem.reset();
}

int RvPlayer::GetState() const
{
    return m_impl->state;
}

void RvPlayer::Play()
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    m_impl->preview = false;
    const auto control = m_playerSystem->GetPlayerControl();
    control->Seek(m_impl->currentPlayTime);
    control->Play();
}

void RvPlayer::Pause()
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    m_impl->preview = false;
    m_playerSystem->GetPlayerControl()->Pause();
}

void RvPlayer::Stop()
{
    LOG(INFO) << __PRETTY_FUNCTION__;
    m_impl->preview = false;
    const auto control = m_playerSystem->GetPlayerControl();
    control->Pause();
    control->Seek(AtMicroseconds(0));
    control->WaitSeekCompleted();
    DropPostedPositions();
    control->Pause();
    m_impl->currentPlayTime = AtMicroseconds(0);
    m_impl->state = STATE_NOT_PLAYING;
    emit PositionChanged(0);
    emit StateChanged(STATE_NOT_PLAYING);
    control->Pause();
}

void RvPlayer::SeekToTime(Korvel::avTime time)
{
    VLOG(31) << __PRETTY_FUNCTION__ << ": time=" << Microseconds(time);
    m_impl->preview = false;
    const auto control = m_playerSystem->GetPlayerControl();
    control->Seek(time);
    control->WaitSeekCompleted();
    DropPostedPositions();
    if (time != m_impl->currentPlayTime)
    {
        m_impl->currentPlayTime = time;
        emit PositionChanged(Microseconds(time));
    }
}

void RvPlayer::PreviewFrame(Korvel::avTime time)
{
    VLOG(31) << __PRETTY_FUNCTION__ << ": time=" << Microseconds(time);
    m_impl->preview = true;
    m_playerSystem->GetPlayerControl()->Seek(time);
}

void RvPlayer::NextFrame(bool preview)
{
    m_impl->preview = preview;
    m_playerSystem->GetPlayerControl()->StepForward();
}

void RvPlayer::PreviousFrame(bool preview)
{
    m_impl->preview = preview;
    m_playerSystem->GetPlayerControl()->StepBackward();
}

Korvel::avTime RvPlayer::GetCurrentPlayTime() const
{
    return m_impl->currentPlayTime;
}

Korvel::avTime RvPlayer::GetTotalTime() const
{
    if (m_sourceVideoStream)
        return AtMicroseconds(m_sourceVideoStream->GetDuration());
    if (m_audioStream)
        return AtMicroseconds(m_audioStream->GetDuration());
    return AtMicroseconds(0);
}

int RvPlayer::GetVolume() const
{
    return m_impl->audioOutputDevice->GetVolumeControl()->GetVolume();
}

void RvPlayer::SetVolume(int volume)
{
    VLOG(31) << __PRETTY_FUNCTION__ << ": volume=" << volume;
    m_impl->audioOutputDevice->GetVolumeControl()->SetVolume(volume);
}

void RvPlayer::SetStreams(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video,
                          const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio)
{
    const auto filters = Korvel::Core::CoreManager::Instance().GetFilterFactory();
    const auto output = m_playerSystem->GetOutputSetup();

    m_sourceVideoStream = video;
    if (video)
    {
        m_playedVideoStream = filters->CreateVideoFilter(video, Korvel::Proc::SettingsFrameUploader(),
                                                         Korvel::Proc::ImplNames::DEFAULT);
    }
    else
    {
        m_playedVideoStream.reset();
        output->SetOverlayStream(nullptr);
    }
    output->SetVideoStream(m_playedVideoStream);

    m_audioStream = audio;
    if (audio)
    {
        const auto format = audio->GetFormatCodec();
        if (format->GetSampleFormat() != Korvel::Conf::SAMPLE_FMT_S16
            || format->GetChannelLayout() != Korvel::Conf::CH_LAYOUT_STEREO)
        {
            auto converter = filters->CreateAudioConverter(audio, Korvel::Proc::ImplNames::DEFAULT);
            converter->SetOutputSampleInfo(Korvel::Conf::SampleInfo::Init(
                Korvel::Conf::SAMPLE_FMT_S16, format->GetSampleRate(), Korvel::Conf::CH_LAYOUT_STEREO));
            m_audioStream = converter;
        }
    }
    m_audioRefBaseline = m_audioStream ? static_cast<std::uint32_t>(m_audioStream->GetRefCount()) : 0;
    output->SetAudioStream(m_audioStream);

    const auto control = m_playerSystem->GetPlayerControl();
    control->Seek(AtMicroseconds(0));
    control->WaitSeekCompleted();

    emit StreamsChanged(m_sourceVideoStream, m_audioStream);
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> RvPlayer::GetVideoStream()
{
    return m_sourceVideoStream;
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> RvPlayer::GetAudioStream()
{
    return m_audioStream;
}

QImage RvPlayer::GetCurrentFrame()
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = m_playerSystem->GetPlayerControl()->GetCurrentFrame();
    if (!frame)
        return QImage();
    if (m_impl->frameDownloader)
        m_impl->frameDownloader->Process(frame);
    return m_impl->imageConverter.FrameToImage(frame);
}

void RvPlayer::SetFitVideoToPlayerEnabled(bool enabled)
{
    if (!m_impl->playbackWindow)
        return;
    if (const auto control = m_impl->playbackWindow->GetControl())
        control->SetResizeMode(enabled ? Korvel::Player::VIEW_RESIZE_FIT : Korvel::Player::VIEW_RESIZE_ORIGINAL);
}

void RvPlayer::DestroyPlayerSystemAndClearStreams()
{
    if (!m_playerSystem)
        return;
    // Returns once a notification in flight has ended; none follows.
    m_playerSystem->GetObserverRegistry()->UnregisterObserver(this);
    m_impl->audioOutputDevice.reset();
    m_sourceVideoStream.reset();
    m_audioStream.reset();
    // Joins the engine's threads.
    m_playerSystem.reset();
    if (m_impl->playbackWindow)
    {
        ClearPicture();
        if (QWindow* window = m_impl->playbackWindow->GetWindow())
        {
            window->hide();
            window->setParent(nullptr);
        }
        m_impl->playbackWindow.reset();
    }
}

void RvPlayer::hideEvent(QHideEvent* event)
{
    if (m_impl->playbackWindow && !window()->isMinimized())
        ClearPicture();
    QWidget::hideEvent(event);
}

void RvPlayer::ClearPicture()
{
    if (const auto renderer = m_impl->playbackWindow->GetRenderer())
    {
        renderer->DisplayImage(nullptr);
        renderer->DisplayOverlayImage(nullptr, CLEAR_OVERLAY_ALIGNMENT);
    }
}

void RvPlayer::HandlePosChange(Korvel::avTime position)
{
    const bool preview = m_impl->preview;
    const std::uint64_t sequence = ++m_impl->positionsPosted;
    QMetaObject::invokeMethod(
        this, [this, position, preview, sequence] { ApplyPosition(position, preview, sequence); },
        Qt::QueuedConnection);
}

void RvPlayer::HandleStatusChange(Korvel::Player::IPlayerControl::Statuses status)
{
    const auto number = static_cast<unsigned>(status);
    QMetaObject::invokeMethod(this, [this, number] { ApplyStatus(number); }, Qt::QueuedConnection);
}

void RvPlayer::DropPostedPositions()
{
    m_impl->stalePositions = m_impl->positionsPosted;
}

void RvPlayer::ApplyPosition(Korvel::avTime position, bool preview, std::uint64_t sequence)
{
    // Late notifications after the teardown, or older than a committed seek.
    if (!m_playerSystem || sequence <= m_impl->stalePositions)
        return;
    if (preview)
    {
        emit PreviewPositionChanged(Microseconds(position));
        return;
    }
    if (position == m_impl->currentPlayTime)
        return;
    m_impl->currentPlayTime = position;
    emit PositionChanged(Microseconds(position));
}

void RvPlayer::ApplyStatus(unsigned status)
{
    if (!m_playerSystem)
        return;
    int next = m_impl->state;
    switch (status)
    {
    case Korvel::Player::IPlayerControl::STATUS_STOPPED:
    case Korvel::Player::IPlayerControl::STATUS_PAUSED:
        next = STATE_NOT_PLAYING;
        break;
    case Korvel::Player::IPlayerControl::STATUS_PLAYING:
    case Korvel::Player::IPlayerControl::STATUS_PLAYING_AFTER_SEEK:
        next = STATE_PLAYING;
        break;
    case Korvel::Player::IPlayerControl::STATUS_END_OF_STREAM:
    {
        SeekToTime(AtMicroseconds(0));
        const QPointer<RvPlayer> self(this);
        emit PlaybackEndedOnEOS();
        // A receiver may have run an event loop that tore the player down or changed its state.
        if (!self)
            return;
        next = STATE_NOT_PLAYING;
        break;
    }
    default:
        return;
    }
    const int previous = m_impl->state;
    m_impl->state = next;
    if (next != previous)
        emit StateChanged(next);
}
}
