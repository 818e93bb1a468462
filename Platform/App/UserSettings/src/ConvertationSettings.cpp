/*
 * Maps each conversion choice to one key of the application store, through the read and write
 * helpers of the shared settings core. Getters read through the core with a built-in default, and
 * setters pass that same default along with the new value. Screenshot quality is also limited to
 * its range in both directions, and the Intel hardware switch is the one choice whose observers
 * are not told.
 */
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
// These texts locate the saved values; renaming one would leave the user's earlier choice behind
// under the old key.
const std::string VelocopyEnabledKey = "Settings/Convertation/VelocopyEnabled";
const std::string DeleteProjectAfterConversionKey = "Settings/Convertation/DeleteProjectAfterConversion";
const std::string ScreenshotQualityKey = "Settings/Convertation/ScreenshotQuality";
const std::string IntelHWEnabledKey = "Settings/Convertation/IntelHWEnabled";

constexpr int DefaultScreenshotQuality = 90;

// Shared by the getter and the setter so both apply the same limits and the same default of 90.
int ClampQuality(int quality)
{
    return App::ClampSetting(quality, ConvertationSettings::MIN_SCREENSHOT_QUALITY,
                             ConvertationSettings::MAX_SCREENSHOT_QUALITY, DefaultScreenshotQuality);
}
}

struct ConvertationSettings::Impl : App::SettingsClassCore<IConvertationSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

ConvertationSettings::ConvertationSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

ConvertationSettings::~ConvertationSettings() = default;

void ConvertationSettings::RegisterEventHandler(IConvertationSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void ConvertationSettings::UnregisterEventHandler(IConvertationSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool ConvertationSettings::IsVelocopyEnabled() const
{
    return m_impl->Read(VelocopyEnabledKey, true);
}

void ConvertationSettings::SetVelocopyEnabled(bool enabled)
{
    // The default here must match the one in IsVelocopyEnabled, or reading and writing would
    // disagree about a key that is not stored.
    m_impl->Write(VelocopyEnabledKey, enabled, true, &IConvertationSettingsObserver::OnDurodAveduEnabledChanged);
}

bool ConvertationSettings::IsDeleteProjectAfterConversion() const
{
    return m_impl->Read(DeleteProjectAfterConversionKey, false);
}

void ConvertationSettings::SetDeleteProjectAfterConversion(bool enabled)
{
    m_impl->Write(DeleteProjectAfterConversionKey, enabled, false,
                  &IConvertationSettingsObserver::OnDeleteProjectAfterConversionChanged);
}

int ConvertationSettings::GetScreenshotQuality() const
{
    // Limited again on reading, since the store may hold a number that did not come through
    // SetScreenshotQuality.
    return ClampQuality(m_impl->Read(ScreenshotQualityKey, DefaultScreenshotQuality));
}

void ConvertationSettings::SetScreenshotQuality(int quality)
{
    // Limited before the write, so an out-of-range request never reaches the store as given.
    m_impl->Write(ScreenshotQualityKey, ClampQuality(quality), DefaultScreenshotQuality,
                  &IConvertationSettingsObserver::OnScreenshotQualityChanged);
}

bool ConvertationSettings::IsIntelHWEnabled() const
{
    return m_impl->Read(IntelHWEnabledKey, true);
}

void ConvertationSettings::SetIntelHWEnabled(bool enabled)
{
    // No observer method is passed, so code that depends on this switch must read it when needed.
    m_impl->WriteSilently(IntelHWEnabledKey, enabled, true);
}
}
