/*
 * Builds the widget tree of the upload dialog and fills in its fixed texts. The constructor stacks
 * five bands in one central frame: account, input fields, a line on either side of them, estimate
 * and controls, and finishes with Retranslate. Small helpers give widgets their parent and object
 * name and strip layouts of margins and spacing, which leaves the look to the style sheet.
 * Behaviour is absent here: signals are connected by the dialog, which uses the stored pointers.
 */
#include "YouTubeSharingDialogUi.h"

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/MPixmapWidget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
namespace
{
// A widget added with an alignment keeps its preferred size in the cell; without one it is
// stretched to fill the cell.
constexpr Qt::Alignment LEFT_CENTRED = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment TOP_LEFT = Qt::AlignLeft | Qt::AlignTop;

// The parent owns the result, so callers may drop the pointer. Names need not be unique: both
// lines and both estimate separators share one, so a single style rule reaches each pair.
template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Passing the owner to the constructor installs the layout on it, and a widget can have just one.
// The zeros replace the margins and spacing that the platform style would add.
template <class Layout>
Layout* TightLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The context string is part of the lookup key and must match the one in the translation files.
// With no translation found, the source text is returned.
QString Text(const char* source)
{
    return QCoreApplication::translate("YouTubeSharingWidget", source);
}

// Without the bar, longer text can still be scrolled with the cursor or the wheel.
QPlainTextEdit* TextField(QWidget* parent, const char* name)
{
    auto* field = Named<QPlainTextEdit>(parent, name);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return field;
}
}

YouTubeSharingDialogUi::YouTubeSharingDialogUi(QDialog& dialog)
{
    centralFrame = Named<MFrame>(&dialog, "centralFrame");
    TightLayout<QHBoxLayout>(&dialog)->addWidget(centralFrame);
    auto* central = TightLayout<QVBoxLayout>(centralFrame);

    // The account row.
    auto* socialInfoFrame = Named<MFrame>(centralFrame, "socialInfoFrame");
    auto* social = TightLayout<QHBoxLayout>(socialInfoFrame);
    // No pointer is kept for the icon, since nothing but its object name is needed later.
    social->addWidget(Named<QLabel>(socialInfoFrame, "youTubeIconLabel"), 0, LEFT_CENTRED);
    youTubeLabel = Named<QLabel>(socialInfoFrame, "youTubeLabel");
    social->addWidget(youTubeLabel, 0, LEFT_CENTRED);
    // Pushes the account part to the right edge and leaves the service name on the left.
    social->addStretch();
    userPictureWidget = Named<MPixmapWidget>(socialInfoFrame, "userPictureWidget");
    social->addWidget(userPictureWidget, 0, LEFT_CENTRED);
    auto* userInfoFrame = Named<MFrame>(socialInfoFrame, "userInfoFrame");
    auto* userInfo = TightLayout<QVBoxLayout>(userInfoFrame);
    userNameLabel = Named<QLabel>(userInfoFrame, "userNameLabel");
    // The name comes from the service: shown as typed, never as markup.
    userNameLabel->setTextFormat(Qt::PlainText);
    signInButton = Named<QPushButton>(userInfoFrame, "signInButton");
    // SetLoginStatus shows one of these two at a time, and a hidden widget takes no room in the
    // layout.
    userInfo->addWidget(userNameLabel, 0, TOP_LEFT);
    userInfo->addWidget(signInButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    social->addWidget(userInfoFrame, 0, LEFT_CENTRED);
    // Has no alignment, so the line can take the full height of the row.
    social->addWidget(Named<QFrame>(socialInfoFrame, "socialInfoSeparator"));
    signOutButton = Named<QPushButton>(socialInfoFrame, "signOutButton");
    social->addWidget(signOutButton, 0, LEFT_CENTRED);
    central->addWidget(socialInfoFrame);
    central->addWidget(Named<QFrame>(centralFrame, "horizontalLine"));

    // The fields.
    auto* inputFrame = Named<MFrame>(centralFrame, "inputFrame");
    auto* input = TightLayout<QHBoxLayout>(inputFrame);
    auto* inputEditFrame = Named<MFrame>(inputFrame, "inputEditFrame");
    auto* edits = TightLayout<QGridLayout>(inputEditFrame);
    titleLabel = Named<QLabel>(inputEditFrame, "titleLabel");
    titleEdit = Named<QLineEdit>(inputEditFrame, "titleEdit");
    descriptionLabel = Named<QLabel>(inputEditFrame, "descriptionLabel");
    descriptionText = TextField(inputEditFrame, "descriptionText");
    tagsLabel = Named<QLabel>(inputEditFrame, "tagsLabel");
    tagsText = TextField(inputEditFrame, "tagsText");
    edits->addWidget(titleLabel, 0, 0, LEFT_CENTRED);
    edits->addWidget(titleEdit, 0, 1, TOP_LEFT);
    // The labels of the multi-line fields sit at the top, beside the first line of text.
    edits->addWidget(descriptionLabel, 1, 0, TOP_LEFT);
    edits->addWidget(descriptionText, 1, 1, TOP_LEFT);
    edits->addWidget(tagsLabel, 2, 0, TOP_LEFT);
    edits->addWidget(tagsText, 2, 1, TOP_LEFT);
    // Both columns are aligned to the top, so they start level even when their heights differ.
    input->addWidget(inputEditFrame, 0, Qt::AlignTop);

    auto* inputComboboxFrame = Named<MFrame>(inputFrame, "inputComboboxFrame");
    auto* combos = TightLayout<QGridLayout>(inputComboboxFrame);
    resolutionLabel = Named<QLabel>(inputComboboxFrame, "resolutionLabel");
    resolutionComboBox = Named<QComboBox>(inputComboboxFrame, "resolutionComboBox");
    categoryLabel = Named<QLabel>(inputComboboxFrame, "categoryLabel");
    categoryComboBox = Named<QComboBox>(inputComboboxFrame, "categoryComboBox");
    privacyLabel = Named<QLabel>(inputComboboxFrame, "privacyLabel");
    privacyComboBox = Named<QComboBox>(inputComboboxFrame, "privacyComboBox");
    errorLabel = Named<QLabel>(inputComboboxFrame, "errorLabel");
    // The dialog's size is fixed after construction, so a long message has to wrap inside its
    // column.
    errorLabel->setWordWrap(true);
    combos->addWidget(resolutionLabel, 0, 0, LEFT_CENTRED);
    combos->addWidget(resolutionComboBox, 0, 1, TOP_LEFT);
    combos->addWidget(categoryLabel, 1, 0, LEFT_CENTRED);
    combos->addWidget(categoryComboBox, 1, 1, TOP_LEFT);
    combos->addWidget(privacyLabel, 2, 0, LEFT_CENTRED);
    combos->addWidget(privacyComboBox, 2, 1, TOP_LEFT);
    // Row 3, column 0, one row high and two columns wide, so the message can run under both the
    // labels and the lists.
    combos->addWidget(errorLabel, 3, 0, 1, 2, TOP_LEFT);
    // Row 4 is empty and takes any spare height, which keeps the rows above packed together.
    combos->setRowStretch(4, 1);
    input->addWidget(inputComboboxFrame, 0, Qt::AlignTop);
    central->addWidget(inputFrame);
    central->addWidget(Named<QFrame>(centralFrame, "horizontalLine"));

    // The estimate.
    auto* videoInfoFrame = Named<MFrame>(centralFrame, "videoInfoFrame");
    auto* info = TightLayout<QHBoxLayout>(videoInfoFrame);
    resolutionTextLabel = Named<QLabel>(videoInfoFrame, "resolutionTextLabel");
    resolutionValueLabel = Named<QLabel>(videoInfoFrame, "resolutionValueLabel");
    sizeTextLabel = Named<QLabel>(videoInfoFrame, "sizeTextLabel");
    sizeValueLabel = Named<QLabel>(videoInfoFrame, "sizeValueLabel");
    durationTextLabel = Named<QLabel>(videoInfoFrame, "durationTextLabel");
    durationValueLabel = Named<QLabel>(videoInfoFrame, "durationValueLabel");
    // The six stretches of this row share the spare width equally: 120 spare pixels put 20 at
    // each.
    info->addStretch();
    info->addWidget(resolutionTextLabel, 0, Qt::AlignCenter);
    info->addWidget(resolutionValueLabel, 0, Qt::AlignCenter);
    info->addStretch();
    info->addWidget(Named<QFrame>(videoInfoFrame, "videoInfoSeparator"));
    info->addStretch();
    info->addWidget(sizeTextLabel, 0, Qt::AlignCenter);
    info->addWidget(sizeValueLabel, 0, Qt::AlignCenter);
    info->addStretch();
    info->addWidget(Named<QFrame>(videoInfoFrame, "videoInfoSeparator"));
    info->addStretch();
    info->addWidget(durationTextLabel, 0, Qt::AlignCenter);
    info->addWidget(durationValueLabel, 0, Qt::AlignCenter);
    info->addStretch();
    central->addWidget(videoInfoFrame);

    // The folder and the buttons.
    auto* controlFrame = Named<MFrame>(centralFrame, "controlFrame");
    auto* control = TightLayout<QHBoxLayout>(controlFrame);
    // A check box starts unchecked, so by default the share uses the results folder and not the
    // list beside it.
    saveAsLocalFileCheckBox = Named<QCheckBox>(controlFrame, "saveAsLocalFileCheckBox");
    browseComboBox = Named<QComboBox>(controlFrame, "browseComboBox");
    browseButton = Named<QPushButton>(controlFrame, "browseButton");
    cancelButton = Named<QPushButton>(controlFrame, "cancelButton");
    startButton = Named<QPushButton>(controlFrame, "startButton");
    control->addWidget(saveAsLocalFileCheckBox, 0, LEFT_CENTRED);
    control->addWidget(browseComboBox, 0, LEFT_CENTRED);
    control->addWidget(browseButton, 0, LEFT_CENTRED);
    // Separates the saving choices on the left from Cancel and Start on the right.
    control->addStretch();
    control->addWidget(cancelButton, 0, Qt::AlignCenter);
    control->addWidget(startButton, 0, Qt::AlignCenter);
    central->addWidget(controlFrame);

    // Has to come last, because it writes to widgets created throughout the constructor.
    Retranslate();
}

// Can be called again at any time after construction. It leaves the title, the lists, the account
// name, the values and the error text alone; the dialog and its helpers fill those.
void YouTubeSharingDialogUi::Retranslate()
{
    signInButton->setText(Text("Sign In..."));
    youTubeLabel->setText(Text("YouTube"));
    titleLabel->setText(Text("Title:"));
    resolutionLabel->setText(Text("Resolution:"));
    descriptionLabel->setText(Text("Description:"));
    categoryLabel->setText(Text("Category:"));
    tagsLabel->setText(Text("Tags:"));
    privacyLabel->setText(Text("Privacy:"));
    saveAsLocalFileCheckBox->setText(Text("Save to:"));
    browseButton->setText(Text("Browse"));
    // This caption belongs to resolutionValueLabel in the estimate row; "Resolution:" above
    // captions the preset list.
    resolutionTextLabel->setText(Text("Export Settings:"));
    sizeTextLabel->setText(Text("Estimated File Size:"));
    durationTextLabel->setText(Text("Duration:"));
    cancelButton->setText(Text("Cancel"));
    startButton->setText(Text("Start"));
}
}
