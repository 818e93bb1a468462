/*
 * Builds the notice as three columns in one frame: support link, texts with two buttons, and close
 * button. The constructor creates and places the widgets without any text; Retranslate fills them
 * in and can be repeated for a new language. Qt's parent-child tree owns the widgets, so the
 * pointers kept here are valid as long as the dialog's children are.
 */
#include "AutoSwitchCaptureMethodDialogUi.h"

#include "Korvel/App/ICustomizationManager.h"
#include "KorvelWidget/KFrame.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace Korvel::Rv::UI
{
namespace
{
// Giving the owner to the constructor installs the layout on it, so this works once per widget.
// Zero margins and spacing replace the defaults of the platform style.
template <class Layout>
Layout* MakeLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The parent owns the result. The object name is what findChild and style sheet selectors go by,
// so renaming a widget here breaks lookups such as that of "closeButton".
template <class Widget>
Widget* MakeWidget(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}
}

// Runs inside the dialog's initializer list, before its links opener and look-and-feel members
// exist. It may therefore use the dialog as a parent widget, but must not call the dialog's own
// Retranslate.
AutoSwitchCaptureMethodDialog::UI::UI(AutoSwitchCaptureMethodDialog* dialog,
                                      const std::shared_ptr<App::ICustomizationManager>& customization)
    : m_dialog(dialog)
    , m_customization(customization)
{
    auto* dialogLayout = MakeLayout<QVBoxLayout>(dialog);
    mainFrame = MakeWidget<KFrame>(dialog, "mainFrame");
    dialogLayout->addWidget(mainFrame);

    auto* mainLayout = MakeLayout<QHBoxLayout>(mainFrame);
    supportLinkFrame = MakeWidget<KFrame>(mainFrame, "supportLinkFrame");
    labelsAndButtonsFrame = MakeWidget<KFrame>(mainFrame, "labelsAndButtonsFrame");
    closeButtonFrame = MakeWidget<KFrame>(mainFrame, "closeButtonFrame");
    mainLayout->addWidget(supportLinkFrame);
    mainLayout->addWidget(labelsAndButtonsFrame);
    // Takes the spare width, which keeps the close button at the far edge.
    mainLayout->addStretch();
    mainLayout->addWidget(closeButtonFrame);

    auto* supportLayout = MakeLayout<QVBoxLayout>(supportLinkFrame);
    supportLinkLabel = MakeWidget<QLabel>(supportLinkFrame, "supportLinkLabel");
    // Pushes the support link to the bottom of its column.
    supportLayout->addStretch();
    supportLayout->addWidget(supportLinkLabel);

    auto* textsLayout = MakeLayout<QVBoxLayout>(labelsAndButtonsFrame);
    headerLabel = MakeWidget<QLabel>(labelsAndButtonsFrame, "headerLabel");
    descriptionLabel = MakeWidget<QLabel>(labelsAndButtonsFrame, "descriptionLabel");
    instructionHeaderLabel = MakeWidget<QLabel>(labelsAndButtonsFrame, "instructionHeaderLabel");
    firstInstructionPointLabel = MakeWidget<QLabel>(labelsAndButtonsFrame, "firstInstructionPointLabel");
    secondInstructionPointLabel = MakeWidget<QLabel>(labelsAndButtonsFrame, "secondInstructionPointLabel");
    buttonsFrame = MakeWidget<KFrame>(labelsAndButtonsFrame, "buttonsFrame");
    textsLayout->addWidget(headerLabel);
    textsLayout->addWidget(descriptionLabel);
    // Spare height goes between the description and the instructions, so the latter stay at the
    // bottom with the buttons.
    textsLayout->addStretch();
    textsLayout->addWidget(instructionHeaderLabel);
    textsLayout->addWidget(firstInstructionPointLabel);
    textsLayout->addWidget(secondInstructionPointLabel);
    textsLayout->addWidget(buttonsFrame);

    auto* buttonsLayout = MakeLayout<QHBoxLayout>(buttonsFrame);
    instructionButton = MakeWidget<QPushButton>(buttonsFrame, "instructionButton");
    videoSettingsButton = MakeWidget<QPushButton>(buttonsFrame, "videoSettingsButton");
    buttonsLayout->addWidget(instructionButton);
    buttonsLayout->addWidget(videoSettingsButton);

    auto* closeLayout = MakeLayout<QVBoxLayout>(closeButtonFrame);
    closeButton = MakeWidget<QPushButton>(closeButtonFrame, "closeButton");
    closeLayout->addWidget(closeButton);
    closeLayout->addStretch();
}

// The buttons, their frame and the support link label are left out, so a press on a button or the
// link is not taken for the start of a drag.
QList<QWidget*> AutoSwitchCaptureMethodDialog::UI::DragHandles() const
{
    return {mainFrame,
            supportLinkFrame,
            labelsAndButtonsFrame,
            closeButtonFrame,
            headerLabel,
            descriptionLabel,
            instructionHeaderLabel,
            firstInstructionPointLabel,
            secondInstructionPointLabel,
            m_dialog};
}

void AutoSwitchCaptureMethodDialog::UI::Retranslate()
{
    // The address comes from the customization file and goes into rich text: escaped, so that it
    // can neither break the link nor add markup; the link still opens the address as written.
    const QString address = QString::fromUtf8(m_customization->GetSupportEmailAddress().c_str());
    const QString shownAddress = QString(address).remove(QStringLiteral("mailto:"), Qt::CaseSensitive);
    // Read anew at each call, so a changed style sheet takes effect with the next Retranslate. The
    // values go into style attributes as they are and must be whole CSS declarations.
    const QString linkColor = m_dialog->property("linkColor").toString();
    const QString textColor = m_dialog->property("textColor").toString();
    const QString descriptionLineHeight = m_dialog->property("descriptionLineHeight").toString();
    const QString instructionLineHeight = m_dialog->property("instructionLineHeight").toString();

    // One arg call with three values fills the markers in a single pass. With chained calls an
    // address containing "%1" would have that part replaced by the link color.
    supportLinkLabel->setText(
        QCoreApplication::translate("AutoSwitchCaptureMethod", "Tech support: <a href=\"%1\" style=\"%2\">%3</a>")
            .arg(address.toHtmlEscaped(), linkColor, shownAddress.toHtmlEscaped()));
    // The context string and the source text together are the key into the translation files;
    // changing either here loses the existing translations. Translated texts must keep the
    // numbered markers.
    headerLabel->setText(QCoreApplication::translate("AutoSwitchCaptureMethod", "Please note:"));
    descriptionLabel->setText(
        QCoreApplication::translate("AutoSwitchCaptureMethod", "<div style=\"%1\">The program has automatically switched to the <font style=\"%2\">alternative "
                  "capture mode</font> because your graphics card settings are not defined correctly. Maybe you have "
                  "two graphics cards?</div>")
            .arg(descriptionLineHeight, textColor));
    instructionHeaderLabel->setText(QCoreApplication::translate("AutoSwitchCaptureMethod", "It's not difficult to fix this:"));
    firstInstructionPointLabel->setText(
        QCoreApplication::translate("AutoSwitchCaptureMethod", "<p style=\"%1\">Read and follow the full troubleshooting instruction.</p>").arg(instructionLineHeight));
    secondInstructionPointLabel->setText(
        QCoreApplication::translate("AutoSwitchCaptureMethod", "<p style=\"%1\">Go to the Video tab in Preferences and disable the \"Use alternative capture "
                  "mode\" option.</p>")
            .arg(instructionLineHeight));
    instructionButton->setText(QCoreApplication::translate("AutoSwitchCaptureMethod", "Troubleshooting"));
    videoSettingsButton->setText(QCoreApplication::translate("AutoSwitchCaptureMethod", "Video Preferences"));
}
}
