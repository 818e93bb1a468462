/*
 * Declares the controller that is handed one ready-built object per settings group and offers them
 * again through the getters of IUserSettingsController. Because it takes the objects from outside,
 * whoever builds it decides which instances the program shares.
 */
#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"

namespace Korvel::Rv
{
class UserSettingsController : public IUserSettingsController
{
public:
    /* The interface promises getters that are never null, so pass a real object for every
       parameter. */
    UserSettingsController(const std::shared_ptr<CaptureFinishActionSettings>& captureFinishAction,
                           const std::shared_ptr<ConvertationSettings>& convertation,
                           const std::shared_ptr<HotkeySettings>& hotkeys, const std::shared_ptr<PathsSettings>& paths,
                           const std::shared_ptr<ProductSettings>& product, const std::shared_ptr<IUiSettings>& ui,
                           const std::shared_ptr<OverlaySettings>& overlays,
                           const std::shared_ptr<WatermarkSettings>& watermark);
    ~UserSettingsController() override;

    std::shared_ptr<CaptureFinishActionSettings> GetCaptureFinishActionSettings() const override;
    std::shared_ptr<ConvertationSettings> GetConvertationSettings() const override;
    std::shared_ptr<HotkeySettings> GetHotkeySettings() const override;
    std::shared_ptr<PathsSettings> GetPathsSettings() const override;
    std::shared_ptr<ProductSettings> GetProductSettings() const override;
    /* Typed as the interface, unlike the other groups, so another IUiSettings implementation can
       be supplied. */
    std::shared_ptr<IUiSettings> GetUiSettings() const override;
    std::shared_ptr<OverlaySettings> GetOverlaySettings() const override;
    std::shared_ptr<WatermarkSettings> GetWatermarkSettings() const override;

private:
    /* Holding the members here keeps changes to them out of the files that include this header. */
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
