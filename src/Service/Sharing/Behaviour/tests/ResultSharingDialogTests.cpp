// The result dialog of a finished upload: its rows for the show options, the link copied to the
// X11 clipboard with one notification, only web links shown, copied or given to the real links
// opener by "Open in browser", and "Open folder".

#include "SharingFixture.h"
#include "UrlRecorder.h"

#include <Korvel/App/SimpleLinksOpener.h>
#include <Korvel/Rv/Sharing/ResultSharingDialog.h>

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <set>

namespace
{
using namespace SharingBehaviourTesting;
using Rv::Service::Sharing::ResultShowOption;
using Rv::Service::Sharing::SharingResultContext;
using Rv::Service::Sharing::UI::ResultSharingDialog;

// Builds the real dialog on the fixture's main window, with a real links opener but recorders for
// the browser, the notifications and the file manager.
class ResultSharingDialogTest : public SharingFixture
{
protected:
    // Returns a dialog that is already shown, so whatever it does on opening, such as copying the
    // link, has happened before the first check. The unique_ptr must end before mainWindow does,
    // as it also has that window as its Qt parent; deleting the dialog first removes it from
    // there.
    std::unique_ptr<ResultSharingDialog> Make(const QString& link, std::set<ResultShowOption> options)
    {
        SharingResultContext context;
        context.context.target = target;
        context.link = QUrl(link);
        context.showOptions = std::move(options);
        auto dialog = std::make_unique<ResultSharingDialog>(context, customization, files, links, &mainWindow);
        dialog->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // Looks a widget up by object name and type, so renaming a widget in the dialog breaks these
    // tests. A miss is reported with the name and gives null.
    template <class Widget = QWidget>
    static Widget* Part(QWidget* dialog, const char* name)
    {
        auto* part = dialog->findChild<Widget*>(name);
        EXPECT_TRUE(part) << name;
        return part;
    }

    // The schemes that must be refused are listed as well, so that a link wrongly let through
    // would be recorded here and noticed.
    UrlRecorder browser{{"https", "http", "javascript", "file"}};
    std::shared_ptr<App::ILinksOpener> links = std::make_shared<App::SimpleLinksOpener>(nullptr);
    std::string target = "/tmp/shared/result.mp4";
};

TEST_F(ResultSharingDialogTest, ALinkToCopyAtOnceIsOnTheClipboardWithOneNotification)
{
    auto dialog = Make("https://share.example.com/result.mp4", {ResultShowOption::ShowLink, ResultShowOption::CopyLinkAtOnce});
    SaveScreenshot(dialog.get(), "ResultSharingDialog-link");

    EXPECT_TRUE(Part(dialog.get(), "linkFrame")->isVisible());
    EXPECT_FALSE(Part(dialog.get(), "fileUploadErrorFrame")->isVisible());
    EXPECT_EQ(Part<QLineEdit>(dialog.get(), "linkText")->text(), "https://share.example.com/result.mp4");
    // Nothing has been clicked yet, so this copy comes from CopyLinkAtOnce alone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://share.example.com/result.mp4");
    ASSERT_EQ(notifications.recorder->shown.size(), 1u);
    const auto& shown = notifications.recorder->shown[0];
    EXPECT_EQ(shown.presenterName, "CopyLinkNotifications");
    EXPECT_EQ(shown.summary, "Korvel Lumetra");
    EXPECT_EQ(shown.body, "Link copied to buffer.");
    // No labelled accept button: only the click on the notification itself.
    EXPECT_EQ(shown.actions, (QStringList{"default", ""}));

    // Replaces the copied link, so that finding it again below proves the button made a new copy.
    QGuiApplication::clipboard()->setText("something else");
    Part<QToolButton>(dialog.get(), "copyToClipboard")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://share.example.com/result.mp4");
    // The button announces its copy as well: one notification from opening and one from the click.
    EXPECT_EQ(notifications.recorder->shown.size(), 2u);
}

TEST_F(ResultSharingDialogTest, AnEmptyLinkIsNeitherCopiedNorAnnounced)
{
    // A marker value: if an empty link were copied, it would be overwritten.
    QGuiApplication::clipboard()->setText("kept");
    auto dialog = Make(QString(), {ResultShowOption::ShowLink, ResultShowOption::CopyLinkAtOnce});
    Part<QToolButton>(dialog.get(), "copyToClipboard")->click();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(notifications.recorder->shown.empty());
}

TEST_F(ResultSharingDialogTest, OnlyWebLinksAreShownOrCopied)
{
    // An https and an http link count as web links. The others must leave the field empty and the
    // clipboard as it was, both on opening and on a click.
    const struct
    {
        const char* link;
        bool web;
    } cases[] = {{"https://share.example.com/a.mp4", true},
                 {"http://share.example.com/a.mp4", true},
                 {"javascript:alert(document.cookie)", false},
                 {"file:///etc/passwd", false},
                 {"", false}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.link);
        const QString link = QString::fromUtf8(entry.link);
        // Clipboard and recorder outlive the dialog of the previous case, so both are put back
        // before the next one opens.
        QGuiApplication::clipboard()->setText("kept");
        notifications.recorder->shown.clear();
        auto dialog = Make(link, {ResultShowOption::ShowLink, ResultShowOption::CopyLinkAtOnce});
        EXPECT_EQ(Part<QLineEdit>(dialog.get(), "linkText")->text(), entry.web ? link : QString());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), entry.web ? link : QString("kept"));

        // Put back once more, to tell the copy made by the click from the one made on opening.
        QGuiApplication::clipboard()->setText("kept");
        Part<QToolButton>(dialog.get(), "copyToClipboard")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), entry.web ? link : QString("kept"));
        // A web link is announced twice, on opening and on the click; a refused one not at all.
        EXPECT_EQ(notifications.recorder->shown.size(), entry.web ? 2u : 0u);
    }
}

TEST_F(ResultSharingDialogTest, OnlyWebLinksReachTheBrowser)
{
    // The last case has an accepted scheme but no host, so checking the scheme alone would not be
    // enough.
    const struct
    {
        const char* link;
        bool opens;
    } cases[] = {{"https://share.example.com/a.mp4", true},
                 {"http://share.example.com/a.mp4", true},
                 {"javascript:alert(document.cookie)", false},
                 {"file:///etc/passwd", false},
                 {"https:relative-without-host", false}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.link);
        // The recorder is shared by all cases; without this the comparison below would also see
        // links opened earlier.
        browser.opened.clear();
        auto dialog = Make(entry.link, {ResultShowOption::ShowLink});
        auto* open = Part<QToolButton>(dialog.get(), "openResultAtBrowser");
        EXPECT_EQ(open->isEnabled(), entry.opens);
        // click() does nothing on a disabled button, so the signal is invoked directly. This shows
        // that the link is refused behind the button too, and not just by greying it out.
        QMetaObject::invokeMethod(open, "clicked", Q_ARG(bool, false));
        EXPECT_EQ(browser.opened, entry.opens ? std::vector<QString>{entry.link} : std::vector<QString>{});
    }
}

TEST_F(ResultSharingDialogTest, RowsAndTextsFollowTheShowOptions)
{
    {
        // Without ShowLink there is no link row, and without a kept file no folder button; opening
        // the result in the browser remains.
        auto dialog = Make("https://share.example.com/a.mp4", {ResultShowOption::FileNotKept});
        SaveScreenshot(dialog.get(), "ResultSharingDialog-online-only");
        EXPECT_FALSE(Part(dialog.get(), "linkFrame")->isVisible());
        EXPECT_FALSE(Part(dialog.get(), "showFileInFolder")->isVisible());
        EXPECT_TRUE(Part(dialog.get(), "openResultAtBrowser")->isVisible());
        EXPECT_EQ(Part<QLabel>(dialog.get(), "fileUploadedText")->text(),
                  "The file has been successfully uploaded online.");
    }
    {
        // CannotShare adds a notice but does not turn the result into a failure: the text about
        // the successful upload is still expected.
        auto dialog = Make("https://share.example.com/a.mp4", {ResultShowOption::ShowLink, ResultShowOption::CannotShare});
        SaveScreenshot(dialog.get(), "ResultSharingDialog-share-manually");
        EXPECT_TRUE(Part(dialog.get(), "fileUploadErrorFrame")->isVisible());
        EXPECT_EQ(Part<QLabel>(dialog.get(), "fileUploadError")->text(), "We cannot share file. Please do it manualy.");
        EXPECT_EQ(Part<QLabel>(dialog.get(), "fileUploadedText")->text(), "File successfully uploaded and saved on disk.");
        auto* folder = Part<QToolButton>(dialog.get(), "showFileInFolder");
        EXPECT_TRUE(folder->isVisible());
        EXPECT_EQ(folder->text(), "Open folder");
        folder->click();
        // Comparing the whole list checks both the path and that a single click asks for the
        // folder exactly once.
        EXPECT_EQ(files->explored, std::vector<std::string>{target});
    }
}
}
