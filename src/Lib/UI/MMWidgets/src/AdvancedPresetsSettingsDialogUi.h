/*
 * Gathers pointers to the controls of one dialog, so that the dialog's code can reach each of them
 * by name once the constructor has run.
 */
#pragma once

#include <KorvelWidget/KFrame.h>

// Forward declarations are enough here because the members are only pointers; KFrame comes with
// its header.
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Korvel::Rv::UI
{
// The child widgets of the advanced output settings dialog, built with their fixed texts.
struct AdvancedPresetsSettingsDialogUi
{
    explicit AdvancedPresetsSettingsDialogUi(QDialog* dialog);

    // Plain pointers: the struct declares no destructor and deletes nothing, so it must not be
    // used after the dialog's widgets are gone.
    KFrame* centralFrame;
    KFrame* resolutionPresetsFrame;
    QLabel* resolutionLabel;
    QComboBox* resolutionComboBox;
    KFrame* resolutionEditFrame;
    QLineEdit* widthLineEdit;
    QFrame* resolutionTieLeftFrame;
    QToolButton* resolutionTieButton;
    QFrame* resolutionTieRightFrame;
    QLineEdit* heightLineEdit;
    KFrame* fitInFrame;
    QLabel* fitInFrameLabel;
    QComboBox* fitInFrameComboBox;
    QPushButton* fitInFrameInfoButton;
    KFrame* fpsFrame;
    QLabel* fpsLabel;
    QComboBox* fpsComboBox;
    KFrame* sampleRateFrame;
    QLabel* sampleRateLabel;
    QComboBox* sampleRateComboBox;
    KFrame* audioChannelsFrame;
    QLabel* audioChannelsLabel;
    QComboBox* audioChannelsComboBox;
    KFrame* buttonsFrame;
    QDialogButtonBox* cancelSaveButtons;
    QPushButton* saveButton;
    QPushButton* cancelButton;
};
}
