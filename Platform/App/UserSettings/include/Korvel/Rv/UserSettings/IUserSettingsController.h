/*
 * Gives client code one access point for the separate settings objects, so a caller needs only
 * this interface and the header of the group it uses. The getters are const but return pointers to
 * non-const objects, so a caller holding a const controller can still change settings.
 */
#pragma once

#include <memory>

namespace Korvel::Rv
{
// Forward declarations are enough for shared pointers; a caller includes the full header before
// using an object.
class CaptureFinishActionSettings;
class ConvertationSettings;
class HotkeySettings;
class PathsSettings;
class ProductSettings;
class IUiSettings;
class OverlaySettings;
class WatermarkSettings;

// Hands out the user settings objects; never null.
class IUserSettingsController
{
public:
    virtual ~IUserSettingsController() = default;

    virtual std::shared_ptr<CaptureFinishActionSettings> GetCaptureFinishActionSettings() const = 0;
    virtual std::shared_ptr<ConvertationSettings> GetConvertationSettings() const = 0;
    virtual std::shared_ptr<HotkeySettings> GetHotkeySettings() const = 0;
    virtual std::shared_ptr<PathsSettings> GetPathsSettings() const = 0;
    virtual std::shared_ptr<ProductSettings> GetProductSettings() const = 0;
    virtual std::shared_ptr<IUiSettings> GetUiSettings() const = 0;
    virtual std::shared_ptr<OverlaySettings> GetOverlaySettings() const = 0;
    virtual std::shared_ptr<WatermarkSettings> GetWatermarkSettings() const = 0;

protected:
    IUserSettingsController() = default;
};
}
