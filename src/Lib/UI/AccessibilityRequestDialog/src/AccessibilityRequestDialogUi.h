#pragma once

#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"

#include <QList>

class KFrame;
class QLabel;
class QPushButton;

namespace Korvel::Rv::UI
{
// The widgets of the request, built in code, and their texts.
class AccessibilityRequestDialog::UI
{
public:
    UI(AccessibilityRequestDialog* dialog, const std::shared_ptr<const App::ICustomizationManager>& customization);

    // The texts in the current language, with the dialog's style properties filled in.
    void Retranslate();

    // The widgets by which the frameless dialog can be dragged.
    QList<QWidget*> DragHandles() const;

    KFrame* mainFrame = nullptr;
    KFrame* closeButtonFrame = nullptr;
    KFrame* linkAndPictureFrame = nullptr;
    KFrame* linkFrame = nullptr;
    KFrame* labelsAndButtonsFrame = nullptr;
    KFrame* buttonsFrame = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* linkLabel = nullptr;
    QLabel* headerLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* instructionHeaderLabel = nullptr;
    QLabel* firstInstructionPointLabel = nullptr;
    QLabel* secondInstructionPointLabel = nullptr;
    QLabel* thirdInstructionPointLabel = nullptr;
    QPushButton* denyButton = nullptr;
    QPushButton* preferencesButton = nullptr;

private:
    AccessibilityRequestDialog* m_dialog;
    std::shared_ptr<const App::ICustomizationManager> m_customization;
};
}
