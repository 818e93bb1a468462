/*
 * Builds the widget tree of the export dialog in one pass: frames and controls first, then the
 * layouts, then the texts. The dialog owns everything through Qt parents, and the struct keeps
 * plain pointers for ConvertDialog to connect and read. Texts are set only in Retranslate, so a
 * language change can run it again without rebuilding anything.
 */
#include "ConvertDialogUi.h"

#include <MMWidgets/MMPresetsWidget.h>

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/WidgetUtil.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// The context is part of the lookup key, and OnBrowse uses the same one for its title. Under
// another context the catalogue entries would not be found and the English text would show.
QString Translate(const char* text)
{
    return QCoreApplication::translate("ConvertDialog", text);
}

// Sets the name by which style sheet selectors and findChild reach the object, so renaming one
// affects both. Returning the object's own type lets creation and naming stand in one expression.
template <class Object>
Object* Named(Object* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Margins 0 and spacing 0, as every layout of the dialog has.
template <class Layout>
Layout* Tight(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A row of a label, a wide middle widget over two columns and a trailing widget.
void GridRow(QWidget* frame, QWidget* label, QWidget* middle, QWidget* trailing)
{
    auto* grid = Tight(new QGridLayout(frame));
    grid->addWidget(label, 0, 0);
    grid->addWidget(middle, 0, 1, 1, 2);
    grid->addWidget(trailing, 0, 3);
}
}

ConvertDialogUi::ConvertDialogUi(QDialog* dialog)
{
    centralFrame = Named(new MFrame(dialog), "centralFrame");

    fileNameFrame = Named(new MFrame(centralFrame), "fileNameFrame");
    fileNameLabel = Named(new QLabel(fileNameFrame), "fileNameLabel");
    fileNameLineEdit = Named(new QLineEdit(fileNameFrame), "fileNameLineEdit");
    // Holds until a preset is selected; ConvertDialog reads it back as the first extension, dot
    // included.
    extensionLabel = Named(new QLabel(QStringLiteral(".mp4"), fileNameFrame), "extensionLabel");

    saveToFrame = Named(new MFrame(centralFrame), "saveToFrame");
    saveToLabel = Named(new QLabel(saveToFrame), "saveToLabel");
    saveToComboBox = Named(new QComboBox(saveToFrame), "saveToComboBox");
    browseButton = Named(new QPushButton(saveToFrame), "browseButton");

    presetsFrame = Named(new MFrame(centralFrame), "presetsFrame");
    presetsWidget = Named(new Korvel::Rv::UI::MMPresetsWidget(presetsFrame), "presetsWidget");

    buttonsFrame = Named(new MFrame(centralFrame), "buttonsFrame");
    advancedPresetsSettingsButton = Named(new QPushButton(buttonsFrame), "advancedPresetsSettingsButton");
    cancelSaveButtons = Named(new QDialogButtonBox(buttonsFrame), "cancelSaveButtons");
    saveButton = Named(new QPushButton(buttonsFrame), "saveButton");
    cancelButton = Named(new QPushButton(buttonsFrame), "cancelButton");
    // The roles make a click on Save emit the box's accepted() and a click on Cancel its
    // rejected(). The box becomes the parent of both buttons.
    cancelSaveButtons->addButton(saveButton, QDialogButtonBox::AcceptRole);
    cancelSaveButtons->addButton(cancelButton, QDialogButtonBox::RejectRole);

    GridRow(fileNameFrame, fileNameLabel, fileNameLineEdit, extensionLabel);
    GridRow(saveToFrame, saveToLabel, saveToComboBox, browseButton);
    Tight(new QVBoxLayout(presetsFrame))->addWidget(presetsWidget);
    auto* buttonsRow = Tight(new QHBoxLayout(buttonsFrame));
    buttonsRow->addWidget(advancedPresetsSettingsButton);
    // Takes up the spare width, which keeps Settings at the left edge and Save and Cancel at the
    // right.
    buttonsRow->addStretch();
    buttonsRow->addWidget(cancelSaveButtons);

    auto* column = Tight(new QVBoxLayout(centralFrame));
    column->addWidget(fileNameFrame);
    column->addWidget(saveToFrame);
    column->addWidget(Korvel::Util::createSpacer(centralFrame, QStringLiteral("separator1")));
    column->addWidget(presetsFrame);
    column->addWidget(Korvel::Util::createSpacer(centralFrame, QStringLiteral("separator2")));
    column->addWidget(buttonsFrame);
    Tight(new QVBoxLayout(dialog))->addWidget(centralFrame);

    Korvel::Util::RemoveMacFocusBorder(fileNameLineEdit);
    // Has to follow the creation of the widgets, as it writes through their pointers.
    Retranslate();
}

// The extension label is left out: its text is part of the output path, not a translatable word.
void ConvertDialogUi::Retranslate()
{
    fileNameLabel->setText(Translate("File name:"));
    saveToLabel->setText(Translate("Save to:"));
    browseButton->setText(Translate("Browse"));
    advancedPresetsSettingsButton->setText(Translate("Settings"));
    saveButton->setText(Translate("Save"));
    cancelButton->setText(Translate("Cancel"));
}
}
