#include "Korvel/Rv/UserSettings/OverlaySettings.h"

#include "Korvel/App/SettingValue.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string OverlaysVisibleKey = "Settings/Overlay/OverlaysVisible";
}

struct OverlaySettings::Impl
{
    NotNull<std::shared_ptr<IApplicationSettingsManager>> store;
};

OverlaySettings::OverlaySettings(const std::shared_ptr<IApplicationSettingsManager>& store) : m_impl(new Impl{store}) {}

OverlaySettings::~OverlaySettings() = default;

bool OverlaySettings::IsOverlaysVisible() const
{
    return App::ReadSetting(*m_impl->store, OverlaysVisibleKey, true);
}

void OverlaySettings::SetOverlaysVisible(bool visible)
{
    App::SettingValue<bool>::Write(*m_impl->store, OverlaysVisibleKey, visible);
}
}
