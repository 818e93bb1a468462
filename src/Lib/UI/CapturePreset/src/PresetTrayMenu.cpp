#include "UiCapturePreset/PresetTrayMenu.h"

#include "UiCapturePreset/PresetQAction.h"

#include "Korvel/Rv/CapturePresetId.h"

namespace Korvel::Rv::UI
{
PresetTrayMenu::PresetTrayMenu(QObject* parent)
    : QObject(parent)
{
}

PresetTrayMenu::~PresetTrayMenu() = default;

void PresetTrayMenu::LoadPresets(const CapturePreset::IStorage& storage,
                                 const std::shared_ptr<HotkeySettings>& hotkeySettings, bool disableActionConnection)
{
    const std::pair<CapturePresetType, QList<QAction*>*> lists[] = {{CAPTURE_PRESET_TYPE_RECORD, &m_videoActions},
                                                                    {CAPTURE_PRESET_TYPE_SCREENSHOT, &m_photoActions}};
    for (const auto& entry : lists)
    {
        for (const std::string& id : CapturePresetId::GetPresetIdListForMenu(entry.first))
        {
            if (const auto preset = storage.Get(id))
                AddPresetToMenu(preset, hotkeySettings, *entry.second, disableActionConnection);
        }
    }
    MenuChanged();
}

QList<QAction*> PresetTrayMenu::GetMenuVideo() const
{
    return m_videoActions;
}

QList<QAction*> PresetTrayMenu::GetMenuPhoto() const
{
    return m_photoActions;
}

void PresetTrayMenu::OnPresetActivated(CapturePreset::PresetQAction*)
{
}

void PresetTrayMenu::AddPresetToMenu(const std::shared_ptr<CapturePreset::IPreset>& preset,
                                     const std::shared_ptr<HotkeySettings>& hotkeySettings, QList<QAction*>& list,
                                     bool disableActionConnection)
{
    auto* action = new CapturePreset::PresetQAction(preset, hotkeySettings, this);
    if (disableActionConnection)
        action->DisableActionConnection();
    list.append(action);
    connect(action, &QAction::triggered, this, [this, action] { OnPresetActivated(action); });
    m_guards.push_back(std::make_unique<CapturePreset::PresetStateGuard<QAction>>(
        action, preset, &PresetTrayMenu::CallbackOnPresetStateChanged));
}

void PresetTrayMenu::CallbackOnPresetStateChanged(QAction* action, const std::shared_ptr<CapturePreset::IPreset>& preset)
{
    // Hidden, not disabled, while the preset is unavailable.
    action->setVisible(preset->IsAvailable());
}
}
