#pragma once

#include "ConvertationDialog/ConvertationDialog.h"

class KFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace Korvel::Rv::UI
{
// The dialog's widgets, named for the style sheet.
class ConvertationDialog::UI
{
public:
    explicit UI(QDialog* dialog);

    void SetupProgressFrame();
    void SetupSuccessFrame();
    void Retranslate();

    QStackedWidget* stackedWidget;
    KFrame* progressCentralFrame;
    KFrame* progressFrame;
    KFrame* formatAndAccelerationFrame;
    QLabel* saveFormatLabel;
    QLabel* accelerationLabel;
    QProgressBar* progressBar;
    KFrame* progressTimeFrame;
    QLabel* elapsedTimeLabel;
    QLabel* remainedTimeLabel;
    QLabel* progressDescriptionLabel;
    QPushButton* cancelButton;
    KFrame* successCentralFrame;
    KFrame* successFrame;
    QLabel* successText;
    QPushButton* successButton;
};
}
