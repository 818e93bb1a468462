#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Korvel::Rv
{
class CaptureCursorSettings;
class CaptureKeyboardSettings;
class ISettingsWatcher;
}

namespace Korvel::Rv::UI
{
struct CursorEffects;

// The Effects page: whether the cursor is recorded, its highlight (colour, size, live preview),
// click highlights, click sounds (the built-in one or a sound file the user adds) and which
// keystrokes are recorded. Every edit goes to the settings watcher; the reset button sets the
// cursor effects' settings themselves back to their defaults at once and shows them.
class EffectsTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    // The item data of the combo entry that adds a sound.
    static const QString FILE_NAME_TO_ADD;
    // The item role of the sound paths in the combo.
    static constexpr int SOUND_ROLE = Qt::UserRole + 1;

    explicit EffectsTabWidget(QWidget* parent);
    ~EffectsTabWidget() override;

    void SetCursorSettings(const NotNull<std::shared_ptr<CaptureCursorSettings>>& settings);
    void SetKeyboardSettings(const NotNull<std::shared_ptr<CaptureKeyboardSettings>>& settings);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);

    bool ValidateSettings() override;
    void RestoreSettings() override;

    void RestoreCursorEffects();
    void RestoreShortcutSettings();
    void FillSoundBox();
    void AddCustomClickSound();
    void EnableCursorHighlight(bool on);
    void EnableCursorPreview(bool on);
    void EnableClickHighlight(bool on);
    void EnableClickSound(bool on);

    class UI;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ConnectControls();
    void ShowCursorEffects(const CursorEffects& values);
    void ResetCursorEffects();
    void OnSoundSelected(int index);
    void DeleteCurrentSound();
    // Selects the entry of the current sound (the handler runs for it).
    void SelectCurrentSound();
    bool HighlightChecked() const;
    template <class Report>
    void Tell(Report report);

    std::unique_ptr<UI> m_ui;
    std::shared_ptr<CaptureCursorSettings> m_cursorSettings;
    std::shared_ptr<CaptureKeyboardSettings> m_keyboardSettings;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    QString m_currentSound;
    QStringList m_soundList;
};
}
