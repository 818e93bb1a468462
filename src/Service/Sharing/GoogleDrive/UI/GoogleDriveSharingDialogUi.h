/*
 * Holds pointers to the dialog's widgets, together with the few operations that depend on which
 * kind of file is shared. Constructing it builds the widgets inside the dialog, and Retranslate
 * must follow before captions appear. The widget classes are only declared here, so code that
 * calls into a widget must include that widget's own header.
 */
#pragma once

#include <Korvel/Rv/Sharing/SharingFileType.h>

class MFrame;
class MLabel;
class MPixmapWidget;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class QTreeWidget;

namespace Korvel::Rv::UI
{
class MMPresetsWidget;
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
class ResizableStackedWidget;

// The child widgets of the Google Drive upload dialog, named for the style sheet, with their texts.
struct GoogleDriveSharingDialogUi
{
    explicit GoogleDriveSharingDialogUi(QDialog* dialog);
    // The static texts; the privacy lists are refilled by the dialog.
    void Retranslate();
    // Shows the video or the photo page.
    void SwitchSharingTo(SharingFileType kind);

    // These two go by the kind passed in, whichever page is shown at the moment.
    QCheckBox* SaveCheckBox(SharingFileType kind) const;
    QComboBox* PrivacyComboBox(SharingFileType kind) const;

    // The widgets belong to the dialog through Qt's parent links, so these pointers dangle once
    // the dialog is destroyed. A copy of the struct refers to the same widgets.
    MFrame* centralFrame;
    MFrame* socialInfoFrame;
    QLabel* googleDriveIconLabel;
    QLabel* googleDriveLabel;
    MPixmapWidget* userPictureWidget;
    MFrame* userInfoFrame;
    QLabel* userNameLabel;
    QPushButton* signInButton;
    QFrame* socialInfoSeparator;
    QPushButton* signOutButton;
    MFrame* driveTreeViewFrame;
    QTreeWidget* gDriveFolderTree;
    MLabel* titleLabel;
    QLineEdit* titleEdit;
    QLabel* extensionLabel;
    ResizableStackedWidget* rightPanelStackWidget;
    MFrame* videoRightPanelFrame;
    QCheckBox* videoSaveCheckBox;
    QComboBox* videoSavePathBox;
    QToolButton* videoBrowseButton;
    MLabel* videoPrivacyLabel;
    QComboBox* videoPrivacyComboBox;
    Korvel::Rv::UI::MMPresetsWidget* presetsWidget;
    MFrame* photoRightPanelFrame;
    QCheckBox* photoSaveCheckBox;
    QComboBox* photoSavePathBox;
    QPushButton* photoBrowseButton;
    MLabel* photoPrivacyLabel;
    QComboBox* photoPrivacyComboBox;
    MLabel* photoFormatLabel;
    QComboBox* photoFormatBox;
    MFrame* photoQualityFrame;
    MLabel* photoQualityLabel;
    QSlider* photoQualitySlider;
    // This label, photoResolution and photoFileSize hold values and not captions, so Retranslate
    // leaves them alone.
    MLabel* photoQualityValue;
    MLabel* photoResolutionLabel;
    MLabel* photoResolution;
    MLabel* photoFileSizeLabel;
    MLabel* photoFileSize;
    QToolButton* cancelButton;
    QToolButton* startButton;
};
}
