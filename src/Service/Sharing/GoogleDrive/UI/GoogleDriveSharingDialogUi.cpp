/*
 * Builds the upload dialog's whole widget tree in one constructor and keeps plain pointers to the
 * widgets. The helpers before it name a widget, strip a layout's margins or wrap a label and a
 * field in a row. Two pages, one for video and one for images, sit in a stack, and SwitchSharingTo
 * picks between them. Texts are set apart from construction, so captions stay empty until
 * Retranslate runs.
 */
#include "GoogleDriveSharingDialogUi.h"

#include "ResizableStackedWidget.h"

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/KLabel.h>
#include <KorvelWidget/MPixmapWidget.h>
#include <MMWidgets/MMPresetsWidget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
namespace
{
// The context string is part of the key under which Qt looks up a translation, so changing it
// loses the translations of every text here. Where none is found, Qt returns the text itself.
QString Translate(const char* text)
{
    return QCoreApplication::translate("GoogleDriveSharingDialog", text);
}

// The parent owns the widget through Qt's object tree, which is why nothing here is deleted by
// hand. Style sheet selectors such as #titleEdit match the object name, so a renamed widget no
// longer gets the rules written for its old name.
template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Margins 0 and spacing 0, as every layout of the dialog has.
template <class Layout>
Layout* Tight(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QFrame* Line(QWidget* parent, const char* name)
{
    auto* line = Named<QFrame>(parent, name);
    // A QFrame draws no line until it is given a shape, since its default is NoFrame.
    line->setFrameShape(QFrame::HLine);
    return line;
}

// A row of a label and a field.
MFrame* LabelledRow(QWidget* parent, const char* name, QWidget* label, QWidget* field)
{
    auto* frame = Named<MFrame>(parent, name);
    // Both widgets arrive as children of the page and move into the new frame, which then owns
    // them and passes on its style rules. Only the field has a stretch factor, so spare width goes
    // to it and not to the label.
    label->setParent(frame);
    field->setParent(frame);
    auto* row = Tight(new QHBoxLayout(frame));
    row->addWidget(label);
    row->addWidget(field, 1);
    return frame;
}
}

// Parents are created before their children, because each widget takes its parent when it is
// constructed. The order of the addWidget calls, not that of construction, decides the place on
// screen. No signal is connected and no list is filled here.
GoogleDriveSharingDialogUi::GoogleDriveSharingDialogUi(QDialog* dialog)
{
    centralFrame = Named<MFrame>(dialog, "centralFrame");

    // The account row.
    socialInfoFrame = Named<MFrame>(centralFrame, "socialInfoFrame");
    googleDriveIconLabel = Named<QLabel>(socialInfoFrame, "googleDriveIconLabel");
    googleDriveLabel = Named<QLabel>(socialInfoFrame, "googleDriveLabel");
    userPictureWidget = Named<MPixmapWidget>(socialInfoFrame, "userPictureWidget");
    userInfoFrame = Named<MFrame>(socialInfoFrame, "userInfoFrame");
    userNameLabel = Named<QLabel>(userInfoFrame, "userNameLabel");
    // The name comes from the service: shown as typed, never as markup.
    userNameLabel->setTextFormat(Qt::PlainText);
    signInButton = Named<QPushButton>(userInfoFrame, "signInButton");
    socialInfoSeparator = Named<QFrame>(socialInfoFrame, "socialInfoSeparator");
    signOutButton = Named<QPushButton>(socialInfoFrame, "signOutButton");
    auto* userInfo = Tight(new QVBoxLayout(userInfoFrame));
    userInfo->addWidget(userNameLabel, 0, Qt::AlignTop | Qt::AlignLeft);
    userInfo->addWidget(signInButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    auto* accountRow = Tight(new QHBoxLayout(socialInfoFrame));
    accountRow->addWidget(googleDriveIconLabel);
    accountRow->addWidget(googleDriveLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    accountRow->addWidget(userPictureWidget);
    // This is the only stretch in the row: the user's details take the spare width and so push the
    // separator and the sign-out button to the right edge.
    accountRow->addWidget(userInfoFrame, 1, Qt::AlignLeft | Qt::AlignVCenter);
    accountRow->addWidget(socialInfoSeparator);
    accountRow->addWidget(signOutButton);

    auto* widgetsFrame = Named<MFrame>(centralFrame, "widgetsFrame");

    // The folder tree.
    auto* leftWidgetsFrame = Named<MFrame>(widgetsFrame, "leftWidgetsFrame");
    driveTreeViewFrame = Named<MFrame>(leftWidgetsFrame, "driveTreeViewFrame");
    gDriveFolderTree = Named<QTreeWidget>(driveTreeViewFrame, "gDriveFolderTree");
    gDriveFolderTree->setColumnCount(1);
    gDriveFolderTree->header()->hide();
    // The single column is as wide as its contents and is not fitted to the view. Together with
    // the unstretched last section, this makes a horizontal scroll bar appear for long or deeply
    // nested names, which would otherwise be elided.
    gDriveFolderTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gDriveFolderTree->header()->setStretchLastSection(false);
    gDriveFolderTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gDriveFolderTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Tight(new QGridLayout(driveTreeViewFrame))->addWidget(gDriveFolderTree, 0, 0);
    Tight(new QVBoxLayout(leftWidgetsFrame))->addWidget(driveTreeViewFrame, 0, Qt::AlignLeft);

    // The title, the two pages and the buttons.
    auto* rightWidgetsFrame = Named<MFrame>(widgetsFrame, "rightWidgetsFrame");
    auto* titleFrame = Named<MFrame>(rightWidgetsFrame, "titleFrame");
    titleLabel = Named<MLabel>(titleFrame, "titleLabel");
    titleEdit = Named<QLineEdit>(titleFrame, "titleEdit");
    extensionLabel = Named<QLabel>(titleFrame, "extensionLabel");
    auto* titleRow = Tight(new QHBoxLayout(titleFrame));
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(titleEdit, 1);
    // Stands directly after the edit field, so that name and extension read as one file name while
    // only the name can be edited.
    titleRow->addWidget(extensionLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);

    rightPanelStackWidget = Named<ResizableStackedWidget>(rightWidgetsFrame, "rightPanelStackWidget");

    videoRightPanelFrame = Named<MFrame>(rightPanelStackWidget, "videoRightPanelFrame");
    auto* videoSaveFrame = Named<MFrame>(videoRightPanelFrame, "videoSaveFrame");
    videoSaveCheckBox = Named<QCheckBox>(videoSaveFrame, "videoSaveCheckBox");
    videoSavePathBox = Named<QComboBox>(videoSaveFrame, "videoSavePathBox");
    videoBrowseButton = Named<QToolButton>(videoSaveFrame, "videoBrowseButton");
    auto* videoSaveRow = Tight(new QHBoxLayout(videoSaveFrame));
    videoSaveRow->addWidget(videoSaveCheckBox);
    videoSaveRow->addWidget(videoSavePathBox, 1);
    videoSaveRow->addWidget(videoBrowseButton);
    videoSaveRow->addStretch();
    videoPrivacyLabel = Named<MLabel>(videoRightPanelFrame, "videoPrivacyLabel");
    videoPrivacyComboBox = Named<QComboBox>(videoRightPanelFrame, "videoPrivacyComboBox");
    presetsWidget = Named<Korvel::Rv::UI::MMPresetsWidget>(videoRightPanelFrame, "presetsWidget");
    auto* videoPanel = Tight(new QVBoxLayout(videoRightPanelFrame));
    videoPanel->addWidget(videoSaveFrame);
    videoPanel->addWidget(LabelledRow(videoRightPanelFrame, "videoPrivacyFrame", videoPrivacyLabel, videoPrivacyComboBox));
    videoPanel->addWidget(Line(videoRightPanelFrame, "horizontalLinePresets"));
    videoPanel->addWidget(presetsWidget);
    // The name horizontalLine is used three times: here, on the photo page and below the account
    // row. One style rule covers them all, but a findChild by that name returns just one of them.
    videoPanel->addWidget(Line(videoRightPanelFrame, "horizontalLine"));
    videoPanel->addStretch();

    photoRightPanelFrame = Named<MFrame>(rightPanelStackWidget, "photoRightPanelFrame");
    auto* photoSaveFrame = Named<MFrame>(photoRightPanelFrame, "photoSaveFrame");
    photoSaveCheckBox = Named<QCheckBox>(photoSaveFrame, "photoSaveCheckBox");
    photoSavePathBox = Named<QComboBox>(photoSaveFrame, "photoSavePathBox");
    photoBrowseButton = Named<QPushButton>(photoSaveFrame, "photoBrowseButton");
    auto* photoSaveRow = Tight(new QHBoxLayout(photoSaveFrame));
    photoSaveRow->addWidget(photoSaveCheckBox);
    photoSaveRow->addWidget(photoSavePathBox, 1);
    photoSaveRow->addWidget(photoBrowseButton);
    photoSaveRow->addStretch();
    photoPrivacyLabel = Named<MLabel>(photoRightPanelFrame, "photoPrivacyLabel");
    photoPrivacyComboBox = Named<QComboBox>(photoRightPanelFrame, "photoPrivacyComboBox");

    auto* photoFormatFrame = Named<MFrame>(photoRightPanelFrame, "photoFormatFrame");
    photoFormatLabel = Named<MLabel>(photoFormatFrame, "photoFormatLabel");
    photoFormatBox = Named<QComboBox>(photoFormatFrame, "photoFormatBox");
    // The quality widgets have a frame of their own, so hiding it removes label, slider and value
    // together and leaves the format box in place.
    photoQualityFrame = Named<MFrame>(photoFormatFrame, "photoQualityFrame");
    photoQualityLabel = Named<MLabel>(photoQualityFrame, "photoQualityLabel");
    photoQualitySlider = Named<QSlider>(photoQualityFrame, "photoQualitySlider");
    // A QSlider made with only a parent is vertical.
    photoQualitySlider->setOrientation(Qt::Horizontal);
    photoQualityValue = Named<MLabel>(photoQualityFrame, "photoQualityValue");
    auto* qualityRow = Tight(new QHBoxLayout(photoQualityFrame));
    qualityRow->addWidget(photoQualityLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    qualityRow->addWidget(photoQualitySlider, 1);
    qualityRow->addWidget(photoQualityValue, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* formatRow = Tight(new QHBoxLayout(photoFormatFrame));
    formatRow->addWidget(photoFormatLabel);
    formatRow->addWidget(photoFormatBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    formatRow->addWidget(photoQualityFrame, 1, Qt::AlignRight | Qt::AlignVCenter);

    photoResolutionLabel = Named<MLabel>(photoRightPanelFrame, "photoResolutionLabel");
    photoResolution = Named<MLabel>(photoRightPanelFrame, "photoResolution");
    photoFileSizeLabel = Named<MLabel>(photoRightPanelFrame, "photoFileSizeLabel");
    photoFileSize = Named<MLabel>(photoRightPanelFrame, "photoFileSize");
    auto* photoPanel = Tight(new QVBoxLayout(photoRightPanelFrame));
    photoPanel->addWidget(photoSaveFrame);
    photoPanel->addWidget(LabelledRow(photoRightPanelFrame, "photoPrivacyFrame", photoPrivacyLabel, photoPrivacyComboBox));
    photoPanel->addWidget(photoFormatFrame);
    photoPanel->addWidget(LabelledRow(photoRightPanelFrame, "photoResolutionFrame", photoResolutionLabel, photoResolution));
    photoPanel->addWidget(LabelledRow(photoRightPanelFrame, "photoFileSizeFrame", photoFileSizeLabel, photoFileSize));
    photoPanel->addWidget(Line(photoRightPanelFrame, "horizontalLine"));

    // The order fixes the indexes, video 0 and photo 1. A stack shows the first page it is given,
    // so the video page is current until SwitchSharingTo chooses the other.
    rightPanelStackWidget->addWidget(videoRightPanelFrame);
    rightPanelStackWidget->addWidget(photoRightPanelFrame);

    auto* buttonsFrame = Named<MFrame>(rightWidgetsFrame, "buttonsFrame");
    cancelButton = Named<QToolButton>(buttonsFrame, "cancelButton");
    startButton = Named<QToolButton>(buttonsFrame, "startButton");
    auto* buttonsRow = Tight(new QHBoxLayout(buttonsFrame));
    buttonsRow->addWidget(cancelButton, 0, Qt::AlignRight);
    buttonsRow->addWidget(startButton, 0, Qt::AlignRight);

    auto* rightColumn = Tight(new QVBoxLayout(rightWidgetsFrame));
    rightColumn->addWidget(titleFrame);
    rightColumn->addWidget(rightPanelStackWidget);
    rightColumn->addWidget(buttonsFrame, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto* widgetsRow = Tight(new QHBoxLayout(widgetsFrame));
    widgetsRow->addWidget(leftWidgetsFrame);
    widgetsRow->addWidget(rightWidgetsFrame, 1);

    auto* central = Tight(new QVBoxLayout(centralFrame));
    central->addWidget(socialInfoFrame);
    central->addWidget(Line(centralFrame, "horizontalLine"));
    central->addWidget(widgetsFrame);
    // With an alignment the layout gives the frame no more than its preferred size and centres it;
    // without one the frame would be stretched over the whole dialog.
    Tight(new QVBoxLayout(dialog))->addWidget(centralFrame, 0, Qt::AlignCenter);

    Korvel::Util::RemoveMacFocusBorder(gDriveFolderTree);
    Korvel::Util::RemoveMacFocusBorder(titleEdit);
}

// Sets texts only, so it can run again after a change of language. The two pages have separate
// widgets, so the captions for saving, browsing and privacy are set on both. The user name, the
// extension and the quality, resolution and file size values are data and stay as they are.
void GoogleDriveSharingDialogUi::Retranslate()
{
    googleDriveLabel->setText(Translate("Google Drive"));
    signInButton->setText(Translate("Sign In..."));
    titleLabel->setOriginalText(Translate("Name:"));
    videoSaveCheckBox->setText(Translate("Save as a local file:"));
    photoSaveCheckBox->setText(Translate("Save as a local file:"));
    videoBrowseButton->setText(Translate("Browse"));
    photoBrowseButton->setText(Translate("Browse"));
    videoPrivacyLabel->setOriginalText(Translate("Privacy:"));
    photoPrivacyLabel->setOriginalText(Translate("Privacy:"));
    photoFormatLabel->setOriginalText(Translate("Format:"));
    photoQualityLabel->setOriginalText(Translate("Quality:"));
    photoResolutionLabel->setOriginalText(Translate("Resolution:"));
    photoFileSizeLabel->setOriginalText(Translate("Estimated file size:"));
    cancelButton->setText(Translate("Cancel"));
    startButton->setText(Translate("Start"));
}

// Tests for Image alone, so every other kind shows the video page. A real change of page makes the
// stack renew its size hint; asking for the page already shown changes nothing.
void GoogleDriveSharingDialogUi::SwitchSharingTo(SharingFileType kind)
{
    rightPanelStackWidget->setCurrentWidget(kind == SharingFileType::Image ? photoRightPanelFrame
                                                                           : videoRightPanelFrame);
}

// Uses the same test as SwitchSharingTo, so the box returned is on the page that method would show
// for this kind.
QCheckBox* GoogleDriveSharingDialogUi::SaveCheckBox(SharingFileType kind) const
{
    return kind == SharingFileType::Image ? photoSaveCheckBox : videoSaveCheckBox;
}

// Follows the rule of SaveCheckBox: Image gives the photo page's list, any other kind the video
// page's.
QComboBox* GoogleDriveSharingDialogUi::PrivacyComboBox(SharingFileType kind) const
{
    return kind == SharingFileType::Image ? photoPrivacyComboBox : videoPrivacyComboBox;
}
}
