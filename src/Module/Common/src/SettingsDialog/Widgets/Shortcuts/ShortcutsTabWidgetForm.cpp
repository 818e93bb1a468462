#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "Korvel/App/HotkeyRecordButton.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>

namespace Korvel::Rv::UI
{
using PageForm::Named;
using PageForm::Tight;

namespace
{
QString Translate(const char* text)
{
    return QCoreApplication::translate("ShortcutsTabWidget", text);
}

QString TranslatePreset(const char* text)
{
    return QCoreApplication::translate("CapturePresetManager", text);
}
}

ShortcutsTabWidget::UI::UI(ShortcutsTabWidget* page)
{
    title = Named(new MLabel(page), "title");
    title->setWordWrap(true);
    hotkeysList = Named(new QScrollArea(page), "hotkeysList");
    hotkeysArea = Named(new QWidget(hotkeysList), "hotkeysArea");
    commonGroupFrame = Named(new MFrame(hotkeysArea), "commonGroupFrame");
    commonGroupLabel = Named(new QLabel(commonGroupFrame), "commonGroupLabel");
    startStopLabel = Named(new MLabel(commonGroupFrame), "startStopLabel");
    startStopHotkey = Named(new App::HotkeyRecordButton(commonGroupFrame), "startStopHotkey");
    pauseResumeLabel = Named(new MLabel(commonGroupFrame), "pauseResumeLabel");
    pauseResumeHotkey = Named(new App::HotkeyRecordButton(commonGroupFrame), "pauseResumeHotkey");
    screenshotLabel = Named(new MLabel(commonGroupFrame), "screenshotLabel");
    screenshotHotkey = Named(new App::HotkeyRecordButton(commonGroupFrame), "screenshotHotkey");
    screenshotPresetsFrame = Named(new MFrame(hotkeysArea), "screenshotPresetsFrame");
    screenshotPresetsGroupLabel = Named(new QLabel(screenshotPresetsFrame), "screenshotPresetsGroupLabel");
    repeatLastScreenshotPresetLabel = Named(new MLabel(screenshotPresetsFrame), "repeatLastScreenshotPresetLabel");
    scrollingWndScreenshotPresetLabel =
        Named(new MLabel(screenshotPresetsFrame), "scrollingWndScreenshotPresetLabel");
    recPresetsFrame = Named(new MFrame(hotkeysArea), "recPresetsFrame");
    recPresetsGroupLabel = Named(new QLabel(recPresetsFrame), "recPresetsGroupLabel");
    fullscreenRecPresetLabel = Named(new MLabel(recPresetsFrame), "fullscreenRecPresetLabel");
    repeatLastRecPresetLabel = Named(new MLabel(recPresetsFrame), "repeatLastRecPresetLabel");
    hotkeyConflictLabel = Named(new MLabel(page), "hotkeyConflictLabel");
    hotkeyConflictLabel->setWordWrap(true);
    disableHotkeysFrame = Named(new MFrame(page), "disableHotkeysFrame");
    disableHotkeysCkeckBox = Named(new QCheckBox(disableHotkeysFrame), "disableHotkeysCkeckBox");
    disableHotkeysLabel = Named(new MLabel(disableHotkeysFrame), "disableHotkeysLabel");
    resetButton = Named(new QPushButton(page), "resetButton");

    const std::pair<const std::string*, MFrame*> presets[] = {
        {&CapturePresetId::LAST_IMAGE, screenshotPresetsFrame},
        {&CapturePresetId::SCROLL_IMAGE, screenshotPresetsFrame},
        {&CapturePresetId::FULLSCREEN_RECORD, recPresetsFrame},
        {&CapturePresetId::LAST_RECORD, recPresetsFrame},
    };
    for (const auto& [presetId, frame] : presets)
    {
        auto* button = new App::HotkeyRecordButton(frame);
        button->setObjectName(QString::fromStdString(*presetId));
        presetButtons.emplace_back(*presetId, button);
    }
    presetLabels = {repeatLastScreenshotPresetLabel, scrollingWndScreenshotPresetLabel, fullscreenRecPresetLabel,
                    repeatLastRecPresetLabel};

    auto* commonGrid = Tight(new QGridLayout(commonGroupFrame));
    commonGrid->addWidget(commonGroupLabel, 0, 0, Qt::AlignVCenter);
    const std::pair<MLabel*, App::HotkeyRecordButton*> commonRows[] = {
        {startStopLabel, startStopHotkey}, {pauseResumeLabel, pauseResumeHotkey}, {screenshotLabel, screenshotHotkey}};
    int row = 1;
    for (const auto& [label, button] : commonRows)
    {
        commonGrid->addWidget(label, row, 0, Qt::AlignVCenter);
        commonGrid->addWidget(button, row++, 1, Qt::AlignVCenter);
    }

    auto* screenshotGrid = Tight(new QGridLayout(screenshotPresetsFrame));
    screenshotGrid->addWidget(screenshotPresetsGroupLabel, 0, 0);
    auto* recordGrid = Tight(new QGridLayout(recPresetsFrame));
    recordGrid->addWidget(recPresetsGroupLabel, 0, 0);
    int screenshotRow = 1;
    int recordRow = 1;
    for (std::size_t index = 0; index < presetButtons.size(); ++index)
    {
        const auto& [presetId, button] = presetButtons[index];
        const bool recording = presetId.compare(0, CapturePresetId::RECORD_PREFIX.size(), CapturePresetId::RECORD_PREFIX) == 0;
        QGridLayout* grid = recording ? recordGrid : screenshotGrid;
        const int presetRow = recording ? recordRow++ : screenshotRow++;
        grid->addWidget(presetLabels[index], presetRow, 0, Qt::AlignVCenter);
        grid->addWidget(button, presetRow, 1, Qt::AlignVCenter);
    }
    for (QGridLayout* grid : {commonGrid, screenshotGrid, recordGrid})
        grid->setColumnStretch(0, 1);

    auto* areaGrid = Tight(new QGridLayout(hotkeysArea));
    areaGrid->addWidget(commonGroupFrame, 0, 0);
    areaGrid->addWidget(screenshotPresetsFrame, 1, 0);
    areaGrid->addWidget(recPresetsFrame, 2, 0);
    areaGrid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    hotkeysList->setWidget(hotkeysArea);
    hotkeysList->setWidgetResizable(true);
    hotkeysList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hotkeysList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* pageGrid = Tight(new QGridLayout(page));
    pageGrid->addWidget(title, 0, 0);
    pageGrid->addWidget(hotkeyConflictLabel, 0, 0);
    pageGrid->addWidget(hotkeysList, 1, 0);
    pageGrid->addWidget(resetButton, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    pageGrid->addWidget(disableHotkeysFrame, 3, 0, Qt::AlignTop);

    auto* disableRow = Tight(new QHBoxLayout(disableHotkeysFrame));
    disableRow->addWidget(disableHotkeysCkeckBox, 0, Qt::AlignVCenter);
    disableRow->addWidget(disableHotkeysLabel, 0, Qt::AlignVCenter);
    disableRow->addStretch();

    Retranslate();
    Util::bindWidgets(disableHotkeysLabel, disableHotkeysCkeckBox);
}

void ShortcutsTabWidget::UI::Retranslate()
{
    title->setOriginalText(Translate(QT_TRANSLATE_NOOP(
        "ShortcutsTabWidget", "Click in the Keyboard Shortcut field and press the key combination that you "
                              "want to assign to the menu command.")));
    commonGroupLabel->setText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Common")));
    startStopLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Start/Stop capture")));
    pauseResumeLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Pause/Resume capture")));
    screenshotLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Take a screenshot")));
    screenshotPresetsGroupLabel->setText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Screenshot presets")));
    repeatLastScreenshotPresetLabel->setOriginalText(
        TranslatePreset(QT_TRANSLATE_NOOP("CapturePresetManager", "Repeat last capture")));
    scrollingWndScreenshotPresetLabel->setOriginalText(
        TranslatePreset(QT_TRANSLATE_NOOP("CapturePresetManager", "Web-page screenshot")));
    recPresetsGroupLabel->setText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Capture presets")));
    fullscreenRecPresetLabel->setOriginalText(
        TranslatePreset(QT_TRANSLATE_NOOP("CapturePresetManager", "Fullscreen recording")));
    repeatLastRecPresetLabel->setOriginalText(
        TranslatePreset(QT_TRANSLATE_NOOP("CapturePresetManager", "Repeat last recording")));
    hotkeyConflictLabel->setOriginalText(Translate(
        QT_TRANSLATE_NOOP("ShortcutsTabWidget", "The key combination you have entered is invalid. You must use at "
                                                "least one modifier key with one alphanumeric key.")));
    disableHotkeysLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Disable hotkeys")));
    resetButton->setText(Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget", "Reset to Default")));
}
}
