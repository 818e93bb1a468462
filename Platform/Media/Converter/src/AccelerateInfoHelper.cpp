/*
 * Tells whether an export could copy the recording, reading a future that the copy check fills on
 * its worker thread. SetProject requests the answer and starts a timer only if it is not there
 * yet; the timer looks for it on the event loop and then calls the handler. GetAccelerationInfo
 * reads the same state without waiting, so it gives 0 until the answer has arrived and is worth
 * asking again afterwards.
 */
#include "Korvel/Rv/Converter/AccelerateInfoHelper.h"

#include "CopySourceCache.h"

#include <Korvel/Rv/UserSettings/ConvertationSettings.h>

#include <QTimer>

#include <chrono>

namespace Korvel::Rv::AccelerateChecker
{
namespace
{
// How often a pending answer is looked for; short beside what the user can see.
constexpr std::chrono::milliseconds ANSWER_POLL(10);
}

struct AccelerateInfoHelper::Impl
{
    // The probe's answer once it is there; null while it is worked out or without a project.
    const std::optional<Converting::CopySource>* Source() const
    {
        // A default-constructed answer has no state to wait on, so valid() must come first. The
        // zero wait only asks and never blocks the event loop.
        if (!answer.valid() || answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        // Not null even when the recording cannot be copied: that is an empty optional behind the
        // pointer. Do not keep the pointer across SetProject or ResetProject, which replace the
        // answer.
        return &answer.get();
    }

    std::shared_ptr<ConvertationSettings> settings;
    std::shared_ptr<const IProject> project;
    Converting::CopySourceAnswer answer;
    bool velocopyDisabled = false;
    std::function<void()> onCopyCheckFinished;
    QTimer poll;
};

AccelerateInfoHelper::AccelerateInfoHelper(std::shared_ptr<ConvertationSettings> settings) : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
    m_impl->poll.setInterval(ANSWER_POLL);
    QObject::connect(&m_impl->poll, &QTimer::timeout, [impl = m_impl.get()] {
        if (!impl->Source())
            return;
        // Stopped before the handler runs, because the handler may call SetProject and so start
        // the timer anew; stopping afterwards would cancel that new wait.
        impl->poll.stop();
        if (impl->onCopyCheckFinished)
            impl->onCopyCheckFinished();
    });
}

AccelerateInfoHelper::~AccelerateInfoHelper() = default;

void AccelerateInfoHelper::SetProject(std::shared_ptr<const IProject> project)
{
    ResetProject();
    if (!project)
        return;
    m_impl->answer = Converting::RequestCopySource(project);
    m_impl->project = std::move(project);
    // With an answer already there the handler stays silent, so callers look at
    // IsCopyCheckFinished after SetProject.
    if (!m_impl->Source())
        m_impl->poll.start();
}

void AccelerateInfoHelper::ResetProject()
{
    m_impl->poll.stop();
    m_impl->project.reset();
    // Letting go of the old answer keeps it from being taken for the next project's.
    m_impl->answer = Converting::CopySourceAnswer();
}

bool AccelerateInfoHelper::IsProjectValid() const
{
    return m_impl->project != nullptr;
}

bool AccelerateInfoHelper::IsCopyCheckFinished() const
{
    return !m_impl->project || m_impl->Source();
}

void AccelerateInfoHelper::SetCopyCheckFinishedHandler(std::function<void()> handler)
{
    m_impl->onCopyCheckFinished = std::move(handler);
}

void AccelerateInfoHelper::SetVelocopyUsageDisabled(bool disabled)
{
    m_impl->velocopyDisabled = disabled;
}

int AccelerateInfoHelper::GetAccelerationInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset) const
{
    const bool allowed = !m_impl->velocopyDisabled && m_impl->settings && m_impl->settings->IsVelocopyEnabled();
    if (!allowed || !preset || !m_impl->project)
        return 0;
    const std::optional<Converting::CopySource>* source = m_impl->Source();
    if (!source || !*source)
        return 0;
    return Converting::PresetKeepsSource(*preset, **source) ? 1 : 0;
}
}
