/*
 * Holds pointers to widgets that belong to the dialog given to the constructor; the struct deletes
 * none of them, and they dangle once that dialog is gone.
 */
#pragma once

class MFrame;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Korvel::Rv::UI
{
class MMPresetsWidget;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The child widgets of the export dialog, named for the style sheet, with their texts.
struct ConvertDialogUi
{
    explicit ConvertDialogUi(QDialog* dialog);
    void Retranslate();

    MFrame* centralFrame;
    MFrame* fileNameFrame;
    QLabel* fileNameLabel;
    QLineEdit* fileNameLineEdit;
    // Includes the leading dot, as in ".mp4", because the output path appends it unchanged.
    QLabel* extensionLabel;
    MFrame* saveToFrame;
    QLabel* saveToLabel;
    QComboBox* saveToComboBox;
    QPushButton* browseButton;
    MFrame* presetsFrame;
    Korvel::Rv::UI::MMPresetsWidget* presetsWidget;
    MFrame* buttonsFrame;
    QPushButton* advancedPresetsSettingsButton;
    QDialogButtonBox* cancelSaveButtons;
    QPushButton* saveButton;
    QPushButton* cancelButton;
};
}
