/*
 * Passes the start/stop capture hotkey from the settings to the panel as readable text. The inner
 * object listens to the settings from its construction to its destruction, while the panel may
 * come, change or go in between. The first display and later changes take the same path through
 * the change handler.
 */
#include "Observers/HotkeySettingsObserver.h"

#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"

#include <QKeySequence>
#include <QPointer>

namespace Korvel::Rv::Module::Capturing
{
struct HotkeySettingsObserver::Impl : Korvel::Rv::IHotkeySettingsObserver
{
    explicit Impl(const std::shared_ptr<Korvel::Rv::HotkeySettings>& hotkeySettings) : settings(hotkeySettings)
    {
        settings->RegisterEventHandler(this);
    }
    ~Impl() override { settings->UnregisterEventHandler(this); }

    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence) override
    {
        if (!panel)
            return;
        // The settings keep the portable form and the panel shows the platform's own:
        // "Ctrl+Shift+R" stays as it is on Windows but appears with the Command and Shift symbols
        // on macOS.
        const QKeySequence sequence =
            QKeySequence::fromString(QString::fromUtf8(keySequence.c_str()), QKeySequence::PortableText);
        panel->UpdateTextGlobalHotkeyStartStopCapture(sequence.toString(QKeySequence::NativeText));
    }
    // The panel text shows no other hotkey, so the remaining notifications are ignored.
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string&) override {}
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string&) override {}
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string&) override {}
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string&) override {}
    void OnHotkeyForFastPresetChanged(const std::string&, const std::string&) override {}
    void OnHotkeyEnableStateChanged(bool) override {}

    Korvel::NotNull<std::shared_ptr<Korvel::Rv::HotkeySettings>> settings;
    QPointer<UI::ConfiguringPanelItem> panel;
};

HotkeySettingsObserver::HotkeySettingsObserver(const std::shared_ptr<Korvel::Rv::HotkeySettings>& settings)
    : m_impl(std::make_unique<Impl>(settings))
{
}

HotkeySettingsObserver::~HotkeySettingsObserver() = default;

void HotkeySettingsObserver::SetConfiguringPanel(UI::ConfiguringPanelItem* panel)
{
    // The panel must be stored before the handler is called, since the handler writes to the
    // stored one and returns early when it is null.
    m_impl->panel = panel;
    m_impl->OnGlobalHotkeyStartStopCaptureChanged(m_impl->settings->GetGlobalHotkeyStartStopCapture());
}
}
