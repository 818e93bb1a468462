/*
 * Forwards type, availability and activation to a replaceable source, with fallbacks while there
 * is none. The inherited id is built from the type, so exchanging the source can change it: own id
 * "a" gives "Proxy-a" without a source and "Area-a" with one of type "Area".
 */
#include "Korvel/Rv/CapturePreset/PresetProxy.h"

namespace Korvel::Rv::CapturePreset
{
namespace
{
const char* const TYPE_WITHOUT_SOURCE = "Proxy";
}

PresetProxy::PresetProxy(const std::string& id, const PresetTexts& texts, const std::shared_ptr<IPreset>& source)
    : AbstractPreset(id, texts)
    , m_source(source)
{
}

PresetProxy::~PresetProxy() = default;

void PresetProxy::RegisterEventHandler(IPresetObserver* observer)
{
    m_proxyObservers.RegisterEventHandler(observer);
}

void PresetProxy::UnregisterEventHandler(IPresetObserver* observer)
{
    m_proxyObservers.UnregisterEventHandler(observer);
}

std::string PresetProxy::GetType() const
{
    return m_source ? m_source->GetType() : std::string(TYPE_WITHOUT_SOURCE);
}

bool PresetProxy::IsAvailable() const
{
    return m_source && m_source->IsAvailable();
}

void PresetProxy::Activate() const
{
    // Covers both a missing source and an unavailable one, so the pointer is never null in the
    // call.
    if (IsAvailable())
        m_source->Activate();
}

void PresetProxy::SetSource(const std::shared_ptr<IPreset>& source)
{
    if (source == m_source)
        return;
    // Assigned before the notice, so observers that query the proxy see the new source.
    m_source = source;
    m_proxyObservers.PerformAll(&IPresetObserver::OnPresetChanged);
}
}
