#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <QHideEvent>

#include <chrono>
#include <thread>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// The engine lets go of its streams within a fraction of this after they are set to empty.
constexpr std::chrono::milliseconds STREAM_RELEASE_TIMEOUT(2000);
constexpr std::chrono::milliseconds STREAM_RELEASE_POLL(1);
}

PlayerWidget::PlayerWidget(QWidget* parent) : RvPlayer(parent) {}

PlayerWidget::~PlayerWidget()
{
    m_projectStreamsBuilder.reset();
}

void PlayerWidget::SetProjectSetreamsBuilder(const std::shared_ptr<Korvel::Rv::IProjectStreamsBuilder>& builder)
{
    m_projectStreamsBuilder = builder;
}

void PlayerWidget::LoadFile(const std::shared_ptr<const Korvel::Rv::IProject>& project)
{
    UnloadFile();
    if (!m_projectStreamsBuilder)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't load project because ProjectStreamsBuilder is not set";
        return;
    }
    // Kept alive here: an unload from inside the builder's calls must not free it under them.
    const auto builder = m_projectStreamsBuilder;
    try
    {
        builder->SetProject(project);
        m_unloaded = false;
        const auto video = builder->GetVideoStream();
        if (m_unloaded)
            return;
        const auto audio = builder->GetAudioStream();
        if (m_unloaded)
            return;
        if (!video && !audio)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't load project: it has no playable stream";
            AbandonLoad();
            return;
        }
        SetStreams(video, audio);
        Stop();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't load project: " << boost::current_exception_diagnostic_information();
        AbandonLoad();
    }
}

void PlayerWidget::AbandonLoad()
{
    if (m_projectStreamsBuilder)
    {
        try
        {
            m_projectStreamsBuilder->Reset();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information();
        }
    }
    m_unloaded = true;
}

void PlayerWidget::UnloadFile()
{
    if (m_unloaded)
        return;
    VLOG(31) << __PRETTY_FUNCTION__;
    if (!m_playerSystem)
    {
        // The engine is gone already: nothing holds the streams but this widget and the builder.
        AbandonLoad();
        m_playedVideoStream.reset();
        m_sourceVideoStream.reset();
        m_audioStream.reset();
        return;
    }
    Stop();
    m_playerSystem->GetOutputSetup()->SetStreams(nullptr, nullptr);
    WaitForEngineToReleaseStreams();
    if (m_projectStreamsBuilder)
        m_projectStreamsBuilder->Reset();
    m_playedVideoStream.reset();
    m_sourceVideoStream.reset();
    m_audioStream.reset();
    const auto control = m_playerSystem->GetPlayerControl();
    control->Seek(Korvel::avTime(std::chrono::microseconds(0)));
    control->WaitSeekCompleted();
    m_unloaded = true;
}

void PlayerWidget::WaitForEngineToReleaseStreams()
{
    const auto deadline = std::chrono::steady_clock::now() + STREAM_RELEASE_TIMEOUT;
    const auto engineHoldsStreams = [this] {
        return (m_playedVideoStream && m_playedVideoStream->GetRefCount() != 1)
               || (m_audioStream && m_audioStream->GetRefCount() > static_cast<long>(m_audioRefBaseline));
    };
    while (engineHoldsStreams())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the player engine still holds the streams after "
                       << STREAM_RELEASE_TIMEOUT.count() << " ms; unloading anyway";
            return;
        }
        std::this_thread::sleep_for(STREAM_RELEASE_POLL);
    }
}

bool PlayerWidget::IsLoaded() const
{
    return !m_unloaded;
}

void PlayerWidget::DestroyPlayerSystemAndClearStreams()
{
    UnloadFile();
    RvPlayer::DestroyPlayerSystemAndClearStreams();
}

void PlayerWidget::hideEvent(QHideEvent* event)
{
    if (!window()->isMinimized())
        UnloadFile();
    RvPlayer::hideEvent(event);
}
}
