#pragma once

#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.h"

#include <string>
#include <utility>
#include <vector>

class MLabel;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace Korvel::Rv::UI
{
// The controls of the Keyboard shortcuts page, laid out; texts in the context
// "ShortcutsTabWidget" (the preset names in "CapturePresetManager").
class ShortcutsTabWidget::UI
{
public:
    explicit UI(ShortcutsTabWidget* page);
    void Retranslate();

    MLabel* title;
    QScrollArea* hotkeysList;
    QWidget* hotkeysArea;
    MFrame* commonGroupFrame;
    QLabel* commonGroupLabel;
    MLabel* startStopLabel;
    App::HotkeyRecordButton* startStopHotkey;
    MLabel* pauseResumeLabel;
    App::HotkeyRecordButton* pauseResumeHotkey;
    MLabel* screenshotLabel;
    App::HotkeyRecordButton* screenshotHotkey;
    MFrame* screenshotPresetsFrame;
    QLabel* screenshotPresetsGroupLabel;
    MLabel* repeatLastScreenshotPresetLabel;
    MLabel* scrollingWndScreenshotPresetLabel;
    MFrame* recPresetsFrame;
    QLabel* recPresetsGroupLabel;
    MLabel* fullscreenRecPresetLabel;
    MLabel* repeatLastRecPresetLabel;
    MLabel* hotkeyConflictLabel;
    MFrame* disableHotkeysFrame;
    QCheckBox* disableHotkeysCkeckBox;
    MLabel* disableHotkeysLabel;
    QPushButton* resetButton;
    // The fast presets' recorder buttons with their preset ids, and their labels, in the same order.
    std::vector<std::pair<std::string, App::HotkeyRecordButton*>> presetButtons;
    std::vector<MLabel*> presetLabels;
};
}
