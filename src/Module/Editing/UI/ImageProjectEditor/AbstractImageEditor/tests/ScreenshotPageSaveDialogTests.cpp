// The save dialog of the screenshot page: where it starts, what it preselects, what it returns
// and remembers, the global hotkeys and the tray icon held while it runs, and the dialog closing
// with the page.

#include "ImageEditorTestSupport.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"

#include <Common/Helpers.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Korvel::Rv::Module::Editing::UI::AbstractImageEditor;

// The base with nothing of its own but access to its dialog.
class BarePage : public AbstractImageEditor
{
public:
    using AbstractImageEditor::AbstractImageEditor;
    using AbstractImageEditor::GetExportFilePathWithDialog;

    QList<QAction*> GetUndoRedoActions() const override { return {}; }
    QList<QAction*> GetEditActions() const override { return {}; }
    bool LoadProject(const QString&) override { return false; }
    void UnloadProject() override {}
    bool IsProjectLoaded() const override { return false; }
    bool ExportProjectWithDialog() override { return false; }
    void HideChildWindows() override {}
};

// What the dialog showed, and how the program stood while it ran.
struct DialogSeen
{
    QString title;
    QString folder;
    QString nameFilter;
    QStringList files;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QWidget* parent = nullptr;
    bool hotkeysLocked = false;
    long long trayBlocks = 0;
};

const QString FILTERS = QStringLiteral("PNG (*.png);;BMP (*.bmp *.rle *.dib);;JPG (*.jpg *.jpeg *.jpe)");

class ScreenshotPageSaveDialog : public ::testing::Test,
                                 protected ImageEditorTesting::PageCollaborators
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        QDir(folders.path()).mkpath("shots");
        QDir(folders.path()).mkpath("exports");
        bundle.paths->SetScreenshotsFolderPath(Folder("shots"));
    }

    void TearDown() override { Korvel::Rv::SetFileDialogRunner(nullptr); }

    QString Folder(const QString& name) const { return QDir(folders.path()).absoluteFilePath(name); }

    std::unique_ptr<BarePage> MakePage(bool withTray = true)
    {
        return std::make_unique<BarePage>(bundle.paths, hotkeys, withTray ? trayBlocker : nullptr);
    }

    // Answers the next dialogs with `answer` (empty: cancel) after noting what they showed.
    void Answer(const QString& answer)
    {
        Korvel::Rv::SetFileDialogRunner([this, answer](QFileDialog& dialog) {
            seen.title = dialog.windowTitle();
            seen.folder = QDir(dialog.directory()).absolutePath();
            seen.nameFilter = dialog.selectedNameFilter();
            seen.files = dialog.selectedFiles();
            seen.mode = dialog.acceptMode();
            seen.parent = dialog.parentWidget();
            seen.hotkeysLocked = hotkeys->IsLocked();
            seen.trayBlocks = trayBlocker->GetBlockCount();
            if (answer.isEmpty())
                return int(QDialog::Rejected);
            dialog.selectFile(answer);
            return int(QDialog::Accepted);
        });
    }

    void ExpectEverythingReleased()
    {
        EXPECT_FALSE(hotkeys->IsLocked());
        EXPECT_EQ(0, trayBlocker->GetBlockCount());
    }

    QTemporaryDir folders;
    DialogSeen seen;
};

TEST_F(ScreenshotPageSaveDialog, StartsInTheLastExportFolderWhileItExists)
{
    const struct
    {
        const char* remembered;
        const char* expected;
    } cases[] = {{"exports", "exports"}, {"gone", "shots"}, {"", "shots"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.remembered);
        bundle.paths->SetLastExportedScreenshotFolderPath(*entry.remembered ? Folder(entry.remembered) : QString());
        auto page = MakePage();
        Answer(QString());
        EXPECT_TRUE(page->GetExportFilePathWithDialog(FILTERS, QString(), QString()).isEmpty());
        EXPECT_EQ(Folder(entry.expected), seen.folder);
    }
}

TEST_F(ScreenshotPageSaveDialog, AcceptedDialogGivesThePathAsChosenAndRemembersItsFolder)
{
    auto page = MakePage();
    const QString chosen = Folder("exports") + "/picture";
    Answer(chosen);
    EXPECT_EQ(chosen, page->GetExportFilePathWithDialog(FILTERS, "JPG (*.jpg *.jpeg *.jpe)", "shot.jpeg"));

    EXPECT_EQ("Save File", seen.title);
    EXPECT_EQ(QFileDialog::AcceptSave, seen.mode);
    EXPECT_EQ(page.get(), seen.parent);
    EXPECT_EQ("JPG (*.jpg *.jpeg *.jpe)", seen.nameFilter);
    ASSERT_EQ(1, seen.files.size());
    EXPECT_EQ(Folder("shots") + "/shot.jpeg", seen.files.first());
    EXPECT_TRUE(seen.hotkeysLocked);
    EXPECT_EQ(1, seen.trayBlocks);
    ExpectEverythingReleased();
    EXPECT_EQ(QDir(Folder("exports")).absolutePath(),
              QDir(bundle.paths->GetLastExportedScreenshotFolderPath()).absolutePath());

    // Empty choices keep the dialog's own: the first filter, no file.
    Answer(QString());
    EXPECT_TRUE(page->GetExportFilePathWithDialog(FILTERS, QString(), QString()).isEmpty());
    EXPECT_EQ("PNG (*.png)", seen.nameFilter);
    EXPECT_EQ(Folder("exports"), seen.folder);
}

TEST_F(ScreenshotPageSaveDialog, CancelChangesNothingAndReleasesTheGuards)
{
    bundle.paths->SetLastExportedScreenshotFolderPath(Folder("exports"));
    const struct
    {
        bool withTray;
        long long traysBlockedWhileOpen;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.withTray);
        auto page = MakePage(entry.withTray);
        Answer(QString());
        EXPECT_TRUE(page->GetExportFilePathWithDialog(FILTERS, QString(), "shot.png").isEmpty());
        EXPECT_TRUE(seen.hotkeysLocked);
        EXPECT_EQ(entry.traysBlockedWhileOpen, seen.trayBlocks);
        ExpectEverythingReleased();
        EXPECT_EQ(Folder("exports"), bundle.paths->GetLastExportedScreenshotFolderPath());
    }
}

TEST_F(ScreenshotPageSaveDialog, HidingThePageClosesTheShownDialog)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto page = MakePage();
    page->resize(300, 200);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    // The real dialog runs; once it shows, the page is hidden (as when the editor window hides).
    QPointer<QFileDialog> shown;
    bool sawIt = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = page->findChild<QFileDialog*>();
        if (dialog && dialog->isVisible())
        {
            shown = dialog;
            sawIt = true;
            poll.stop();
            page->hide();
        }
    });
    poll.start(20);
    QTimer::singleShot(10000, page.get(), [&] {
        if (auto* dialog = page->findChild<QFileDialog*>())
            dialog->reject();
    });
    EXPECT_TRUE(page->GetExportFilePathWithDialog(FILTERS, QString(), "shot.png").isEmpty());
    EXPECT_TRUE(sawIt) << "the dialog never showed";
    EXPECT_FALSE(shown) << "the dialog outlived its run";
    ExpectEverythingReleased();

    // The page's next hide no longer reaches a dialog.
    page->show();
    page->hide();
}

TEST_F(ScreenshotPageSaveDialog, PageDestroyedWhileTheDialogRunsReleasesTheGuards)
{
    std::unique_ptr<BarePage> page = MakePage();
    BarePage* raw = page.get();
    Korvel::Rv::SetFileDialogRunner([&](QFileDialog& dialog) {
        dialog.selectFile(Folder("exports") + "/late.png");
        page.reset();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(raw->GetExportFilePathWithDialog(FILTERS, QString(), "shot.png").isEmpty());
    ExpectEverythingReleased();
    EXPECT_NE(Folder("exports"), bundle.paths->GetLastExportedScreenshotFolderPath());
}
}
