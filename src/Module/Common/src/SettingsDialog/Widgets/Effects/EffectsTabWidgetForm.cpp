#include "SettingsDialog/Widgets/Effects/EffectsTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"
#include "RvUiWidgets/ClickSoundComboBox.h"
#include "RvUiWidgets/ColorButton.h"
#include "RvUiWidgets/CursorHighlightPreviewWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
namespace
{
using PageForm::Named;
using PageForm::Tight;

constexpr double MAXIMUM_HIGHLIGHT_ALPHA = 0.8;

// A row frame of the cursor group: the widgets side by side, then a stretch.
MFrame* RowFrame(const char* name, QWidget* group, std::initializer_list<QWidget*> widgets)
{
    auto* frame = Named(new MFrame(group), name);
    auto* layout = Tight(new QHBoxLayout(frame));
    for (QWidget* widget : widgets)
    {
        widget->setParent(frame);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return frame;
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("EffectsTabWidget", text);
}
}

EffectsTabWidget::UI::UI(EffectsTabWidget* page)
{
    cursorEffectsGroup = Named(new MFrame(page), "cursorEffectsGroup");
    cursorOptionsLabel = Named(new MLabel(cursorEffectsGroup), "cursorOptionsLabel");
    enableCursorEffects = Named(new QCheckBox(cursorEffectsGroup), "enableCursorEffects");
    enableEffectsCursorLabel = Named(new MLabel(cursorEffectsGroup), "enableEffectsCursorLabel");
    highlighCursorCheckBox = Named(new QCheckBox(cursorEffectsGroup), "highlighCursorCheckBox");
    highlightCursorLabel = Named(new MLabel(cursorEffectsGroup), "highlightCursorLabel");
    highligtColorButton = Named(new ColorButton(cursorEffectsGroup), "highligtColorButton");
    highligtColorButton->SetAlphaEnabled(true);
    highligtColorButton->SetMaximumAlpha(MAXIMUM_HIGHLIGHT_ALPHA);
    highlightSizeLabel = Named(new MLabel(cursorEffectsGroup), "highlightSizeLabel");
    highlightSizeSlider = Named(new QSlider(Qt::Horizontal, cursorEffectsGroup), "highlightSizeSlider");
    highlightClicksCheckBox = Named(new QCheckBox(cursorEffectsGroup), "highlightClicksCheckBox");
    highlightClicksLabel = Named(new MLabel(cursorEffectsGroup), "highlightClicksLabel");
    highlightClicksLeftButton = Named(new ColorButton(cursorEffectsGroup), "highlightClicksLeftButton");
    highlightClicksRightButton = Named(new ColorButton(cursorEffectsGroup), "highlightClicksRightButton");
    mouseClickSoundCheckBox = Named(new QCheckBox(cursorEffectsGroup), "mouseClickSoundCheckBox");
    mouseClickSoundLabel = Named(new MLabel(cursorEffectsGroup), "mouseClickSoundLabel");
    mouseClickSoundBox = Named(new ClickSoundComboBox(cursorEffectsGroup), "mouseClickSoundBox");
    deleteCustomAudio = Named(new QPushButton(cursorEffectsGroup), "deleteCustomAudio");
    deleteCustomAudio->setIcon(page->style()->standardIcon(QStyle::SP_TrashIcon));
    resetToDefaultButton = Named(new QPushButton(cursorEffectsGroup), "resetToDefaultButton");
    cursorHighlighPreview = Named(new CursorHighlightPreviewWidget(cursorEffectsGroup), "cursorHighlighPreview");

    keystrokeEffectsGroup = Named(new MFrame(page), "keystrokeEffectsGroup");
    keystrokeLabel = Named(new MLabel(keystrokeEffectsGroup), "keystrokeLabel");
    radioButtonGroup = Named(new QButtonGroup(keystrokeEffectsGroup), "radioButtonGroup");
    disableCaptureKeystrokesButton = Named(new QRadioButton(keystrokeEffectsGroup), "disableCaptureKeystrokesButton");
    disableCaptureKeystrokesLabel = Named(new MLabel(keystrokeEffectsGroup), "disableCaptureKeystrokesLabel");
    keystrokesShortcutOnlyButton = Named(new QRadioButton(keystrokeEffectsGroup), "keystrokesShortcutOnlyButton");
    keystrokesShortcutsOnlyLabel = Named(new MLabel(keystrokeEffectsGroup), "keystrokesShortcutsOnlyLabel");
    allKeystrokesButton = Named(new QRadioButton(keystrokeEffectsGroup), "allKeystrokesButton");
    allKeystrokesLabel = Named(new MLabel(keystrokeEffectsGroup), "allKeystrokesLabel");
    radioButtonGroup->setExclusive(true);
    for (QRadioButton* button : {disableCaptureKeystrokesButton, keystrokesShortcutOnlyButton, allKeystrokesButton})
        radioButtonGroup->addButton(button);

    Util::bindWidgets(enableEffectsCursorLabel, enableCursorEffects);
    Util::bindWidgets(highlightCursorLabel, highlighCursorCheckBox);
    Util::bindWidgets(highlightClicksLabel, highlightClicksCheckBox);
    Util::bindWidgets(mouseClickSoundLabel, mouseClickSoundCheckBox);
    Util::bindWidgets(disableCaptureKeystrokesLabel, disableCaptureKeystrokesButton);
    Util::bindWidgets(keystrokesShortcutsOnlyLabel, keystrokesShortcutOnlyButton);
    Util::bindWidgets(allKeystrokesLabel, allKeystrokesButton);

    // Cursor group.
    MFrame* showCursorFrame
        = RowFrame("showCursorFrame", cursorEffectsGroup, {enableCursorEffects, enableEffectsCursorLabel});
    MFrame* highlightCursorFrame = RowFrame("highlightCursorFrame", cursorEffectsGroup,
                                            {highlighCursorCheckBox, highlightCursorLabel, highligtColorButton});
    MFrame* highlightSizeFrame
        = RowFrame("highlightSizeFrame", cursorEffectsGroup, {highlightSizeLabel, highlightSizeSlider});
    MFrame* highlightClicksButtonFrame = RowFrame(
        "highlightClicksButtonFrame", cursorEffectsGroup,
        {highlightClicksLeftButton, Util::createSpacer(cursorEffectsGroup, QStringLiteral("verticalSeparator")),
         highlightClicksRightButton});
    MFrame* highlightClicksFrame
        = RowFrame("highlightClicksFrame", cursorEffectsGroup,
                   {highlightClicksCheckBox, highlightClicksLabel, highlightClicksButtonFrame});
    MFrame* mouseClickSoundFrame
        = RowFrame("mouseClickSoundFrame", cursorEffectsGroup, {mouseClickSoundCheckBox, mouseClickSoundLabel});
    MFrame* customSoundFrame
        = RowFrame("customSoundFrame", cursorEffectsGroup, {mouseClickSoundBox, deleteCustomAudio});
    auto* previewFrame = Named(new MFrame(cursorEffectsGroup), "cursorHighlighPreviewFrame");
    Tight(new QHBoxLayout(previewFrame))->addWidget(cursorHighlighPreview);

    auto* cursorLayout = Tight(new QGridLayout(cursorEffectsGroup));
    cursorLayout->addWidget(cursorOptionsLabel, 0, 0, 1, 2);
    cursorLayout->addWidget(showCursorFrame, 1, 0, 1, 2);
    cursorLayout->addWidget(highlightCursorFrame, 2, 0, 1, 2);
    cursorLayout->addWidget(highlightSizeFrame, 3, 0);
    cursorLayout->addWidget(highlightClicksFrame, 4, 0);
    cursorLayout->addWidget(mouseClickSoundFrame, 5, 0);
    cursorLayout->addWidget(customSoundFrame, 6, 0);
    cursorLayout->addWidget(previewFrame, 1, 2, 4, 1, Qt::AlignRight | Qt::AlignTop);
    cursorLayout->addWidget(resetToDefaultButton, 5, 2, 2, 1, Qt::AlignRight | Qt::AlignBottom);

    // Keystroke group.
    auto* keystrokeLayout = Tight(new QGridLayout(keystrokeEffectsGroup));
    keystrokeLayout->addWidget(keystrokeLabel, 0, 0, 1, 2);
    keystrokeLayout->addWidget(disableCaptureKeystrokesButton, 1, 0);
    keystrokeLayout->addWidget(disableCaptureKeystrokesLabel, 1, 1);
    keystrokeLayout->addWidget(keystrokesShortcutOnlyButton, 2, 0);
    keystrokeLayout->addWidget(keystrokesShortcutsOnlyLabel, 2, 1);
    keystrokeLayout->addWidget(allKeystrokesButton, 3, 0);
    keystrokeLayout->addWidget(allKeystrokesLabel, 3, 1);
    keystrokeLayout->setColumnStretch(1, 1);

    auto* pageLayout = Tight(new QVBoxLayout(page));
    pageLayout->addWidget(cursorEffectsGroup);
    pageLayout->addWidget(Util::createSpacer(page, QStringLiteral("separator")));
    pageLayout->addWidget(keystrokeEffectsGroup);
    pageLayout->addStretch();

    Retranslate();
}

void EffectsTabWidget::UI::Retranslate()
{
    cursorOptionsLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Cursor options")));
    enableEffectsCursorLabel->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Show cursor on recording")));
    highlightCursorLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Highlight cursor")));
    highlightSizeLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Size:")));
    highlightClicksLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Highlight clicks")));
    mouseClickSoundLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Mouse click sound")));
    resetToDefaultButton->setText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Reset")));
    keystrokeLabel->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Keystroke recording opetions")));
    disableCaptureKeystrokesLabel->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Do not capture keystrokes")));
    keystrokesShortcutsOnlyLabel->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Keyboard shortcuts only")));
    allKeystrokesLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "All keystrokes")));
}
}
