// The editor window from the factory over real results and screenshots folders, with a recording
// made by the capture engine and a PNG, on an X server of its own: which item opens first and on
// which page, the way back from a recording that cannot be opened, the question about unsaved
// trims and the export that must end before the next item opens, removal of the selected item,
// to the trash and of a file that cannot go, and the Edit menu with its live shortcuts per page.

#include "ExportDialogTestSupport.h"
#include "ImageEditorTestSupport.h"
#include "PageTestSupport.h"

#include "Korvel/Rv/Module/Editing/Factory.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelWidget.h"
#include "Korvel/Rv/Module/Editing/UI/RemoveProjectErrorPopup.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <ActionsController/ActionsController.h>
#include <Converting/Testing/ConvertingTesting.h>
#include <Converting/Testing/Recorders.h>
#include <FS/FileManager.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Rv/Tracking/IStatisticsManager.h>
#include <KorvelWidget/MSliderThumb.h>
#include <KorvelWidget/MTimelineSlider.h>
#include <RvUiMenu/CommonActions.h>

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace
{
using namespace ExportDialogTesting;
using Korvel::Rv::Module::Editing::UI::EditorWindow;
using Korvel::Rv::Module::Editing::UI::HistoryPanelWidget;
using Korvel::Rv::Module::Editing::UI::RemoveProjectErrorPopup;
using Korvel::Rv::Module::Editing::UI::VideoEditorWidget;
namespace Action = Korvel::Rv::Module::Editing::UI::Action;
constexpr int WAIT_MS = 10000;

class NoStatistics : public Korvel::Rv::Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

void SetModified(const QString& path, time_t seconds)
{
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(0, ::utime(QFile::encodeName(path).constData(), &times));
}

class EditorWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string errors;
        recording = PageTesting::CapturedRecording(&errors);
        ASSERT_FALSE(recording.empty()) << "the capture engine made no recording: " << errors;
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"results", "shots", "data", "exports"})
            QDir(root.path()).mkdir(folder);
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/data"));
        page.bundle.paths->SetResultsFolderPath(Results());
        page.bundle.paths->SetScreenshotsFolderPath(Shots());
        page.bundle.paths->SetUserSelectedSavePath(root.path() + "/exports/");
        ApplyProgramStyle();
    }

    void TearDown() override
    {
        if (window)
            chmod(QFile::encodeName(Results()).constData(), 0755);
        delete window;
        qApp->setStyleSheet(QString());
    }

    QString Results() const { return root.path() + "/results"; }
    QString Shots() const { return root.path() + "/shots"; }

    QString AddRecording(const QString& name, time_t modified)
    {
        const QString path = Results() + "/" + name;
        EXPECT_TRUE(QFile::copy(QString::fromStdString(recording), path));
        SetModified(path, modified);
        return path;
    }

    QString AddBrokenRecording(const QString& name, time_t modified)
    {
        const QString path = Results() + "/" + name;
        const std::string broken = MediaFixtures::Truncated(recording, 600, "window_truncated.mkv");
        EXPECT_TRUE(QFile::copy(QString::fromStdString(broken), path));
        SetModified(path, modified);
        return path;
    }

    QString AddScreenshot(const QString& name, time_t modified)
    {
        const QString path = Shots() + "/" + name;
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path));
        SetModified(path, modified);
        return path;
    }

    void MakeWindow(bool show = true)
    {
        QVector<Korvel::Rv::UI::Action::ActionContext> contexts = Korvel::Rv::UI::Action::GetCommonActionParameters();
        contexts += Action::GetEditorModuleActionParameters();
        actions = std::make_shared<Korvel::Rv::UI::ActionsController::ActionsController>(
            contexts, page.stores.customization, statistics);
        Korvel::Rv::Module::Editing::Factory factory(
            page.stores.customization, page.bundle.lookAndFeel, projects, builder, services.controller,
            services.settings, page.bundle.product, page.bundle.paths, page.bundle.ui, sounds, files, statistics,
            page.trayBlocker, page.hotkeys);
        window = factory.CreateEditorWindow(actions);
        window->resize(1100, 700);
        window->move(20, 20);
        if (show)
        {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window, WAIT_MS));
        }
    }

    // The owner's call on activation, and the wait until its deferred opening ran.
    void OpenFirst()
    {
        window->OpenFirstProject();
        QTest::qWait(50);
        QApplication::processEvents();
    }

    template <class Child>
    Child* Find(const char* name, QObject* within = nullptr) const
    {
        auto* child = (within ? within : window)->findChild<Child*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    QWidget* CurrentPage() const { return Find<QStackedWidget>("stackedWidget")->currentWidget(); }
    QAction* ActionById(const QString& id) const { return actions->GetActionById(id); }

    // The user picks an item in the history panel.
    void Choose(const QString& path) { emit Find<HistoryPanelWidget>("")->ProjectSelectRequested(path); }

    // Removes the middle second of the open recording through the control bar.
    void TrimTheMiddle()
    {
        SelectTheMiddle();
        Find<QToolButton>("removeButton", window->findChild<VideoEditorWidget*>())->click();
        ASSERT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
    }

    // Marks the middle second of the open recording for removal, which enables the remove button.
    void SelectTheMiddle()
    {
        auto* videoPage = window->findChild<VideoEditorWidget*>();
        auto* slider = Find<MTimelineSlider>("seekSlider", videoPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->endTime() >= 2500; }, WAIT_MS)) << slider->endTime();
        slider->setTime(1500);
        auto* split = Find<QToolButton>("splitButton", videoPage);
        if (!split->isChecked())
            split->click();
        MSliderThumb* left = nullptr;
        MSliderThumb* right = nullptr;
        for (MSliderThumb* thumb : slider->thumbs())
        {
            if (thumb->objectName().startsWith("leftCutBorder"))
                left = thumb;
            if (thumb->objectName().startsWith("rightCutBorder"))
                right = thumb;
        }
        ASSERT_TRUE(left && right);
        left->setValue(slider->time2position(1000));
        right->setValue(slider->time2position(2000));
        slider->setTime(1500);
        auto* remove = Find<QToolButton>("removeButton", videoPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return remove->isEnabled(); }, WAIT_MS));
    }

    QStringList Excluded() const
    {
        QStringList paths;
        for (const auto& item : page.bundle.ui->GetExcludedProjects())
            paths << item.path;
        return paths;
    }

    ImageEditorTesting::PageCollaborators page;
    Services services;
    std::shared_ptr<NoStatistics> statistics = std::make_shared<NoStatistics>();
    std::shared_ptr<Korvel::Rv::FileManager> files = std::make_shared<Korvel::Rv::FileManager>();
    std::shared_ptr<Korvel::Rv::ProjectManager> projects = std::make_shared<Korvel::Rv::ProjectManager>(files);
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> builder =
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
    std::shared_ptr<ConvertingTesting::RecordingPlayer> sounds = std::make_shared<ConvertingTesting::RecordingPlayer>();
    std::shared_ptr<Korvel::Rv::UI::ActionsController::ActionsController> actions;
    QTemporaryDir root;
    std::string recording;
    EditorWindow* window = nullptr;
};

TEST_F(EditorWindowTest, TheNewestItemOpensOnItsOwnPageUnderItsName)
{
    struct Case
    {
        bool recordingIsNewer;
        const char* page;
        const char* button;
        const char* file;
    };
    for (const Case& c : {Case{true, "videoEditorWidget", "videoSaveButton", "newest.mkv"},
                          Case{false, "imageEditorWidget", "imageSaveButton", "newest.png"}})
    {
        SCOPED_TRACE(c.file);
        for (const QString& name : QDir(Results()).entryList(QDir::Files))
            QFile::remove(Results() + "/" + name);
        for (const QString& name : QDir(Shots()).entryList(QDir::Files))
            QFile::remove(Shots() + "/" + name);
        AddRecording(c.recordingIsNewer ? "newest.mkv" : "older.mkv", c.recordingIsNewer ? 3000000 : 1000000);
        AddScreenshot(c.recordingIsNewer ? "older.png" : "newest.png", 2000000);
        delete window;
        MakeWindow();
        OpenFirst();

        const QString expected = (c.recordingIsNewer ? Results() : Shots()) + "/" + c.file;
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == expected; }, WAIT_MS));
        EXPECT_EQ(CurrentPage()->objectName(), c.page);
        auto* button = Find<QToolButton>(c.button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), c.recordingIsNewer ? "Export" : "Save");
        EXPECT_TRUE(window->windowTitle().endsWith(QString(" - ") + c.file)) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->windowTitle().startsWith("Lumetra")) << window->windowTitle().toStdString();
        QTest::qWait(1500);
        KeepScreenshot(window, QString("EditorWindow_") + (c.recordingIsNewer ? "video" : "screenshot"));
    }
}

// Tiles laid out in the window before it first shows must get their own room in the panel, with
// their corner labels inside them.
TEST_F(EditorWindowTest, TheHistoryTilesLieApartInsideThePanelAtFirstShow)
{
    AddRecording("video.mkv", 2000000);
    AddScreenshot("shot.png", 1000000);
    MakeWindow();
    OpenFirst();
    auto* panel = Find<HistoryPanelWidget>("");
    QList<QToolButton*> tiles;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        tiles.clear();
        for (QToolButton* tile : panel->findChildren<QToolButton*>(QRegularExpression("^HistoryPanelItem_")))
            if (tile->isVisible())
                tiles << tile;
        return tiles.size() == 2;
    }, WAIT_MS));
    QTest::qWait(200);

    auto* button = Find<QToolButton>("showHistoryButton");
    QList<QRect> placed;
    for (QToolButton* tile : tiles)
    {
        SCOPED_TRACE(tile->objectName().toStdString());
        const QRect inPanel(tile->mapTo(panel, QPoint(0, 0)), tile->size());
        EXPECT_TRUE(panel->rect().contains(inPanel)) << inPanel.x() << "," << inPanel.y() << " " << inPanel.width()
                                                     << "x" << inPanel.height();
        EXPECT_GE(tile->width(), tile->iconSize().width());
        EXPECT_GE(tile->iconSize().width(), 48) << "a tile too small to show its preview";
        for (const QRect& other : placed)
            EXPECT_FALSE(other.intersects(inPanel));
        placed << inPanel;
        const QRect historyButton(button->mapTo(window, QPoint(0, 0)), button->size());
        const QRect inWindow(tile->mapTo(window, QPoint(0, 0)), tile->size());
        EXPECT_FALSE(button->isVisible() && historyButton.intersects(inWindow))
            << "the show-history button covers the tile at " << historyButton.x() << "," << historyButton.y() << " "
            << historyButton.width() << "x" << historyButton.height();
        for (QWidget* child : tile->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            if (child->isVisible())
                EXPECT_TRUE(tile->rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }
}

// A finished export written into the results folder is listed at once, as the newest item.
TEST_F(EditorWindowTest, AnExportIntoTheResultsFolderBecomesTheFirstTile)
{
    AddRecording("old.mkv", 1000000);
    AddScreenshot("shot.png", 2000000);
    MakeWindow();
    OpenFirst();
    auto* panel = Find<HistoryPanelWidget>("");
    const auto tileId = [&](const char* name) {
        auto* tile = panel->findChild<QToolButton*>(QLatin1String(name));
        return tile ? tile->toolTip() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tileId("HistoryPanelItem_2").isEmpty(); }, WAIT_MS));

    const QString exported = AddRecording("exported.mkv", time(nullptr));
    window->OnFinishConvertation(exported, true);
    QApplication::processEvents();
    EXPECT_EQ(tileId("HistoryPanelItem_1"), exported);
    EXPECT_EQ(tileId("HistoryPanelItem_3"), Results() + "/old.mkv");
    EXPECT_TRUE(tileId("HistoryPanelItem_4").isEmpty()) << "listed twice";
}

TEST_F(EditorWindowTest, ACorruptNewestRecordingIsReportedExcludedAndThePreviousItemOpens)
{
    const QString good = AddRecording("good.mkv", 1000000);
    const QString broken = AddBrokenRecording("broken.mkv", 2000000);
    Responder responder;
    MakeWindow();
    OpenFirst();

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == good; }, WAIT_MS));
    ASSERT_EQ(responder.Count("AlertBox"), 1);
    EXPECT_EQ(responder.requests.front().text,
              "Failed to open project " + broken + ". The file may be corrupted or inaccessible.");
    EXPECT_EQ(responder.requests.front().level, 1);
    EXPECT_TRUE(Excluded().contains(broken));
    EXPECT_TRUE(QFile::exists(broken)) << "excluded, never deleted";
    EXPECT_EQ(CurrentPage()->objectName(), "videoEditorWidget");
    EXPECT_TRUE(window->windowTitle().endsWith(" - good.mkv"));
}

TEST_F(EditorWindowTest, AHiddenWindowNeitherReportsNorOpensAnythingAfterAFailedOpen)
{
    AddRecording("good.mkv", 1000000);
    const QString broken = AddBrokenRecording("broken.mkv", 2000000);
    Responder responder;
    MakeWindow(false);
    window->OpenMediaProject(broken);
    QApplication::processEvents();

    EXPECT_EQ(responder.Count("AlertBox"), 0);
    EXPECT_TRUE(window->GetCurrentProjectPath().isEmpty());
    EXPECT_TRUE(Excluded().contains(broken));
    EXPECT_FALSE(window->findChild<VideoEditorWidget*>()->IsProjectLoaded());
}

// The question about unsaved trims, answered every way: only Discard gives the trims up, and
// after Save the chosen item waits until the export has ended.
TEST_F(EditorWindowTest, ChoosingAnotherItemAfterATrimAsksAndOnlyDiscardOrAFinishedExportMovesOn)
{
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());

    // Escape on the box, and the box closed by the owner without a button: both are Cancel.
    for (const bool byEscape : {true, false})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "closed by the owner");
        QString asked;
        MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->objectName() + ":" + box->text();
            if (byEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                window->HideOpenDialogs();
        });
        Choose(shot);
        QApplication::processEvents();
        EXPECT_EQ(asked, "savingChangesDialog:Do you want to save your changes?");
        EXPECT_EQ(window->GetCurrentProjectPath(), video);
        EXPECT_EQ(CurrentPage()->objectName(), "videoEditorWidget");
        EXPECT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges()) << "the trims are kept";
    }

    // Save: the export dialog saves, the owner starts the export; the screenshot waits for its end.
    QSignalSpy saves(window, &EditorWindow::SaveButtonClicked);
    MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
        WhenDialogRuns([&](ConvertDialog* shown) {
            auto* folders = shown->findChild<QComboBox*>("saveToComboBox");
            const int exports = folders->findText(root.path() + "/exports");
            if (exports >= 0)
                folders->setCurrentIndex(exports);
            QTest::mouseClick(shown->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        });
        box->button(QMessageBox::Save)->click();
    });
    Choose(shot);
    QApplication::processEvents();
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(window->GetCurrentProjectPath(), video) << "nothing else opens while the export runs";

    window->OnFinishConvertation(root.path() + "/exports/video.mp4", true);
    EXPECT_EQ(window->GetCurrentProjectPath(), shot);
    EXPECT_EQ(CurrentPage()->objectName(), "imageEditorWidget");
}

TEST_F(EditorWindowTest, RemovingDeletesTheSelectedItemEvenWhenTheProjectManagerHoldsAnother)
{
    const QString kept = AddScreenshot("kept.png", 1000000);
    const QString selected = AddRecording("selected.mkv", 2000000);
    Responder responder;
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == selected; }, WAIT_MS));
    // A share or another module loaded a project of its own meanwhile.
    projects->LoadProject(Korvel::ioPath(kept.toStdString()));

    QSignalSpy requests(window, &EditorWindow::RemoveProjectRequested);
    ActionById(Action::ACTION_DELETE_PROJECT)->trigger();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.front().front().toString(), selected);
    window->RemoveProject();

    EXPECT_FALSE(QFile::exists(selected));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(EditorWindowTest, AnUnselectedScreenshotGoesToTheTrashAndAFileThatCannotGoStays)
{
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));

    window->RemoveProject(shot);
    EXPECT_FALSE(QFile::exists(shot));
    EXPECT_TRUE(QFile::exists(root.path() + "/data/Trash/files/shot.png"));

    // The selected recording in a folder that refuses deletions: a popup, the file stays. The
    // tests may run as root, whom folder permissions do not stop; then the file is replaced by
    // something the project manager refuses to take as a project.
    ASSERT_EQ(0, chmod(QFile::encodeName(Results()).constData(), 0555));
    if (geteuid() == 0)
    {
        ASSERT_TRUE(QFile::remove(video));
        ASSERT_TRUE(QDir().mkdir(video));
    }
    window->RemoveProject(video);
    EXPECT_TRUE(QFileInfo::exists(video));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (qobject_cast<RemoveProjectErrorPopup*>(widget) && widget->isVisible())
                    return true;
            return false;
        },
        WAIT_MS));
    KeepScreenshot(window, "EditorWindow_removeRefused");
}

TEST_F(EditorWindowTest, TheEditMenuAndItsLiveShortcutsFollowThePage)
{
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));

    QMenu* edit = window->GetEditorWindowMenuBar()->GetEditMenu();
    const auto shown = [&] {
        QStringList ids;
        for (QAction* action : edit->actions())
            if (action->isVisible())
                ids << (action->isSeparator() ? "|" : action->objectName());
        return ids;
    };
    // The keys below do reach live shortcuts: Ctrl+X splits while the recording shows.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    QSignalSpy liveSplits(ActionById(Action::ACTION_SPLIT_INTERVAL), &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_X,
                    Qt::ControlModifier);
    EXPECT_EQ(liveSplits.count(), 1);
    SelectTheMiddle();
    ASSERT_TRUE(ActionById(Action::ACTION_REMOVE_INTERVAL)->isEnabled());
    const QStringList videoMenu = shown();
    EXPECT_EQ(videoMenu.mid(0, 7), (QStringList{"ActionUndo", "ActionRedo", "|", "ActionSaveCurrentFrame",
                                                "ActionSplitInterval", "ActionRemoveInterval", "ActionDeleteProject"}));
    EXPECT_TRUE(window->menuBar()->actions().size() == 2);

    Choose(shot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == shot; }, WAIT_MS));
    const QStringList shotMenu = shown();
    for (const char* id : {"ActionUndo", "ActionRedo", "ActionSaveCurrentFrame", "ActionSplitInterval",
                           "ActionRemoveInterval"})
        EXPECT_FALSE(shotMenu.contains(id)) << id;
    EXPECT_TRUE(shotMenu.contains("ActionDeleteProject"));

    // Delete and Ctrl+X must reach neither interval action while the screenshot shows, though the
    // recording had a removable selection when it was left.
    QSignalSpy removes(ActionById(Action::ACTION_REMOVE_INTERVAL), &QAction::triggered);
    QSignalSpy splits(ActionById(Action::ACTION_SPLIT_INTERVAL), &QAction::triggered);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(removes.count(), 0);
    EXPECT_EQ(splits.count(), 0);
    EXPECT_FALSE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
    EXPECT_EQ(window->GetCurrentProjectPath(), shot);
    KeepScreenshot(window, "EditorWindow_screenshotMenu");
}

TEST_F(EditorWindowTest, TheEnglishCatalogueNamesTheActionsWhoseSourceTextsAreTheirIds)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/RvModuleEditing_en.qm")));
    QCoreApplication::installTranslator(&english);
    MakeWindow(false);
    const std::map<QString, QString> expected{
        {Action::ACTION_UNDO, "Undo"},
        {Action::ACTION_REDO, "Redo"},
        {Action::ACTION_DELETE_PROJECT, "Delete"},
        {Action::ACTION_SAVE_CURRENT_FRAME, "Save Current Frame"},
        {Action::ACTION_SHOW_IN_FOLDER, "Show in Folder"},
        {Action::ACTION_SPLIT_INTERVAL, "Trim"},
        {Action::ACTION_REMOVE_INTERVAL, "Remove Selected Part"},
        {Action::ACTION_SAVE_PROJECT_AS, QString::fromUtf8("Save As\u2026")},
        {Action::ACTION_FIT_VIDEO_TO_PLAYER, "Fit Video to Player"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(ActionById(id)->text(), text) << id.toStdString();
    QCoreApplication::removeTranslator(&english);
}
}
