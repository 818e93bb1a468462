#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <memory>

class QKeySequence;

namespace Korvel::App
{
class HotkeyRecordButton;
class ICustomizationManager;
}

namespace Korvel::Rv
{
class GlobalHotkeyManager;
class HotkeySettings;
class ISettingsWatcher;
}

namespace Korvel::Rv::UI
{
// The Keyboard shortcuts page: records the three global hotkeys and the hotkeys of the four
// fast presets, marks combinations that collide with each other or with another program's
// shortcut, switches all global hotkeys off and puts the three back to their defaults.
class ShortcutsTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    class UI;

    explicit ShortcutsTabWidget(QWidget* parent);
    ~ShortcutsTabWidget() override;

    void SetHotkeyManager(const NotNull<std::shared_ptr<GlobalHotkeyManager>>& hotkeyManager);
    void SetHokeySettings(const NotNull<std::shared_ptr<HotkeySettings>>& settings);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);
    void SetCustomizationManager(const std::shared_ptr<App::ICustomizationManager>& customization);

    // Asks the hotkey manager which of the recorded combinations collide and marks the buttons.
    void CheckHotkeysCollision();

    bool ValidateSettings() override;
    void RestoreSettings() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowCombination(const QKeySequence& combination);
    void ShowInstructions();
    void ResetToDefault();
    QString ProductName() const;
    QString AppCollisionText() const;

    std::unique_ptr<UI> m_ui;
    std::shared_ptr<GlobalHotkeyManager> m_hotkeyManager;
    std::shared_ptr<HotkeySettings> m_hotkeySettings;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    std::shared_ptr<App::ICustomizationManager> m_customization;
    bool m_systemCollision = false;
    bool m_appCollision = false;
};
}
