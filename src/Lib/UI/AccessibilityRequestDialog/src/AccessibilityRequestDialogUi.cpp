#include "AccessibilityRequestDialogUi.h"

#include "Korvel/App/ICustomizationManager.h"
#include "KorvelWidget/KFrame.h"
#include "Native/AccessibilitySettingsPage.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace Korvel::Rv::UI
{
namespace
{
// A box layout without margins and spacing over `owner`, filled in the given order; a null
// entry stands for a stretch.
void Arrange(QWidget* owner, QBoxLayout::Direction direction, const QList<QWidget*>& items)
{
    auto* layout = new QBoxLayout(direction, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* item : items)
    {
        if (item)
            layout->addWidget(item);
        else
            layout->addStretch();
    }
}

template <class Widget>
Widget* Named(QWidget* parent, const char* objectName)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}
}

AccessibilityRequestDialog::UI::UI(AccessibilityRequestDialog* dialog,
                                   const std::shared_ptr<const App::ICustomizationManager>& customization)
    : m_dialog(dialog)
    , m_customization(customization)
{
    mainFrame = Named<KFrame>(dialog, "mainFrame");
    closeButtonFrame = Named<KFrame>(mainFrame, "closeButtonFrame");
    linkAndPictureFrame = Named<KFrame>(mainFrame, "linkAndPictureFrame");
    linkFrame = Named<KFrame>(linkAndPictureFrame, "linkFrame");
    labelsAndButtonsFrame = Named<KFrame>(mainFrame, "labelsAndButtonsFrame");
    buttonsFrame = Named<KFrame>(labelsAndButtonsFrame, "buttonsFrame");
    closeButton = Named<QPushButton>(closeButtonFrame, "closeButton");
    linkLabel = Named<QLabel>(linkFrame, "linkLabel");
    headerLabel = Named<QLabel>(labelsAndButtonsFrame, "headerLabel");
    descriptionLabel = Named<QLabel>(labelsAndButtonsFrame, "descriptionLabel");
    instructionHeaderLabel = Named<QLabel>(labelsAndButtonsFrame, "instructionHeaderLabel");
    firstInstructionPointLabel = Named<QLabel>(labelsAndButtonsFrame, "firstInstructionPointLabel");
    secondInstructionPointLabel = Named<QLabel>(labelsAndButtonsFrame, "secondInstructionPointLabel");
    thirdInstructionPointLabel = Named<QLabel>(labelsAndButtonsFrame, "thirdInstructionPointLabel");
    denyButton = Named<QPushButton>(buttonsFrame, "denyButton");
    preferencesButton = Named<QPushButton>(buttonsFrame, "preferencesButton");

    Arrange(dialog, QBoxLayout::TopToBottom, {mainFrame});
    Arrange(mainFrame, QBoxLayout::LeftToRight, {closeButtonFrame, nullptr, linkAndPictureFrame, labelsAndButtonsFrame});
    Arrange(closeButtonFrame, QBoxLayout::TopToBottom, {closeButton, nullptr});
    Arrange(linkAndPictureFrame, QBoxLayout::TopToBottom, {nullptr, linkFrame});
    Arrange(linkFrame, QBoxLayout::LeftToRight, {linkLabel});
    Arrange(labelsAndButtonsFrame, QBoxLayout::TopToBottom,
            {headerLabel, descriptionLabel, nullptr, instructionHeaderLabel, firstInstructionPointLabel,
             secondInstructionPointLabel, thirdInstructionPointLabel, buttonsFrame});
    Arrange(buttonsFrame, QBoxLayout::LeftToRight, {denyButton, preferencesButton});
}

QList<QWidget*> AccessibilityRequestDialog::UI::DragHandles() const
{
    return {mainFrame,
            closeButtonFrame,
            linkAndPictureFrame,
            labelsAndButtonsFrame,
            headerLabel,
            descriptionLabel,
            instructionHeaderLabel,
            firstInstructionPointLabel,
            secondInstructionPointLabel,
            thirdInstructionPointLabel,
            m_dialog};
}

void AccessibilityRequestDialog::UI::Retranslate()
{
    // The product name comes from the customization file and goes into rich text: escaped.
    const QString productName =
        m_customization ? QString::fromUtf8(m_customization->GetProductNameWithOrganization().c_str()).toHtmlEscaped()
                        : QString();
    const QString linkColor = m_dialog->property("linkColor").toString();
    const QString lineHeight = m_dialog->property("lineHeight").toString();
    const QString headerLineHeight = m_dialog->property("headerLineHeight").toString();

    linkLabel->setText(QCoreApplication::translate(
                           "AccessibilityRequestDialog",
                           "<a href=\"stub\" style=\"%1\">Learn more about access permissions</a>")
                           .arg(linkColor));
    headerLabel->setText(
        QCoreApplication::translate("AccessibilityRequestDialog",
                                    "<p style=\"%1\">We've noticed you are trying to select a part of the window.</p>")
            .arg(headerLineHeight));
    descriptionLabel->setText(
        QCoreApplication::translate("AccessibilityRequestDialog",
                                    "<div style=\"%1\">%2 can automatically select main window panes only (no "
                                    "frames, menus or browser tabs).</div>")
            .arg(lineHeight, productName));
    instructionHeaderLabel->setText(
        QCoreApplication::translate("AccessibilityRequestDialog", "Grant the application access to your screen:"));
    firstInstructionPointLabel->setText(
        QCoreApplication::translate(
            "AccessibilityRequestDialog",
            "<p style=\"%1\">Go to Security & Privacy preferences, located in System Preferences.</p>")
            .arg(lineHeight));
    secondInstructionPointLabel->setText(
        QCoreApplication::translate("AccessibilityRequestDialog",
                                    "<p style=\"%1\">Add %2 to the list of trusted applications.</p>")
            .arg(lineHeight, productName));
    thirdInstructionPointLabel->setText(
        QCoreApplication::translate("AccessibilityRequestDialog",
                                    "<p style=\"%1\">Try selecting window panes again!</p>")
            .arg(lineHeight));
    denyButton->setText(QCoreApplication::translate("AccessibilityRequestDialog", "Deny"));
    // The button opens the desktop's settings page where there is one; otherwise it only closes.
    if (::Native::AccessibilitySettingsPage())
        preferencesButton->setText(QCoreApplication::translate("AccessibilityRequestDialog", "Open System Preferences"));
    else
        preferencesButton->setText(QCoreApplication::translate("AccessibilityRequestDialog", "Close"));
}
}
