/*
 * Presents the result of an upload in a fixed-size modal dialog whose visible parts depend on the
 * option flags of the context. The constructor of Impl creates the widgets, then the notification
 * presenter, then applies the flags and the texts, and connects the buttons last. The link is
 * reduced once to a web link or an empty string, and showing, copying and opening all use that one
 * value. Exec creates the dialog, runs it and deletes it; a change of language only sets the texts
 * again.
 */
#include "Korvel/Rv/Sharing/ResultSharingDialog.h"

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/DesktopNotification/Notification.h>
#include <Korvel/DesktopNotification/Presenter.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Util/ModalResponder.h>
#include <KorvelWidget/KFrame.h>

#include "WidgetBuilding.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Korvel::Rv::Service::Sharing::UI
{
namespace
{
using Building::Named;
using Building::TightLayout;

// The context is a parameter because the dialog and its notification keep their texts under
// different translation contexts.
QString DialogText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// Only web pages are shown, copied or handed to the browser: a link of any other scheme could
// run a script or open a local file. Any other link is treated as no link at all.
QString WebLinkText(const QUrl& link)
{
    return IsWebLink(link) ? link.toString() : QString();
}
}

class ResultSharingDialog::Impl
{
public:
    Impl(ResultSharingDialog& dialog, const SharingResultContext& context,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<IFileManager>& fileManager, const std::shared_ptr<App::ILinksOpener>& linksOpener)
        : dialog(dialog)
        , context(context)
        , webLink(WebLinkText(context.link))
        , customization(customization)
        , fileManager(fileManager)
        , linksOpener(linksOpener)
    {
        Build();
        // Must exist before Prepare, which may copy the link at once and then shows a notification
        // through it.
        presenter = DesktopNotification::Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(
            10000, 1, QStringLiteral("CopyLinkNotifications"));
        Prepare();
        Translate();
        QObject::connect(copyToClipboard, &QToolButton::clicked, &dialog, [this] { CopyLink(); });
        QObject::connect(openResultAtBrowser, &QToolButton::clicked, &dialog, [this] { OpenLink(); });
        // The explicit this-> is needed: inside the lambda the plain names would mean the
        // constructor's parameters, which are not captured and may be gone by the time of the
        // click.
        QObject::connect(showFileInFolder, &QToolButton::clicked, &dialog,
                         [this] { this->fileManager->ExploreFile(this->context.context.target); });
        // Qt::CustomizeWindowHint switches off the default window decorations, so the title and
        // the close button have to be asked for by name.
        dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    }

    // Sets texts only and never touches the link or the visibility, so it can run again at any
    // time after Build.
    void Translate()
    {
        const char* context = "SharingResultDialog";
        // FileNotKept decides the wording here and hides the folder button in Prepare, so the text
        // speaks of a file on disk just when the button to reach it is there. The local variable
        // hides the member of the same name, hence this->.
        fileUploadedText->setText(this->context.Has(ResultShowOption::FileNotKept)
                                      ? DialogText(context, "The file has been successfully uploaded online.")
                                      : DialogText(context, "File successfully uploaded and saved on disk."));
        openResultAtBrowser->setText(DialogText(context, "Open in browser"));
        showFileInFolder->setText(DialogText(context, "Open folder"));
        copyToClipboard->setToolTip(DialogText(context, "Copy link to clipboard"));
        fileUploadError->setText(DialogText(context, "We cannot share file. Please do it manualy."));
    }

private:
    // Creates the widgets and their layouts without texts or state, which Translate and Prepare
    // add. Both use the pointers set here unchecked, so this has to run first.
    void Build()
    {
        auto* central = Named<KFrame>(&dialog, "centralFrame");
        TightLayout<QVBoxLayout>(&dialog)->addWidget(central);
        auto* centralLayout = TightLayout<QVBoxLayout>(central);

        auto* textFrame = Named<KFrame>(central, "fileUploadTextFrame");
        fileUploadedText = Named<QLabel>(textFrame, "fileUploadedText");
        TightLayout<QHBoxLayout>(textFrame)->addWidget(fileUploadedText);

        linkFrame = Named<KFrame>(central, "linkFrame");
        linkText = Named<QLineEdit>(linkFrame, "linkText");
        // The user can still select the link and copy it by hand, but not change it.
        linkText->setReadOnly(true);
        copyToClipboard = Named<QToolButton>(linkFrame, "copyToClipboard");
        auto* linkLayout = TightLayout<QHBoxLayout>(linkFrame);
        linkLayout->addWidget(linkText);
        linkLayout->addWidget(copyToClipboard);

        errorFrame = Named<KFrame>(central, "fileUploadErrorFrame");
        fileUploadError = Named<QLabel>(errorFrame, "fileUploadError");
        TightLayout<QHBoxLayout>(errorFrame)->addWidget(fileUploadError);

        auto* buttonsFrame = Named<KFrame>(central, "buttonsFrame");
        showFileInFolder = Named<QToolButton>(buttonsFrame, "showFileInFolder");
        openResultAtBrowser = Named<QToolButton>(buttonsFrame, "openResultAtBrowser");
        auto* buttonsLayout = TightLayout<QHBoxLayout>(buttonsFrame);
        buttonsLayout->addStretch();
        buttonsLayout->addWidget(showFileInFolder);
        buttonsLayout->addWidget(openResultAtBrowser);

        centralLayout->addWidget(textFrame);
        centralLayout->addWidget(linkFrame);
        centralLayout->addWidget(errorFrame);
        centralLayout->addWidget(buttonsFrame, 0, Qt::AlignRight);
    }

    // Applies the flags of the context once, during construction. With ShowLink and FileNotKept
    // set and an https link, the link row shows, the folder button is hidden and the browser
    // button is enabled. With ShowLink and a file link the row still shows, but its field is empty
    // and the browser button is disabled.
    void Prepare()
    {
        linkText->setText(webLink);
        linkFrame->setVisible(context.Has(ResultShowOption::ShowLink));
        errorFrame->setVisible(context.Has(ResultShowOption::CannotShare));
        showFileInFolder->setVisible(!context.Has(ResultShowOption::FileNotKept));
        openResultAtBrowser->setEnabled(!webLink.isEmpty());
        // Ties the dialog to the size its layout asks for: the user cannot resize it, and longer
        // texts after a change of language make it grow.
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Applies the style sheet now, so that the fonts and margins it sets count in the size
        // computed next.
        dialog.ensurePolished();
        dialog.adjustSize();
        dialog.setFixedSize(dialog.minimumSize());
        // Happens while the dialog is still being constructed, so the link is on the clipboard
        // before the window appears.
        if (context.Has(ResultShowOption::CopyLinkAtOnce))
            CopyLink();
    }

    // Serves both the copy button and the copy at once. With an empty link it returns before
    // touching the clipboard, so what the user had there stays, and no notification claims a copy.
    void CopyLink()
    {
        if (webLink.isEmpty())
            return;
        QApplication::clipboard()->setText(webLink, QClipboard::Clipboard);
        presenter->ShowNotification(std::make_shared<DesktopNotification::Notification::Information>(
            QString::fromStdString(customization->GetProductNameWithOrganization()),
            DialogText("SharingResultNotification", "Link copied to buffer.")));
    }

    // The button is already disabled without a web link; the check keeps the rule for any other
    // caller.
    void OpenLink()
    {
        if (!webLink.isEmpty())
            linksOpener->OpenUrl(webLink);
    }

    ResultSharingDialog& dialog;
    // A copy, since the buttons read it long after the constructor's argument may be gone.
    SharingResultContext context;
    // The link as shown, copied and opened; empty when the result has no web link.
    const QString webLink;
    // A null pointer throws here, during the initialisation of the members, before Build has
    // created any widget.
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> linksOpener;
    std::shared_ptr<DesktopNotification::IPresenter> presenter;
    // The widgets belong to the dialog's widget tree, which deletes them; these pointers do not
    // own them.
    QLabel* fileUploadedText = nullptr;
    QFrame* linkFrame = nullptr;
    QLineEdit* linkText = nullptr;
    QToolButton* copyToClipboard = nullptr;
    QFrame* errorFrame = nullptr;
    QLabel* fileUploadError = nullptr;
    QToolButton* showFileInFolder = nullptr;
    QToolButton* openResultAtBrowser = nullptr;
};

ResultSharingDialog::ResultSharingDialog(const SharingResultContext& context,
                                         const std::shared_ptr<App::ICustomizationManager>& customization,
                                         const std::shared_ptr<IFileManager>& fileManager,
                                         const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent)
    : QDialog(parent)
    , m_impl(new Impl(*this, context, customization, fileManager, linksOpener))
{
}

ResultSharingDialog::~ResultSharingDialog() = default;

void ResultSharingDialog::Exec(const SharingResultContext& context,
                               const std::shared_ptr<App::ICustomizationManager>& customization,
                               const std::shared_ptr<IFileManager>& fileManager,
                               const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent)
{
    // Not on the stack: a parent closed during the dialog's own loop deletes its children.
    QPointer<ResultSharingDialog> dialog =
        new ResultSharingDialog(context, customization, fileManager, linksOpener, parent);
    // Runs the dialog's own event loop, in which the dialog may be deleted together with its
    // parent.
    Korvel::Util::ExecModalDialog(dialog, QStringLiteral("ResultSharingDialog"));
    // The QPointer is null if the parent has already deleted the dialog, and deleting null does
    // nothing.
    delete dialog.data();
}

void ResultSharingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Translate();
    QDialog::changeEvent(event);
}
}
