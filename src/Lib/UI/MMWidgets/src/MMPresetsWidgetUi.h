/*
 * Gives access to the widgets that the constructor creates beneath the given KFrame. The pointers
 * do not own anything: Qt deletes the widgets with that frame, so none of them may be used after
 * it is gone.
 */
#pragma once

#include <KorvelWidget/KFrame.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace Korvel::Rv::UI
{
// The child widgets of the output preset chooser.
struct MMPresetsWidgetUi
{
    explicit MMPresetsWidgetUi(KFrame* widget);
    // Sets the texts again (construction and language change).
    void Retranslate();

    KFrame* centralFrame;
    KFrame* presetsFrame;
    QLabel* presetsLabel;
    QComboBox* presetsComboBox;
    KFrame* qualityFrame;
    QLabel* qualityLabel;
    QLabel* smallerSizeLabel;
    QSlider* qualitySlider;
    QLabel* higherQualityLabel;
    KFrame* accelerationFrame;
    QLabel* velocopyLabel;
    QCheckBox* velocopyCheckBox;
    // The four icons start hidden, unlike the check box in the same frame.
    QLabel* velocopyIcon;
    QLabel* nvidiaAccelerationIcon;
    QLabel* amfAccelerationIcon;
    QLabel* intelHWIcon;
    KFrame* resolutionFrame;
    QLabel* resolutionLabel;
    QLabel* resolutionValueLabel;
    KFrame* fileSizeFrame;
    QLabel* fileSizeLabel;
    QLabel* fileSizeValueLabel;
};
}
