#pragma once

namespace Korvel::Rv
{
// Told by the conversion settings after a setter changed a value, on the setter's thread, with
// the new value. The first notification is about the Velocopy switch.
class IConvertationSettingsObserver
{
public:
    virtual ~IConvertationSettingsObserver() = default;

    virtual void OnDurodAveduEnabledChanged(bool enabled) = 0;
    virtual void OnDeleteProjectAfterConversionChanged(bool enabled) = 0;
    virtual void OnScreenshotQualityChanged(int quality) = 0;

protected:
    IConvertationSettingsObserver() = default;
    IConvertationSettingsObserver(const IConvertationSettingsObserver&) = default;
    IConvertationSettingsObserver& operator=(const IConvertationSettingsObserver&) = default;
};
}
