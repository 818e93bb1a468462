#pragma once

#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "UiCapturePreset/PresetStateGuard.h"

#include <QAction>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

namespace Korvel::Rv
{
class HotkeySettings;
}

namespace Korvel::Rv::CapturePreset
{
class PresetQAction;
}

namespace Korvel::Rv::UI
{
// Base of the tray menus that offer capture presets: fills a list of recording-preset actions and
// a list of screenshot-preset actions from the storage, in the order of the menu id lists, and
// keeps each action visible exactly while its preset is available. The actions are children of
// the menu object. Subclasses rebuild their menu in MenuChanged.
class PresetTrayMenu : public QObject
{
public:
    explicit PresetTrayMenu(QObject* parent = nullptr);
    ~PresetTrayMenu() override;

    // Appends an action for every menu id the storage holds (ids it lacks are skipped), then
    // MenuChanged. With disableActionConnection the actions leave activation to OnPresetActivated.
    void LoadPresets(const CapturePreset::IStorage& storage, const std::shared_ptr<HotkeySettings>& hotkeySettings,
                     bool disableActionConnection);
    QList<QAction*> GetMenuVideo() const;
    QList<QAction*> GetMenuPhoto() const;

protected:
    virtual void MenuChanged() = 0;
    // Called when an action is triggered; the base does nothing.
    virtual void OnPresetActivated(CapturePreset::PresetQAction* action);

    void AddPresetToMenu(const std::shared_ptr<CapturePreset::IPreset>& preset,
                         const std::shared_ptr<HotkeySettings>& hotkeySettings, QList<QAction*>& list,
                         bool disableActionConnection);
    static void CallbackOnPresetStateChanged(QAction* action, const std::shared_ptr<CapturePreset::IPreset>& preset);

private:
    QList<QAction*> m_videoActions;
    QList<QAction*> m_photoActions;
    std::vector<std::unique_ptr<CapturePreset::PresetStateGuard<QAction>>> m_guards;
};
}
