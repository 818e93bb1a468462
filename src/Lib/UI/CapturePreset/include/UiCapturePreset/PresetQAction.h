#pragma once

#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "UiCapturePreset/FastPresetHotkeyObserver.h"

#include <QAction>
#include <QMetaObject>
#include <QWidget>

#include <memory>

namespace Korvel::Rv
{
class HotkeySettings;
}

namespace Korvel::Rv::CapturePreset
{
// A menu action for one preset: the preset's menu text and tool tip in the current language,
// its fast-preset hotkey as shortcut, and activation of the preset when triggered. It holds the
// preset and the settings weakly and does nothing once they are gone.
class PresetQAction : public QAction, private FastPresetHotkeyObserver
{
    Q_OBJECT
public:
    PresetQAction(const std::shared_ptr<const IPreset>& preset, const std::shared_ptr<HotkeySettings>& hotkeySettings,
                  QObject* parent);
    ~PresetQAction() override;

    void Retranslate();
    // Empty once the preset no longer exists.
    std::shared_ptr<const IPreset> GetPreset() const;
    // Triggering no longer activates the preset by itself: the owner decides.
    void DisableActionConnection();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) override;

    std::weak_ptr<const IPreset> m_preset;
    std::weak_ptr<HotkeySettings> m_hotkeySettings;
    // Never shown, without parent: a QAction gets no language-change events, a top-level widget does.
    QWidget m_languageWatcher;
    QMetaObject::Connection m_ownConnection;
};
}
