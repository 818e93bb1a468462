#pragma once

#include "SettingsDialog/Widgets/Effects/EffectsTabWidget.h"

class MFrame;
class MLabel;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace Korvel::Rv
{
class ColorButton;
namespace UI
{
class ClickSoundComboBox;
class CursorHighlightPreviewWidget;
}
}

namespace Korvel::Rv::UI
{
// The controls of the Effects page and their layout; texts in the context "EffectsTabWidget".
class EffectsTabWidget::UI
{
public:
    explicit UI(EffectsTabWidget* page);

    void Retranslate();

    MFrame* cursorEffectsGroup;
    MLabel* cursorOptionsLabel;
    QCheckBox* enableCursorEffects;
    MLabel* enableEffectsCursorLabel;
    QCheckBox* highlighCursorCheckBox;
    MLabel* highlightCursorLabel;
    ColorButton* highligtColorButton;
    MLabel* highlightSizeLabel;
    QSlider* highlightSizeSlider;
    QCheckBox* highlightClicksCheckBox;
    MLabel* highlightClicksLabel;
    ColorButton* highlightClicksLeftButton;
    ColorButton* highlightClicksRightButton;
    QCheckBox* mouseClickSoundCheckBox;
    MLabel* mouseClickSoundLabel;
    ClickSoundComboBox* mouseClickSoundBox;
    QPushButton* deleteCustomAudio;
    QPushButton* resetToDefaultButton;
    CursorHighlightPreviewWidget* cursorHighlighPreview;

    MFrame* keystrokeEffectsGroup;
    MLabel* keystrokeLabel;
    QButtonGroup* radioButtonGroup;
    QRadioButton* disableCaptureKeystrokesButton;
    MLabel* disableCaptureKeystrokesLabel;
    QRadioButton* keystrokesShortcutOnlyButton;
    MLabel* keystrokesShortcutsOnlyLabel;
    QRadioButton* allKeystrokesButton;
    MLabel* allKeystrokesLabel;
};
}
