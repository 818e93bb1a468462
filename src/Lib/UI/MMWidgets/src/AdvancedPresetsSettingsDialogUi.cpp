/*
 * Builds the widget tree of the advanced preset settings dialog: labelled rows for resolution,
 * fit, frame rate, sample rate and channels, a row with the two side fields and the aspect lock,
 * and the Save and Cancel buttons. The constructor creates the rows first and stacks them in one
 * column at the end. It connects no signals and fills no lists; the dialog does both through the
 * pointers stored here.
 */
#include "AdvancedPresetsSettingsDialogUi.h"

#include "FormHelpers.h"

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/WidgetUtil.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace Korvel::Rv::UI
{
using Form::Named;
using Form::Tight;

namespace
{
// Uses the same translation context as the dialog's own code. The labels are translated once,
// while the widgets are being built.
QString Translate(const char* text)
{
    return QCoreApplication::translate("AdvancedPresetsSettingsDialog", text);
}

// A row frame with a label and a combo box.
KFrame* LabelledRow(QWidget* parent, const char* frameName, const char* labelName, const char* labelText,
                    const char* boxName, QLabel** label, QComboBox** box)
{
    auto* frame = Named(new KFrame(parent), frameName);
    *label = Named(new QLabel(Translate(labelText), frame), labelName);
    *box = Named(new QComboBox(frame), boxName);
    // The constructor below casts the fit row's layout back to QHBoxLayout, so this type must not
    // change without that cast.
    auto* row = Tight(new QHBoxLayout(frame));
    row->addWidget(*label);
    row->addWidget(*box);
    return frame;
}

QLineEdit* SideEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new QLineEdit(parent), name);
    // The range is that of a non-negative int, which is how the dialog reads the field. The
    // export's size limits are not enforced here, since they would get in the way of half-typed
    // numbers; an emptied field is possible and reads as 0.
    edit->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), edit));
    Korvel::Util::RemoveMacFocusBorder(edit);
    return edit;
}

// One line on each side of the lock button visually ties the width to the height.
QFrame* TieLine(QWidget* parent, const char* name)
{
    auto* line = Named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    return line;
}
}

AdvancedPresetsSettingsDialogUi::AdvancedPresetsSettingsDialogUi(QDialog* dialog)
{
    centralFrame = Named(new KFrame(dialog), "centralFrame");
    // The dialog's constructor fixes the window size through this layout, so it has to exist by
    // then.
    Tight(new QVBoxLayout(dialog))->addWidget(centralFrame);

    resolutionPresetsFrame = LabelledRow(centralFrame, "resolutionPresetsFrame", "resolutionLabel",
                                         "Video resolution:", "resolutionComboBox", &resolutionLabel,
                                         &resolutionComboBox);

    resolutionEditFrame = Named(new KFrame(centralFrame), "resolutionEditFrame");
    widthLineEdit = SideEdit(resolutionEditFrame, "widthLineEdit");
    resolutionTieLeftFrame = TieLine(resolutionEditFrame, "resolutionTieLeftFrame");
    resolutionTieButton = Named(new QToolButton(resolutionEditFrame), "resolutionTieButton");
    resolutionTieButton->setCursor(Qt::PointingHandCursor);
    resolutionTieRightFrame = TieLine(resolutionEditFrame, "resolutionTieRightFrame");
    heightLineEdit = SideEdit(resolutionEditFrame, "heightLineEdit");
    auto* editRow = Tight(new QHBoxLayout(resolutionEditFrame));
    // The stretch comes first and pushes the fields to the right edge; the loop's order is the
    // order from left to right.
    editRow->addStretch();
    for (QWidget* widget : std::initializer_list<QWidget*>{widthLineEdit, resolutionTieLeftFrame, resolutionTieButton,
                                                            resolutionTieRightFrame, heightLineEdit})
        editRow->addWidget(widget);

    fitInFrame = LabelledRow(centralFrame, "fitInFrame", "fitInFrameLabel", "Video fit:", "fitInFrameComboBox",
                             &fitInFrameLabel, &fitInFrameComboBox);
    // Aligned left, the box keeps its preferred width instead of filling its cell, and the info
    // button added afterwards sits to its right.
    auto* fitRow = static_cast<QHBoxLayout*>(fitInFrame->layout());
    fitRow->setAlignment(fitInFrameComboBox, Qt::AlignLeft);
    fitInFrameInfoButton = Named(new QPushButton(fitInFrame), "fitInFrameInfoButton");
    Korvel::Util::ApplyWidgetStyle(fitInFrameInfoButton, "QuestionButton", "SubStyle");
    fitRow->addWidget(fitInFrameInfoButton);

    // Frame rate, sample rate and channels each get a frame of their own, so that the dialog can
    // disable video and audio rows separately.
    fpsFrame = LabelledRow(centralFrame, "fpsFrame", "fpsLabel", "Video FPS:", "fpsComboBox", &fpsLabel, &fpsComboBox);
    sampleRateFrame = LabelledRow(centralFrame, "sampleRateFrame", "sampleRateLabel", "Audio sample rate:",
                                  "sampleRateComboBox", &sampleRateLabel, &sampleRateComboBox);
    audioChannelsFrame = LabelledRow(centralFrame, "audioChannelsFrame", "audioChannelsLabel", "Audio channels:",
                                     "audioChannelsComboBox", &audioChannelsLabel, &audioChannelsComboBox);

    buttonsFrame = Named(new KFrame(centralFrame), "buttonsFrame");
    cancelSaveButtons = Named(new QDialogButtonBox(buttonsFrame), "cancelSaveButtons");
    saveButton = Named(new QPushButton(Translate("Save"), cancelSaveButtons), "saveButton");
    cancelButton = Named(new QPushButton(Translate("Cancel"), cancelSaveButtons), "cancelButton");
    // The roles make the button box emit accepted for Save and rejected for Cancel, the two
    // signals the dialog listens to. The left-to-right order of the buttons is up to
    // QDialogButtonBox and follows the platform.
    cancelSaveButtons->addButton(saveButton, QDialogButtonBox::AcceptRole);
    cancelSaveButtons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    auto* buttonsRow = Tight(new QHBoxLayout(buttonsFrame));
    buttonsRow->addStretch();
    buttonsRow->addWidget(cancelSaveButtons);

    // The order of these calls is the order on screen, with separators between frame size, rates
    // and channels, and buttons.
    auto* column = Tight(new QVBoxLayout(centralFrame));
    column->addWidget(resolutionPresetsFrame);
    column->addWidget(resolutionEditFrame);
    column->addWidget(fitInFrame);
    column->addWidget(Korvel::Util::createSpacer(centralFrame, "separator1"));
    column->addWidget(fpsFrame);
    column->addWidget(sampleRateFrame);
    column->addWidget(audioChannelsFrame);
    column->addWidget(Korvel::Util::createSpacer(centralFrame, "separator2"));
    column->addWidget(buttonsFrame);
}
}
