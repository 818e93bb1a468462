/*
 * Gives the upload dialog a plain struct of pointers to its widgets, so that the code that builds
 * the layout stays apart from the code that reacts to the user. The constructor creates
 * everything, and Retranslate can then be repeated on each language change.
 */
#pragma once

// These widget classes live in the global namespace, so they are declared outside Korvel.
class MFrame;
class MPixmapWidget;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
// The widgets of the YouTube upload dialog, built into the dialog with their object names; the
// style sheet gives sizes, gaps and pictures.
struct YouTubeSharingDialogUi
{
    // Installs a layout on the dialog, which must not have one yet.
    explicit YouTubeSharingDialogUi(QDialog& dialog);
    // The static texts in the current language.
    void Retranslate();

    // None of these pointers owns its widget: Qt's parent chain up to the dialog does, so they are
    // valid while the dialog lives.
    MFrame* centralFrame = nullptr;
    QLabel* youTubeLabel = nullptr;
    MPixmapWidget* userPictureWidget = nullptr;
    QLabel* userNameLabel = nullptr;
    QPushButton* signInButton = nullptr;
    QPushButton* signOutButton = nullptr;
    QLabel* titleLabel = nullptr;
    QLineEdit* titleEdit = nullptr;
    QLabel* descriptionLabel = nullptr;
    QPlainTextEdit* descriptionText = nullptr;
    QLabel* tagsLabel = nullptr;
    QPlainTextEdit* tagsText = nullptr;
    QLabel* resolutionLabel = nullptr;
    QComboBox* resolutionComboBox = nullptr;
    QLabel* categoryLabel = nullptr;
    QComboBox* categoryComboBox = nullptr;
    QLabel* privacyLabel = nullptr;
    QComboBox* privacyComboBox = nullptr;
    QLabel* errorLabel = nullptr;
    QLabel* resolutionTextLabel = nullptr;
    QLabel* resolutionValueLabel = nullptr;
    QLabel* sizeTextLabel = nullptr;
    QLabel* sizeValueLabel = nullptr;
    QLabel* durationTextLabel = nullptr;
    QLabel* durationValueLabel = nullptr;
    QCheckBox* saveAsLocalFileCheckBox = nullptr;
    QComboBox* browseComboBox = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* startButton = nullptr;
};
}
