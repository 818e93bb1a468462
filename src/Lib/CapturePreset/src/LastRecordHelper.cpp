#include "Korvel/Rv/CapturePreset/LastRecordHelper.h"

#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

namespace Korvel::Rv::CapturePreset
{
LastRecordHelper::LastRecordHelper(const std::shared_ptr<App::ISettingsManager>& settings, const std::string& key,
                                   const QRect& defaultRect)
    : m_rect(settings, key, defaultRect)
{
}

QRect LastRecordHelper::Get() const
{
    return m_rect.get();
}

void LastRecordHelper::Track(const std::shared_ptr<AbstractPreset>& preset)
{
    m_presets.remove_if([](const std::weak_ptr<AbstractPreset>& entry) { return entry.expired(); });
    m_presets.push_back(preset);
}

void LastRecordHelper::SetNewRect(const QRect& rect)
{
    // Left, top, right and bottom all the same: nothing is written and nobody is told.
    if (m_rect.get() == rect)
        return;
    m_rect.forceSet(rect);
    // A copy: a preset told of the change may make another one.
    const auto presets = m_presets;
    for (const auto& entry : presets)
        if (auto preset = entry.lock())
            preset->NotifyChanged();
}
}
