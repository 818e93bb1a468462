#include "Korvel/Rv/UserSettings/UserSettingsController.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/OverlaySettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"

namespace Korvel::Rv
{
struct UserSettingsController::Impl
{
    NotNull<std::shared_ptr<CaptureFinishActionSettings>> captureFinishAction;
    NotNull<std::shared_ptr<ConvertationSettings>> convertation;
    NotNull<std::shared_ptr<HotkeySettings>> hotkeys;
    NotNull<std::shared_ptr<PathsSettings>> paths;
    NotNull<std::shared_ptr<ProductSettings>> product;
    NotNull<std::shared_ptr<IUiSettings>> ui;
    NotNull<std::shared_ptr<OverlaySettings>> overlays;
    NotNull<std::shared_ptr<WatermarkSettings>> watermark;
};

UserSettingsController::UserSettingsController(const std::shared_ptr<CaptureFinishActionSettings>& captureFinishAction,
                                               const std::shared_ptr<ConvertationSettings>& convertation,
                                               const std::shared_ptr<HotkeySettings>& hotkeys,
                                               const std::shared_ptr<PathsSettings>& paths,
                                               const std::shared_ptr<ProductSettings>& product,
                                               const std::shared_ptr<IUiSettings>& ui,
                                               const std::shared_ptr<OverlaySettings>& overlays,
                                               const std::shared_ptr<WatermarkSettings>& watermark)
    : m_impl(new Impl{captureFinishAction, convertation, hotkeys, paths, product, ui, overlays, watermark})
{
}

UserSettingsController::~UserSettingsController() = default;

std::shared_ptr<CaptureFinishActionSettings> UserSettingsController::GetCaptureFinishActionSettings() const
{
    return m_impl->captureFinishAction;
}

std::shared_ptr<ConvertationSettings> UserSettingsController::GetConvertationSettings() const
{
    return m_impl->convertation;
}

std::shared_ptr<HotkeySettings> UserSettingsController::GetHotkeySettings() const
{
    return m_impl->hotkeys;
}

std::shared_ptr<PathsSettings> UserSettingsController::GetPathsSettings() const
{
    return m_impl->paths;
}

std::shared_ptr<ProductSettings> UserSettingsController::GetProductSettings() const
{
    return m_impl->product;
}

std::shared_ptr<IUiSettings> UserSettingsController::GetUiSettings() const
{
    return m_impl->ui;
}

std::shared_ptr<OverlaySettings> UserSettingsController::GetOverlaySettings() const
{
    return m_impl->overlays;
}

std::shared_ptr<WatermarkSettings> UserSettingsController::GetWatermarkSettings() const
{
    return m_impl->watermark;
}
}
