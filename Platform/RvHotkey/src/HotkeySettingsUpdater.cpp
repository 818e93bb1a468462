/*
 * Carries the hotkey settings into the manager. The constructor copies the stored fast presets and
 * the enabled switch and then subscribes; after that each callback passes a single change on. The
 * fixed hotkeys go through Register under their identifiers, while fast presets use the manager's
 * own method with the preset's identifier.
 */
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"

namespace Korvel::Rv::Hotkey
{
struct HotkeySettingsUpdater::Impl
{
    Impl(std::shared_ptr<HotkeySettings> settings, std::shared_ptr<GlobalHotkeyManager> manager)
        : settings(std::move(settings))
        , manager(std::move(manager))
    {
    }

    // An empty text parses to an empty key sequence, which clears the hotkey held under this
    // identifier.
    void Register(const QString& id, const std::string& portableText)
    {
        manager->RegisterHotkey(id, QKeySequence::fromString(QString::fromStdString(portableText),
                                                             QKeySequence::PortableText));
    }

    Korvel::NotNull<std::shared_ptr<HotkeySettings>> settings;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyManager>> manager;
};

HotkeySettingsUpdater::HotkeySettingsUpdater(std::shared_ptr<HotkeySettings> settings,
                                             std::shared_ptr<GlobalHotkeyManager> manager)
    : m_impl(new Impl(std::move(settings), std::move(manager)))
{
    for (const auto& [presetId, keySequence] : m_impl->settings->GetFastPresetHotkeys())
        m_impl->manager->SetFastPresetKeySequence(presetId, keySequence);
    m_impl->manager->SetEnabled(m_impl->settings->HotkeysEnabled());
    // Subscribed last, so that a callback finds the stored values already applied.
    m_impl->settings->RegisterEventHandler(this);
}

HotkeySettingsUpdater::~HotkeySettingsUpdater()
{
    // The settings are shared and were given a plain pointer to this object, so they may outlive
    // it; without this call a later change would reach a destroyed observer.
    m_impl->settings->UnregisterEventHandler(this);
}

void HotkeySettingsUpdater::OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence)
{
    m_impl->Register(CAPTURE_START_STOP, keySequence);
}

void HotkeySettingsUpdater::OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence)
{
    m_impl->Register(STREAMING_START_STOP, keySequence);
}

void HotkeySettingsUpdater::OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence)
{
    m_impl->Register(CAPTURE_PAUSE_RESUME, keySequence);
}

void HotkeySettingsUpdater::OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence)
{
    m_impl->Register(TAKE_SCREENSHOT, keySequence);
}

void HotkeySettingsUpdater::OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence)
{
    m_impl->Register(SHOW_HIDE_OVERLAYS, keySequence);
}

void HotkeySettingsUpdater::OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence)
{
    m_impl->manager->SetFastPresetKeySequence(presetId, keySequence);
}

void HotkeySettingsUpdater::OnHotkeyEnableStateChanged(bool enabled)
{
    m_impl->manager->SetEnabled(enabled);
}
}
