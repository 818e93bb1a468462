/*
 * Collects the choices for a Google Drive upload and turns them into one StartRequested signal.
 * The owner first calls SetFileContext, which selects the video or image page; that kind then
 * decides which widgets are read. Changes of preset or format update the extension label and the
 * Start button. OnStart checks the title and the folder, completes a copy of the file context and
 * emits it with the upload's description. Hiding the dialog drops the context and the folder tree,
 * so each share has to be prepared anew.
 */
#include "GoogleDriveSharingDialog.h"

#include "FolderWorker.h"
#include "GoogleDriveSharingDialogUi.h"
#include "LocalFileName.h"
#include "MultiMediaHelper.h"
#include "PathsHelper.h"

#include <FS/PathValidation.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Util/AlertBox.h>
#include <KorvelWidget/MPixmapWidget.h>
#include <MMWidgets/MMPresetsWidget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
namespace
{
using InfoData = GoogleDriveSharingLogic::GoogleDriveInfoData;

// The values are stored as item data in the privacy boxes, and are looked up and compared there,
// so the order of the items does not matter.
enum Privacy
{
    OnlyMe = 0,
    ShareableLink = 1,
};

// Appends without clearing, so a box that is already filled must be cleared first, or its items
// appear twice.
void FillPrivacyComboBox(QComboBox* privacy)
{
    privacy->addItem(QIcon(), QCoreApplication::translate("GoogleDriveSharingDialog", "Only me"), int(OnlyMe));
    privacy->addItem(QIcon(), QCoreApplication::translate("GoogleDriveSharingDialog", "Get shareable link after finish"),
                     int(ShareableLink));
}

// NotNull rejects a null pointer before the protocol is asked for.
std::shared_ptr<Social::GoogleDriveProtocol> DriveOf(const std::shared_ptr<SocialSettings>& settings)
{
    return Korvel::NotNull<std::shared_ptr<SocialSettings>>(settings)->GoogleDriveProtocol();
}
}

// Holds the widgets, the helpers working on them and the state of the current share. The member
// order matters: paths, media and folders receive widgets from ui in their initializers, so ui
// must be declared before them.
class GoogleDriveSharingDialog::Impl
{
public:
    Impl(GoogleDriveSharingDialog* dialog, const std::shared_ptr<SocialSettings>& socialSettings,
         const std::shared_ptr<PathsSettings>& pathsSettings,
         const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<IConvertationSettingsController>& controller,
         const std::shared_ptr<ConvertationSettings>& convertationSettings)
        : dialog(dialog)
        , ui(dialog)
        , customization(customization)
        , paths(ui.videoSavePathBox, ui.videoBrowseButton, ui.photoSavePathBox, ui.photoBrowseButton, pathsSettings,
                dialog)
        , media(ui.presetsWidget, ui.photoFormatBox, ui.photoQualityFrame, ui.photoQualitySlider,
                ui.photoQualityValue, ui.photoResolution, ui.photoFileSize, streamsBuilder, controller,
                convertationSettings)
        , titleValidator(new QRegExpValidator(QRegExp(QStringLiteral("[^\\s<>][^<>]*")), dialog))
        , folders(ui.gDriveFolderTree, DriveOf(socialSettings))
    {
    }

    // Start is offered only once the output format is known, so that no upload goes out with an
    // empty extension and type.
    bool HasOutputFormat() const
    {
        // The index is -1 while the box has no selection, for example when it holds no formats.
        if (kind == SharingFileType::Image)
            return ui.photoFormatBox->currentIndex() >= 0 && !ui.photoFormatBox->currentText().isEmpty();
        return media.GetCurrentPreset() != nullptr;
    }

    void UpdateStartButton() { ui.startButton->setEnabled(HasOutputFormat()); }

    // With no folder selected, as after the tree was cleared, the upload goes to the drive's root.
    QString FolderId() const
    {
        const QTreeWidgetItem* current = ui.gDriveFolderTree->currentItem();
        return current ? current->data(FOLDER_ID_COLUMN, FOLDER_ID_ROLE).toString() : ROOT_FOLDER;
    }

    QPointer<GoogleDriveSharingDialog> dialog;
    GoogleDriveSharingDialogUi ui;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    PathsHelper paths;
    MultiMediaHelper media;
    // Owned by the dialog, its QObject parent. Its pattern wants a first character that is neither
    // a space nor an angle bracket, then anything but angle brackets: "My clip" is acceptable, ""
    // and "a<b" are not.
    QRegExpValidator* titleValidator;
    FolderWorker folders;
    // Set by SetFileContext; nearly all per-kind choices here depend on it, including which
    // privacy box is read.
    SharingFileType kind = SharingFileType::Video;
    QString userName;
    // Kept so that Retranslate can apply the login state again.
    bool loggedIn = false;
    QPixmap notAuthenticatedPixmap;
};

GoogleDriveSharingDialog::GoogleDriveSharingDialog(const std::shared_ptr<SocialSettings>& socialSettings,
                                                   const std::shared_ptr<PathsSettings>& pathsSettings,
                                                   const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                                   const std::shared_ptr<App::ICustomizationManager>& customization,
                                                   const std::shared_ptr<App::ILookAndFeelManager>&,
                                                   const std::shared_ptr<App::ILinksGenerator>&,
                                                   const std::shared_ptr<IConvertationSettingsController>& controller,
                                                   const std::shared_ptr<ConvertationSettings>& convertationSettings,
                                                   QWidget* parent)
    : AbstractAuthDialog(parent)
{
    setObjectName(QStringLiteral("GoogleDriveSharingDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    m_impl.reset(new Impl(this, socialSettings, pathsSettings, streamsBuilder, customization, controller,
                          convertationSettings));
    auto& ui = m_impl->ui;
    // A page is needed for the first layout; SetFileContext later picks the one for the actual
    // file.
    ui.SwitchSharingTo(SharingFileType::Video);
    FillPrivacyComboBox(ui.videoPrivacyComboBox);
    FillPrivacyComboBox(ui.photoPrivacyComboBox);

    connect(ui.startButton, &QToolButton::clicked, this, [this] { OnStart(); });
    connect(ui.cancelButton, &QToolButton::clicked, this, &GoogleDriveSharingDialog::CancelRequested);
    connect(ui.signInButton, &QPushButton::clicked, this, &AbstractAuthDialog::LogInRequested);
    connect(ui.signOutButton, &QPushButton::clicked, this, &AbstractAuthDialog::LogOutRequested);
    // A null preset leaves the old extension in the label, but the Start button is still
    // re-evaluated.
    connect(ui.presetsWidget, &Korvel::Rv::UI::MMPresetsWidget::PresetSelected, this,
            [this](const boost::intrusive_ptr<const Korvel::Conf::IPreset>& preset) {
                if (preset)
                    m_impl->ui.extensionLabel->setText(QLatin1Char('.')
                                                       + QString::fromStdString(preset->GetFileExtension()));
                m_impl->UpdateStartButton();
            });
    // Runs on each index change that is not signal-blocked; SetFileContext blocks it and does the
    // same work itself.
    connect(ui.photoFormatBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        m_impl->ui.extensionLabel->setText(QLatin1Char('.') + m_impl->ui.photoFormatBox->currentText().toLower());
        m_impl->UpdateStartButton();
    });

    // The texts must be in place before the size is measured below, as they influence it.
    Retranslate();
    m_impl->UpdateStartButton();
    // Applies the style now rather than at the first show, so that fonts and margins count in the
    // size.
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSize());
}

GoogleDriveSharingDialog::~GoogleDriveSharingDialog() = default;

void GoogleDriveSharingDialog::SetFileContext(const ConvertationContext& context)
{
    auto& ui = m_impl->ui;
    // Set before the calls below, since the page, the privacy box and the Start check all depend
    // on it.
    m_impl->kind = context.photo ? SharingFileType::Image : SharingFileType::Video;
    m_impl->media.SetFileContext(context);
    ui.SwitchSharingTo(m_impl->kind);
    // The two pages can differ in size, and the dialog is fixed to the size of the previous one.
    RefitSize();
    QComboBox* privacy = ui.PrivacyComboBox(m_impl->kind);
    privacy->setCurrentIndex(privacy->findData(int(OnlyMe)));
    ui.titleEdit->setText(QString::fromStdString(context.source.stem().utf8string()));
    if (m_impl->kind == SharingFileType::Image)
    {
        QComboBox* formats = ui.photoFormatBox;
        // MatchFixedString ignores case, so a stored "PNG" finds an item "png". If nothing
        // matches, the result is -1 and the first format is taken.
        const int stored = formats->findText(m_impl->paths.GetPathsSettings()->GetScreenshotsFileExt(),
                                             Qt::MatchFixedString);
        // Keeps the change from reaching the box's slots; the label and quality are set explicitly
        // below. The former blocking state is restored, not simply switched off.
        const bool wasBlocked = formats->blockSignals(true);
        formats->setCurrentIndex(stored >= 0 ? stored : 0);
        formats->blockSignals(wasBlocked);
        ui.extensionLabel->setText(QLatin1Char('.') + formats->currentText().toLower());
        m_impl->media.UpdatePhotoQualityFrameAndSize(m_impl->media.GetConvertationSettings()->GetScreenshotQuality());
    }
    // Needed here because the blocked format signal could not update the button.
    m_impl->UpdateStartButton();
}

void GoogleDriveSharingDialog::SetUserName(const QString& name)
{
    // Remembered because Retranslate sets the label again.
    m_impl->userName = name;
    m_impl->ui.userNameLabel->setText(name);
}

void GoogleDriveSharingDialog::SetUserPicture(const QPixmap& picture)
{
    // A null picture means that the user has none, so the placeholder is shown.
    m_impl->ui.userPictureWidget->setPixmap(picture.isNull() ? m_impl->notAuthenticatedPixmap : picture);
}

// Has a side effect on the folders: a signed-in state reloads the tree, any other empties it.
// Retranslate also comes through here, so a language change reloads the tree of a signed-in user.
void GoogleDriveSharingDialog::SetLoginStatus(bool loggedIn)
{
    auto& ui = m_impl->ui;
    m_impl->loggedIn = loggedIn;
    ui.signInButton->setVisible(!loggedIn);
    ui.signOutButton->setEnabled(loggedIn);
    ui.userNameLabel->setVisible(loggedIn);
    ui.driveTreeViewFrame->setEnabled(loggedIn);
    if (loggedIn)
        m_impl->folders.Update();
    else
        m_impl->folders.Clear();
}

QPixmap GoogleDriveSharingDialog::NotAuthenticatedPixmap() const
{
    return m_impl->notAuthenticatedPixmap;
}

void GoogleDriveSharingDialog::SetNotAuthenticatedPixmap(const QPixmap& picture)
{
    m_impl->notAuthenticatedPixmap = picture;
    // Passes the current picture through the null check again: if none is shown, the new
    // placeholder appears at once; a picture already shown stays.
    SetUserPicture(m_impl->ui.userPictureWidget->pixmap());
}

void GoogleDriveSharingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
    {
        // Returns without calling the base class, whose default handling of Escape could close the
        // dialog before the owner has decided.
        event->ignore();
        emit CancelRequested();
        return;
    }
    AbstractAuthDialog::keyPressEvent(event);
}

void GoogleDriveSharingDialog::closeEvent(QCloseEvent* event)
{
    // An accepted close event would hide the window; ignoring it leaves that to whoever handles
    // CancelRequested.
    event->ignore();
    emit CancelRequested();
}

// Runs however the dialog gets hidden. Before the next share the owner has to call SetFileContext
// again, and SetLoginStatus to refill the folder tree.
void GoogleDriveSharingDialog::hideEvent(QHideEvent* event)
{
    m_impl->media.ResetConvertationContext();
    m_impl->folders.Clear();
    AbstractAuthDialog::hideEvent(event);
}

void GoogleDriveSharingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    AbstractAuthDialog::changeEvent(event);
}

// Used for the first fill as well as for later language changes, so it must keep what the user has
// chosen.
void GoogleDriveSharingDialog::Retranslate()
{
    auto& ui = m_impl->ui;
    m_impl->customization->UpdateControls(this);
    SetLoginStatus(m_impl->loggedIn);
    SetUserName(m_impl->userName);
    ui.Retranslate();
    QComboBox* privacy = ui.PrivacyComboBox(m_impl->kind);
    // clear() resets the index to -1, so the choice is saved first. The items are added again in
    // the same order, which keeps the index valid.
    const int chosen = privacy->currentIndex();
    privacy->clear();
    FillPrivacyComboBox(privacy);
    privacy->setCurrentIndex(chosen);
}

// setFixedSize sets the minimum and maximum together. Both must be released first, or adjustSize
// and minimumSize would still give the size of the previous page.
void GoogleDriveSharingDialog::RefitSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(minimumSize());
}

// Every check comes before the signal: a missing format, a bad title or an unusable folder ends
// the method with nothing emitted and the dialog still open.
void GoogleDriveSharingDialog::OnStart()
{
    auto& ui = m_impl->ui;
    if (!m_impl->HasOutputFormat())
        return;
    // Taken before any alert can run an event loop; afterwards it tells whether this object still
    // exists.
    const QPointer<GoogleDriveSharingDialog> self(this);
    // Trims the ends and reduces inner whitespace to single spaces: "  My   clip " becomes "My
    // clip". Leading spaces are therefore gone before the validator could object to them.
    QString title = ui.titleEdit->text().simplified();
    int position = 0;
    if (m_impl->titleValidator->validate(title, position) != QValidator::Acceptable)
    {
        auto* alert = new Korvel::Util::AlertBox(
            Korvel::Util::AlertBox::Error, QString(),
            QCoreApplication::translate("GoogleDriveSharing", "Title contains forbidden symbols: '<', '>'"),
            QMessageBox::Ok, this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        alert->Exec();
        alert->deleteLater();
        return;
    }

    const SharingFileType kind = m_impl->kind;
    const bool needSaveAfterExport = ui.SaveCheckBox(kind)->isChecked();
    // A local copy, completed below with the chosen format and target.
    ConvertationContext context = m_impl->media.GetFileContext();
    QString extension;
    if (kind == SharingFileType::Image)
    {
        extension = ui.photoFormatBox->currentText().toLower();
        PhotoConvertationContext photo;
        photo.format = extension.toStdString();
        // For formats without a quality setting -1 is passed instead of the slider's value.
        photo.quality = MultiMediaHelper::IsPhotoFormatSupportQuality(extension) ? ui.photoQualitySlider->value() : -1;
        context.photo = photo;
    }
    else
    {
        // The file context may come without video settings, and the lines below write into them.
        if (!context.video)
            context.video = VideoConvertationContext();
        // Not null here: HasOutputFormat has checked it, and no event loop has run since on this
        // path.
        const auto preset = m_impl->media.GetCurrentPreset();
        context.video->preset = preset;
        context.video->velocopyDisabled = ui.presetsWidget->IsVelocopyUsageDisabled();
        extension = QString::fromStdString(preset->GetFileExtension());
    }

    // A copy to be kept goes to the folder chosen in the dialog for this kind; otherwise the file
    // is written to the results folder from the settings.
    const QString folder = needSaveAfterExport ? m_impl->paths.ExportProjectDir(kind)
                                               : m_impl->paths.GetPathsSettings()->GetResultsFolderPath();
    // The check may show an alert whose loop can let the dialog go.
    const bool usable = CheckPathAndAnnoyUserIfInvalid(folder, this);
    // The pointer is tested before any member is touched, since m_impl would be gone together with
    // the dialog.
    if (!self || !usable)
        return;
    // The name on disk goes through LocalFileName, while the name in the drive is built below from
    // the title itself, so the two may differ.
    context.target = Korvel::ioPath((QDir(folder).filePath(LocalFileName(title, extension))).toStdString());

    InfoData info;
    // Title "My clip" with extension "mp4" gives "My clip.mp4".
    info.title = title + QLatin1Char('.') + extension;
    info.parentId = m_impl->FolderId();
    // Without a selection the data is invalid and toInt() returns 0, which is OnlyMe, so no link
    // is requested.
    info.getShareableLink = ui.PrivacyComboBox(kind)->currentData().toInt() == ShareableLink;
    // The type is the kind plus the bare extension: "mp4" gives "video/mp4", "png" gives
    // "image/png".
    info.mimeType = (kind == SharingFileType::Image ? QStringLiteral("image/") : QStringLiteral("video/")) + extension;
    emit StartRequested(context, info, needSaveAfterExport);
}
}
