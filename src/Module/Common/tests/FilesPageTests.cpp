/*
 * Drives the Files page of the settings dialog and checks the output folder, screenshot format,
 * quality and delete option against the store file. Tests set a starting state through the paths
 * and convertation objects, open a page with OnPage, and let EditEverything or single clicks make
 * the changes. They then look at the dialog, the alerts collected by the responder, and the
 * settings or file. Folders come from a temporary directory, except the program's default folder
 * and a path under /sys used when running as root.
 */
#include "PagesTestSupport.h"

#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/PathUtils.h"
#include "Korvel/App/HotkeyRecordButton.h"
#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

#include <unistd.h>

namespace
{
using namespace CommonModuleTesting;

const QString FOLDER_KEY = "Settings/Paths/ResultsFolderPath";
const QString EXT_KEY = "Settings/Paths/ScreenshotsFileExt";
const QString QUALITY_KEY = "Settings/Convertation/ScreenshotQuality";
const QString DELETE_KEY = "Settings/Convertation/DeleteProjectAfterConversion";

// GoogleTest builds a new fixture object for each test, so each gets its own empty output
// directory, removed with the fixture.
class FilesPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        SettingsPageRun::SetUp();
        // container is null until the base set-up has run, so this has to come after it.
        auto user = container->resolve<Rv::IUserSettingsController>();
        paths = user->GetPathsSettings();
        convertation = user->GetConvertationSettings();
        ASSERT_TRUE(output.isValid());
    }

    // Chooses `folder` with Browse (when given), JPG at quality 40 and the other state of the
    // delete box.
    void EditEverything(QWidget* page, const QString& folder)
    {
        if (!folder.isEmpty())
        {
            // The chooser's answer has to be in place before the click. The count then shows that
            // the click asked for a folder exactly once.
            FolderChooserAnswer chooser(folder);
            QTest::mouseClick(Child<QPushButton>(page, "selectDirectoryResultsSave"), Qt::LeftButton);
            EXPECT_EQ(chooser.asked, 1);
        }
        Child<QComboBox>(page, "screenshotFormat")->setCurrentText("JPG");
        // The quality controls have to be visible once JPG is chosen, before the slider is moved.
        EXPECT_TRUE(Child<QWidget>(page, "screenshotQualityFrame")->isVisible());
        Child<QSlider>(page, "screenshotQualitySlider")->setValue(40);
        EXPECT_EQ(Child<QLabel>(page, "screenshotQualityValue")->text(), "40 %");
        // This flips the delete box rather than setting it, so the outcome depends on the state
        // before. Callers that check it must remember that state first.
        QTest::mouseClick(Child<QLabel>(page, "deleteTemporaryFilesLabel"), Qt::LeftButton);
    }

    std::shared_ptr<Rv::PathsSettings> paths;
    std::shared_ptr<Rv::ConvertationSettings> convertation;
    QTemporaryDir output;
};

TEST_F(FilesPage, OkStoresEveryControlAndCancelLeavesTheFileAsItWas)
{
    // png and 90 differ from the JPG and 40 chosen later, so an edit that slipped through on
    // Cancel would change the file.
    paths->SetScreenshotsFileExt("png");
    convertation->SetScreenshotQuality(90);
    const bool deleteBefore = convertation->IsDeleteProjectAfterConversion();
    ASSERT_TRUE(StoreHolds(ApplicationStoreFile(), {{EXT_KEY, "png"}, {QUALITY_KEY, "90"}}));
    const QByteArray before = ApplicationStoreFileBytes();

    OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page, output.path());
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Events run for 200 ms, giving a delayed write the chance to show up before the bytes are
    // compared.
    QTest::qWait(200);
    EXPECT_EQ(ApplicationStoreFileBytes(), before);

    OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page, output.path());
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The folder is stored with a slash at its end and the format in lower case, though the box
    // shows "JPG". The delete flag is the opposite of what it was at the start.
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(), {{FOLDER_KEY, output.path() + "/"},
                                                    {EXT_KEY, "jpg"},
                                                    {QUALITY_KEY, "40"},
                                                    {DELETE_KEY, deleteBefore ? "false" : "true"}}));
}

// The stored folder is listed after the default and a separator; both are created when missing.
TEST_F(FilesPage, OpeningThePageListsTheFoldersAndCreatesThem)
{
    const QString missing = output.path() + "/not/yet/there/";
    const QString defaultFolder = paths->GetDefaultResultsFolderPath();
    // The next step deletes this folder with all its contents, so the test stops unless it lies
    // below the home directory. The added slash keeps /home/ab from matching /home/abc.
    ASSERT_TRUE(defaultFolder.startsWith(QDir::homePath() + "/")) << defaultFolder.toStdString();
    QDir(defaultFolder).removeRecursively();
    paths->SetResultsFolderPath(missing);
    paths->SetScreenshotsFileExt("JPG");
    OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        auto* list = Child<QComboBox>(page, "directoryResultsSave");
        // Row 0 is the default folder, row 1 the separator and row 2 the stored folder.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemData(0).toString(), defaultFolder);
        EXPECT_EQ(list->currentIndex(), 2);
        EXPECT_EQ(list->currentData().toString(), missing);
        EXPECT_FALSE(Child<QLabel>(page, "directoryResultsSaveWarningLabel")->isVisible());
        EXPECT_EQ(Child<QComboBox>(page, "screenshotFormat")->currentText(), "JPG");
    });
    // None of the three nested levels existed before, so the page has to create the parents as
    // well.
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_TRUE(QFileInfo(defaultFolder).isDir());
}

// An unusable stored folder (a drive gone, a folder made read-only) shows its reason at once;
// OK then alerts and keeps the dialog on Files.
TEST_F(FilesPage, AnUnusableFolderIsRefusedWithItsReason)
{
    // A plain file cannot contain a folder, so a path below it can never be created, whatever the
    // user's rights.
    QFile file(output.filePath("plain-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString readOnly = output.filePath("read-only");
    if (geteuid() == 0)
        readOnly = "/sys/lumetra-output"; // the super-user writes into any folder of a writable disk
    else
    {
        ASSERT_TRUE(QDir().mkpath(readOnly));
        // The owner may list and enter the folder but not write into it.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    convertation->SetScreenshotQuality(90);
    const QString table[] = {output.filePath("plain-file/inside"), readOnly};
    for (const QString& folder : table)
    {
        QString reason;
        // Takes the reason from the same path check, so the test compares the label and the alert
        // with that text instead of a fixed wording.
        ASSERT_FALSE(Util::IsThisPathValid(folder, &reason)) << folder.toStdString();
        paths->SetResultsFolderPath(folder + "/");
        QStringList alerts;
        Util::ScopedModalResponder responder(AnswerAlerts("OK", &alerts));
        OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            // The empty folder skips Browse and leaves the unusable one selected, while the
            // format, quality and delete edits become pending.
            EditEverything(page, QString());
            auto* warning = Child<QLabel>(page, "directoryResultsSaveWarningLabel");
            EXPECT_TRUE(warning->isVisible());
            EXPECT_EQ(warning->text(), reason);
            ClickDialogButton(dialog, QDialogButtonBox::Ok);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget(), page);
        });
        // Exactly one alert is expected, as "reason: folder/". Passing both arguments in one arg()
        // call keeps a percent sign in the reason from being taken for a placeholder.
        EXPECT_EQ(alerts, QStringList{QString("%1: %2/").arg(reason, folder)}) << folder.toStdString();
        // The slider was at 40 when OK was refused, so 90 shows that the valid edits were held
        // back along with the folder.
        EXPECT_EQ(convertation->GetScreenshotQuality(), 90) << "nothing is committed";
    }
    // Gives the owner write access again before the temporary directory is cleaned up.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Browse compares the chosen folder (with "/" appended) exactly with the listed ones.
TEST_F(FilesPage, BrowsingToAListedFolderSelectsIt)
{
    paths->SetResultsFolderPath(output.path() + "/");
    OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        auto* list = Child<QComboBox>(page, "directoryResultsSave");
        // Moves the selection off the stored folder, so that Browse has something to change.
        list->setCurrentIndex(0);
        {
            FolderChooserAnswer chooser(output.path());
            QTest::mouseClick(Child<QPushButton>(page, "selectDirectoryResultsSave"), Qt::LeftButton);
        }
        // The chosen path has no slash at its end, but with one appended it equals row 2. That row
        // is selected and no fourth row appears.
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentIndex(), 2);
        {
            // A null path stands for a cancelled chooser, which must leave list and selection
            // alone. The braces matter: with parentheses the line would declare a function.
            FolderChooserAnswer cancelled{QString()};
            QTest::mouseClick(Child<QPushButton>(page, "selectDirectoryResultsSave"), Qt::LeftButton);
        }
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentIndex(), 2);
    });
}
}

namespace
{
// OK asks the pages in order: an unusable folder on Files is told before Shortcuts' duplicate
// hotkeys, which are not asked about.
TEST_F(FilesPage, OkAsksFilesBeforeShortcuts)
{
    QFile file(output.filePath("plain-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    paths->SetResultsFolderPath(output.filePath("plain-file/inside/"));
    QStringList alerts;
    Util::ScopedModalResponder responder(AnswerAlerts("OK", &alerts));
    // Opens on Shortcuts, so ending on Files proves that the refusal switched the page.
    OnPage(Rv::UI::Shortcuts, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* shortcuts = qobject_cast<Rv::UI::ShortcutsTabWidget*>(page);
        ASSERT_TRUE(shortcuts);
        // Gives pause/resume the hotkey of start/stop, which makes the duplicate that OK would
        // otherwise ask about.
        Child<App::HotkeyRecordButton>(page, "pauseResumeHotkey")
            ->SetHotkey(Child<App::HotkeyRecordButton>(page, "startStopHotkey")->GetHotkey());
        shortcuts->CheckHotkeysCollision();
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentIndex(), int(Rv::UI::Files));
    });
    // Fatal because alerts[0] is read next. A question about the hotkeys would have made a second
    // entry.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].endsWith(output.filePath("plain-file/inside/")));
}
}
