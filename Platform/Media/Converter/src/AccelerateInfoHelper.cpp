#include "Korvel/Rv/Converter/AccelerateInfoHelper.h"

#include "CopySource.h"

#include <Korvel/Rv/UserSettings/ConvertationSettings.h>

#include <optional>

namespace Korvel::Rv::AccelerateChecker
{
struct AccelerateInfoHelper::Impl
{
    std::shared_ptr<ConvertationSettings> settings;
    std::shared_ptr<const IProject> project;
    std::optional<Converting::CopySource> source;
    bool velocopyDisabled = false;
};

AccelerateInfoHelper::AccelerateInfoHelper(std::shared_ptr<ConvertationSettings> settings) : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
}

AccelerateInfoHelper::~AccelerateInfoHelper() = default;

void AccelerateInfoHelper::SetProject(std::shared_ptr<const IProject> project)
{
    ResetProject();
    if (!project)
        return;
    m_impl->source = Converting::ProbeCopySource(*project);
    m_impl->project = std::move(project);
}

void AccelerateInfoHelper::ResetProject()
{
    m_impl->project.reset();
    m_impl->source.reset();
}

bool AccelerateInfoHelper::IsProjectValid() const
{
    return m_impl->project != nullptr;
}

void AccelerateInfoHelper::SetVelocopyUsageDisabled(bool disabled)
{
    m_impl->velocopyDisabled = disabled;
}

int AccelerateInfoHelper::GetAccelerationInfo(const boost::intrusive_ptr<const Conf::IPreset>& preset) const
{
    const bool allowed = !m_impl->velocopyDisabled && m_impl->settings && m_impl->settings->IsVelocopyEnabled();
    if (!allowed || !preset || !m_impl->source)
        return 0;
    return Converting::PresetKeepsSource(*preset, *m_impl->source) ? 1 : 0;
}
}
