/*
 * Declares the form that holds the Files page's controls as direct pointers for the page to use.
 */
#pragma once

#include "SettingsDialog/Widgets/Files/FilesTabWidget.h"

class MLabel;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace Korvel::Rv::UI
{
// The controls of the Files page, laid out; texts in the context "FilesTabWidget".
class FilesTabWidget::UI
{
public:
    // Installs a layout on the page, which must not have one yet, and leaves the texts to
    // Retranslate.
    explicit UI(FilesTabWidget* page);
    void Retranslate();

    // These pointers are valid after the constructor and as long as the page, their Qt ancestor,
    // keeps the widgets alive.
    MFrame* resultsSaveGroup;
    MFrame* resultsSaveFrame;
    MFrame* screenshotFormatFrame;
    MFrame* screenshotQualityFrame;
    MLabel* directoryResultsSaveLabel;
    MLabel* directoryResultsSaveWarningLabel;
    QComboBox* directoryResultsSave;
    QPushButton* selectDirectoryResultsSave;
    MFrame* deleteTemporaryFilesFrame;
    QCheckBox* deleteTemporaryFiles;
    MLabel* deleteTemporaryFilesLabel;
    MLabel* screenshotFormatLabel;
    QComboBox* screenshotFormat;
    MLabel* screenshotQualityLabel;
    QSlider* screenshotQualitySlider;
    MLabel* screenshotQualityValue;
};
}
