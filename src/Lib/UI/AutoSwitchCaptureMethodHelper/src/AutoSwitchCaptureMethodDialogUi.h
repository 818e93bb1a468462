#pragma once

#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodDialog.h"

#include <QList>

class KFrame;
class QLabel;
class QPushButton;

namespace Korvel::Rv::UI
{
// The widgets of the notice, built in code, and their texts.
class AutoSwitchCaptureMethodDialog::UI
{
public:
    UI(AutoSwitchCaptureMethodDialog* dialog, const std::shared_ptr<App::ICustomizationManager>& customization);

    // The texts in the current language, with the dialog's style properties filled in.
    void Retranslate();

    // The widgets by which the frameless dialog can be dragged.
    QList<QWidget*> DragHandles() const;

    KFrame* mainFrame = nullptr;
    KFrame* supportLinkFrame = nullptr;
    KFrame* labelsAndButtonsFrame = nullptr;
    KFrame* buttonsFrame = nullptr;
    KFrame* closeButtonFrame = nullptr;
    QLabel* supportLinkLabel = nullptr;
    QLabel* headerLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* instructionHeaderLabel = nullptr;
    QLabel* firstInstructionPointLabel = nullptr;
    QLabel* secondInstructionPointLabel = nullptr;
    QPushButton* instructionButton = nullptr;
    QPushButton* videoSettingsButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    AutoSwitchCaptureMethodDialog* m_dialog;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> m_customization;
};
}
