/*
 * Builds a preset's id and texts on demand and passes change notices to its observers. Neither is
 * cached, so a new own id, type or producer result shows at the next call, but observers hear of
 * it only when NotifyChanged is called.
 */
#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

namespace Korvel::Rv::CapturePreset
{
AbstractPreset::AbstractPreset(const std::string& id, const PresetTexts& texts)
    : m_ownId(id)
    , m_texts(texts)
{
}

AbstractPreset::~AbstractPreset() = default;

void AbstractPreset::RegisterEventHandler(IPresetObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void AbstractPreset::UnregisterEventHandler(IPresetObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

std::string AbstractPreset::GetId() const
{
    // The type is asked anew each time: a subclass whose type changes changes its id too.
    return GetType() + "-" + m_ownId;
}

std::string AbstractPreset::GetString(const std::string& stringId) const
{
    // An unknown id and an entry holding an empty function both give an empty string; calling the
    // empty function would throw.
    const auto found = m_texts.find(stringId);
    if (found == m_texts.end() || !found->second)
        return {};
    return found->second();
}

bool AbstractPreset::IsAvailable() const
{
    return true;
}

void AbstractPreset::SetId(const std::string& id)
{
    m_ownId = id;
}

void AbstractPreset::NotifyChanged()
{
    m_observers.PerformAll(&IPresetObserver::OnPresetChanged);
}
}
