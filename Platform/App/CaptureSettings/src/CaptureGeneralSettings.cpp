#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string StreamsWriteModeKey = "Settings/CaptureGeneral/StreamsWriteMode";
const std::string IndicatorVisibleKey = "Settings/CaptureGeneral/IndicatorVisible";
}

struct CaptureGeneralSettings::Impl : App::SettingsClassCore<ICaptureGeneralSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureGeneralSettings::CaptureGeneralSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureGeneralSettings::~CaptureGeneralSettings() = default;

void CaptureGeneralSettings::RegisterEventHandler(ICaptureGeneralSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureGeneralSettings::UnregisterEventHandler(ICaptureGeneralSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

StreamsWriteMode CaptureGeneralSettings::GetStreamsWriteMode() const
{
    return m_impl->Read(StreamsWriteModeKey, StreamsWriteModeMixed);
}

void CaptureGeneralSettings::SetStreamsWriteMode(StreamsWriteMode mode)
{
    m_impl->Write(StreamsWriteModeKey, mode, StreamsWriteModeMixed,
                  &ICaptureGeneralSettingsObserver::OnStreamsWriteModeChanged);
}

bool CaptureGeneralSettings::IsIndicatorVisible() const
{
    return m_impl->Read(IndicatorVisibleKey, true);
}

void CaptureGeneralSettings::SetIndicatorVisible(bool visible)
{
    m_impl->Write(IndicatorVisibleKey, visible, true, &ICaptureGeneralSettingsObserver::OnIndicatorVisibleChanged);
}
}
