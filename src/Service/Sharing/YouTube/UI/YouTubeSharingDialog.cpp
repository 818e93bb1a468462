/*
 * Runs the upload dialog and turns the user's choices into a conversion context and upload data,
 * handed on with StartRequested. Impl joins the widgets, the folder helper, the preset helper and
 * a borrowed error handler that enables or disables Start. Title edits and preset changes report
 * to that handler. Cancel, Escape and the close button emit CancelRequested and leave the window
 * open, so the receiver has to hide it. The category and privacy lists come from callbacks, which
 * Retranslate calls again each time it runs.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingDialog.h"

#include "Korvel/Rv/Sharing/YouTube/YouTubeFileName.h"
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingErrorHandler.h"
#include "MultiMediaHelper.h"
#include "PathsHelper.h"
#include "YouTubeSharingDialogUi.h"

#include <FS/PathValidation.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksGenerator.h>
#include <Korvel/App/ILookAndFeelManager.h>
#include <Korvel/App/ResourcesPath.h>
#include <Korvel/ClientAPI/PresetOrderer.h>
#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/URLKeys.h>
#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/MPixmapWidget.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>

#include <filesystem>

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
namespace
{
const char* const presetsConfig = "Presets-utf8-vistrel-sharing.json";
const char* const presetsOrderConfig = "PresetsOrder-utf8-vistrel-sharing.json";
// QLineEdit counts UTF-16 units, so a character outside the basic plane, such as many emoji, uses
// two of the 100. The limit also cuts text set from code, such as a long file name in
// SetFileContext.
constexpr int MAX_TITLE_LENGTH = 100;

// Each call loads a new storage from the resource folder; the order of the presets comes from a
// file of its own.
boost::intrusive_ptr<ClientAPI::PresetStorage> SharingPresets()
{
    const Korvel::ioPath resources = Korvel::App::GetPathToResources();
    auto storage = ClientAPI::PresetStorage::Create();
    storage->LoadPresets(resources / presetsConfig, Korvel::ioPath());
    storage->SetPresetOrderer(ClientAPI::PresetOrderer::Create(resources / presetsOrderConfig));
    return storage;
}

// Runs of white space become one space, leading and trailing ones go, and the text is
// lower-cased.
QString TagWord(const std::string& text)
{
    // The names arrive as UTF-8 bytes; "  Big  Studio " comes out as "big studio".
    return QString::fromUtf8(text.c_str()).simplified().toLower();
}

// Replaces the whole list, with the identifier kept as item data behind the displayed name. If the
// default identifier is not among the choices, findData gives -1 and nothing is selected;
// RequestStart then reads an invalid variant and passes an empty string on.
void FillChoices(QComboBox* combo, const YouTubeSharingDialog::Field& field)
{
    combo->clear();
    for (const auto& choice : field.choices)
        combo->addItem(QIcon(), choice.displayName, choice.identifier);
    combo->setCurrentIndex(combo->findData(field.defaultIdentifier, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
}

class YouTubeSharingDialog::Impl
{
public:
    Impl(YouTubeSharingDialog& dialog, YouTubeSharingErrorHandler& errors,
         const std::shared_ptr<PathsSettings>& pathsSettings, const std::shared_ptr<IProjectStreamsBuilder>& streams,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
         const std::shared_ptr<App::ILinksGenerator>& linksGenerator)
        : errors(errors)
        , dialog(&dialog)
        , ui(dialog)
        , paths(ui.browseComboBox, ui.browseButton, &dialog, pathsSettings)
        , multimedia(ui.resolutionComboBox, ui.resolutionValueLabel, ui.sizeValueLabel, ui.durationValueLabel,
                     SharingPresets(), streams, &dialog)
        , customization(customization)
        , lookAndFeel(lookAndFeel)
        , linksGenerator(linksGenerator)
        , titleValidator(QRegExp(QStringLiteral("[^\\s<>][^<>]*"), Qt::CaseSensitive, QRegExp::RegExp))
    {
        // The handler just stores these pointers; the first refresh comes with Retranslate in the
        // dialog's constructor.
        errors.SetErrorLabel(ui.errorLabel);
        errors.SetStartButton(ui.startButton);
        errors.SetUserLabel(ui.userNameLabel);
    }

    // Runs on each title change and once at construction. The validator is not attached to the
    // edit, so it blocks no typing and just decides which error is raised.
    void ValidateNameField()
    {
        errors.ResetError(YouTubeSharingErrorHandler::TitleTooShort);
        QString title = ui.titleEdit->text();
        if (title.isEmpty())
        {
            errors.SetError(YouTubeSharingErrorHandler::TitleTooShort, true);
            return;
        }
        errors.ResetError(YouTubeSharingErrorHandler::IncorrectFileNameSymbols);
        // Only a full match is Acceptable: "My clip" passes, " clip" fails on its leading space
        // and "a<b" on the bracket. validate takes both arguments by reference, hence the local
        // variables.
        int position = 0;
        if (titleValidator.validate(title, position) != QValidator::Acceptable)
            errors.SetError(YouTubeSharingErrorHandler::IncorrectFileNameSymbols, true);
    }

    // Start needs a preset: the target file's extension and the conversion come from it.
    void CheckPreset()
    {
        errors.SetError(YouTubeSharingErrorHandler::PresetNotChosen, !multimedia.GetCurrentPreset());
    }

    // Gathers the fields, works out the target file and emits StartRequested. Without a preset or
    // a video in the context it returns silently.
    void RequestStart()
    {
        const auto preset = multimedia.GetCurrentPreset();
        if (!preset || !multimedia.Context().video)
            return;
        YouTubeSharingLogic::YouTubeInfoData info;
        info.title = ui.titleEdit->text();
        info.description = ui.descriptionText->toPlainText();
        info.tags = ui.tagsText->toPlainText();
        info.categoryId = ui.categoryComboBox->currentData(Qt::UserRole).toString();
        info.privacy = ui.privacyComboBox->currentData(Qt::UserRole).toString();
        const bool needSaveAfterExport = ui.saveAsLocalFileCheckBox->isChecked();

        // The preset and the target are filled into a local context, which is what the signal
        // carries.
        ConvertationContext context = multimedia.Context();
        context.video->preset = preset;
        // The target is set in both cases: the folder of the list when the file is to be kept, the
        // results folder of the settings otherwise. With "/home/me/Videos", title "My trip" and
        // extension "mp4" it is "/home/me/Videos/My trip.mp4".
        const QString folder = needSaveAfterExport ? paths.ExportProjectDir() : paths.Settings().GetResultsFolderPath();
        context.target = Korvel::ioPath(folder.toStdString()) / LocalFileName(info.title, preset->GetFileExtension());

        // Should the dialog be deleted during the path check, this Impl goes with it. The pointer
        // is therefore tested after the check and before the member `dialog` is read again.
        const QPointer<YouTubeSharingDialog> alive(dialog);
        if (!CheckPathAndAnnoyUserIfInvalid(folder, dialog) || !alive)
            return;
        emit dialog->StartRequested(context, info, needSaveAfterExport);
    }

    // Refreshes everything that depends on language and refills description, tags, category and
    // privacy with their defaults. It calls dialog methods that go through m_impl, so it cannot
    // run inside Impl's own constructor.
    void Retranslate()
    {
        ui.Retranslate();
        multimedia.RetranslatePresets();
        // The two-argument arg replaces both markers in one pass, so a percent sign followed by
        // digits in the link is not taken for a marker.
        ui.descriptionText->setPlainText(
            QCoreApplication::translate("YouTubeSharingWidget", "Created with %1\n%2")
                .arg(QString::fromUtf8(customization->GetProductNameWithOrganization().c_str()),
                     linksGenerator->GetLink(URLKeys::HOMEPAGE_URL_youtube_description)));
        // Organization "studio" and product "recorder" give "studio, studio recorder".
        ui.tagsText->setPlainText(QCoreApplication::translate("YouTubeSharingWidget", "%1, %1 %2", "Tags template")
                                      .arg(TagWord(customization->GetOrganizationName()),
                                           TagWord(customization->GetProductNonLocalizedName())));
        FillChoices(ui.categoryComboBox, categorySource());
        FillChoices(ui.privacyComboBox, privacySource());
        dialog->SetLoginStatus(loggedIn);
        dialog->SetUserName(userName);
        errors.Retranslate();
        const QString locale = QString::fromStdString(lookAndFeel->GetCurrentLocale());
        // findChildren searches all levels below the frame but does not return the frame itself,
        // which is why it is styled separately.
        Korvel::Util::ApplyWidgetStyle(ui.centralFrame, locale, "Locale");
        for (QWidget* child : ui.centralFrame->findChildren<QWidget*>())
            Korvel::Util::ApplyWidgetStyle(child, locale, "Locale");
    }

    // Borrowed: the handler must outlive the dialog, whose destructor still calls it.
    YouTubeSharingErrorHandler& errors;
    YouTubeSharingDialog* dialog;
    // Must stay declared before paths and multimedia: members are initialised in declaration
    // order, and both take widgets that ui creates.
    YouTubeSharingDialogUi ui;
    PathsHelper paths;
    MultiMediaHelper multimedia;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<App::ILinksGenerator>> linksGenerator;
    QRegExpValidator titleValidator;
    // These defaults let Retranslate run in the constructor, before the real sources are set.
    FieldSource categorySource = [] { return Field(); };
    FieldSource privacySource = [] { return Field(); };
    bool loggedIn = false;
    QString userName;
    QPixmap notAuthenticatedPixmap;
};

// Impl is built first, then the signals are connected, then the texts and errors are brought up to
// date, and the size is fixed last.
YouTubeSharingDialog::YouTubeSharingDialog(YouTubeSharingErrorHandler& errors, const std::shared_ptr<SocialSettings>&,
                                           const std::shared_ptr<PathsSettings>& pathsSettings,
                                           const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                           const std::shared_ptr<App::ICustomizationManager>& customization,
                                           const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                           const std::shared_ptr<App::ILinksGenerator>& linksGenerator, QWidget* parent)
    : AbstractAuthDialog(parent)
    , m_impl(new Impl(*this, errors, pathsSettings, streamsBuilder, customization, lookAndFeel, linksGenerator))
{
    Impl& impl = *m_impl;
    connect(impl.ui.cancelButton, &QPushButton::clicked, this, [this] {
        m_impl->multimedia.ResetConvertationContext();
        emit CancelRequested();
    });
    connect(impl.ui.signInButton, &QPushButton::clicked, this, &YouTubeSharingDialog::LogInRequested);
    connect(impl.ui.signOutButton, &QPushButton::clicked, this, &YouTubeSharingDialog::LogOutRequested);
    connect(impl.ui.startButton, &QPushButton::clicked, this, [this] { m_impl->RequestStart(); });
    connect(impl.ui.titleEdit, &QLineEdit::textChanged, this, [this] { m_impl->ValidateNameField(); });
    connect(&impl.multimedia, &MultiMediaHelper::PresetChanged, this, [this] { m_impl->CheckPreset(); });
    impl.ui.titleEdit->setMaxLength(MAX_TITLE_LENGTH);
    Korvel::Util::RemoveMacFocusBorder(impl.ui.titleEdit);
    impl.ui.signInButton->hide();

    // With CustomizeWindowHint the window gets just the title bar parts that are asked for, so the
    // close button has to be listed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    impl.Retranslate();
    // An untouched, empty title emits no textChanged, so the first check is made by hand.
    impl.ValidateNameField();
    impl.CheckPreset();
    // Polishing applies the style sheet before measuring. The larger value counts in each
    // direction: hints of 600x400 and 580x420 give a fixed 600x420.
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSizeHint().expandedTo(sizeHint()));
}

// Detaches the handler while the widgets still exist; the child widgets are deleted later, by the
// QWidget base destructor.
YouTubeSharingDialog::~YouTubeSharingDialog()
{
    m_impl->errors.SetStartButton(nullptr);
    m_impl->errors.SetErrorLabel(nullptr);
    m_impl->errors.SetUserLabel(nullptr);
}

void YouTubeSharingDialog::SetFileContext(const ConvertationContext& context)
{
    // Drops the folder and the last extension: "clips/holiday.final.proj" gives "holiday.final". A
    // changed text triggers ValidateNameField through textChanged.
    m_impl->ui.titleEdit->setText(QString::fromUtf8(std::filesystem::path(context.source.utf8string()).stem().string().c_str()));
    m_impl->multimedia.SetFileContext(context);
}

// The source is called at once and again on each language change, so it must stay callable as long
// as the dialog lives, and it must not be an empty function.
void YouTubeSharingDialog::SetCategoryDescriptionFetcher(const FieldSource& source)
{
    m_impl->categorySource = source;
    m_impl->Retranslate();
}

void YouTubeSharingDialog::SetPrivacyDescriptionFetcher(const FieldSource& source)
{
    m_impl->privacySource = source;
    m_impl->Retranslate();
}

void YouTubeSharingDialog::SetUserName(const QString& name)
{
    // Kept so that Retranslate can apply it again.
    m_impl->userName = name;
    m_impl->ui.userNameLabel->setText(name);
}

void YouTubeSharingDialog::SetUserPicture(const QPixmap& picture)
{
    // A null picture stands for an account without one and shows the placeholder.
    m_impl->ui.userPictureWidget->setPixmap(picture.isNull() ? m_impl->notAuthenticatedPixmap : picture);
}

// The name and the sign-in button take turns in the same column, while the sign-out button stays
// visible and is just disabled.
void YouTubeSharingDialog::SetLoginStatus(bool loggedIn)
{
    m_impl->loggedIn = loggedIn;
    m_impl->ui.signInButton->setVisible(!loggedIn);
    m_impl->ui.signOutButton->setEnabled(loggedIn);
    m_impl->ui.userNameLabel->setVisible(loggedIn);
}

QPixmap YouTubeSharingDialog::NotAuthenticatedPixmap() const
{
    return m_impl->notAuthenticatedPixmap;
}

void YouTubeSharingDialog::SetNotAuthenticatedPixmap(const QPixmap& pixmap)
{
    m_impl->notAuthenticatedPixmap = pixmap;
    // Sends the current picture through SetUserPicture again: an empty widget gets the new
    // placeholder at once, and a picture already there stays.
    SetUserPicture(m_impl->ui.userPictureWidget->pixmap());
}

// QDialog would let Enter click a default button and Escape reject the dialog, so both are taken
// out before the base class sees them.
void YouTubeSharingDialog::keyPressEvent(QKeyEvent* event)
{
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                             && event->modifiers() == Qt::NoModifier;
    // Enter on the keypad carries KeypadModifier, which the comparison with NoModifier above does
    // not match.
    const bool keypadEnter = event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier;
    if (plainReturn || keypadEnter)
    {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    {
        // Escape cancels the share as the close button does; the target hides the dialog.
        event->ignore();
        emit CancelRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ignoring the event keeps the window open until the receiver of CancelRequested hides it.
void YouTubeSharingDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CancelRequested();
}

// Covers every way of hiding the dialog. After the Cancel button the context is reset a second
// time here, so the reset has to bear repeating.
void YouTubeSharingDialog::hideEvent(QHideEvent* event)
{
    m_impl->multimedia.ResetConvertationContext();
    QDialog::hideEvent(event);
}

void YouTubeSharingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QDialog::changeEvent(event);
}
}
