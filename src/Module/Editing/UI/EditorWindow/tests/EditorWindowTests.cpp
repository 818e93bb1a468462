// The editor window from the factory over real results and screenshots folders, with a recording
// made by the capture engine and a PNG, on an X server of its own: which item opens first and on
// which page, the way back from a recording that cannot be opened, the question about unsaved
// trims and the export that must end before the next item opens, removal of the selected item,
// to the trash and of a file that cannot go, and the Edit menu with its live shortcuts per page.

#include "ExportDialogTestSupport.h"
#include "ImageEditorTestSupport.h"
#include "PageTestSupport.h"

#include "Korvel/Rv/Module/Editing/Factory.h"
#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelWidget.h"
#include "Korvel/Rv/Module/Editing/UI/RemoveProjectErrorPopup.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <ActionsController/ActionsController.h>
#include <Common/Helpers.h>
#include <Korvel/Rv/CapturePreset/CallbackPreset.h>
#include <Korvel/Rv/CapturePreset/Storage.h>
#include <Converting/Testing/ConvertingTesting.h>
#include <Converting/Testing/Recorders.h>
#include <FS/FileManager.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Testing/Settings/LogCapture.h>
#include <Korvel/Rv/Tracking/IStatisticsManager.h>
#include <KorvelWidget/MSliderThumb.h>
#include <KorvelWidget/MTimelineSlider.h>
#include <RvUiMenu/CommonActions.h>

#include <QFileDialog>
#include <QGraphicsView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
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
// The upper limit of a wait, in milliseconds. QTest::qWaitFor returns as soon as its condition
// holds, so only a failing check spends the full ten seconds.
constexpr int WAIT_MS = 10000;

// The actions controller and the factory both need a statistics manager. These empty overrides let
// the tests run without attaching anything to the windows.
class NoStatistics : public Korvel::Rv::Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

// Sets access and modification time to the same whole second since the epoch. The tests give times
// far apart, such as 1000000 and 2000000, so which item is newest does not depend on how fast the
// files were written. A failed ASSERT leaves only this helper, and the calling test goes on with
// the failure recorded.
void SetModified(const QString& path, time_t seconds)
{
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(0, ::utime(QFile::encodeName(path).constData(), &times));
}

// Every test gets a temporary root with its own results, screenshots, data and exports folders,
// and collaborators that the factory shares with the test. A test usually adds files first, then
// calls MakeWindow and OpenFirst, and waits until the expected path is current. The order matters:
// files added before the window exists are found by its first listing.
class EditorWindowTest : public testing::Test
{
protected:
    // The recording comes from the capture engine once per test and serves as the source that
    // AddRecording copies. A failed ASSERT here keeps the test body from running, while TearDown
    // still runs.
    void SetUp() override
    {
        std::string errors;
        recording = PageTesting::CapturedRecording(&errors);
        ASSERT_FALSE(recording.empty()) << "the capture engine made no recording: " << errors;
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"results", "shots", "data", "exports"})
            QDir(root.path()).mkdir(folder);
        // Moves the user's data folder into the temporary root. The trash lies below it, so a
        // removed file lands in data/Trash/files, where the removal test looks for it, and not in
        // the trash of whoever runs the tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/data"));
        page.bundle.paths->SetResultsFolderPath(Results());
        page.bundle.paths->SetScreenshotsFolderPath(Shots());
        page.bundle.paths->SetUserSelectedSavePath(root.path() + "/exports/");
        ApplyProgramStyle();
    }

    void TearDown() override
    {
        // The removal test takes write permission from the results folder. It has to come back
        // before the temporary root is deleted, or the files inside could not be removed. That
        // test makes its window before it changes the permission, so a null window means there is
        // nothing to restore.
        if (window)
            chmod(QFile::encodeName(Results()).constData(), 0755);
        // The window goes while the fixture's collaborators are still alive, since the members are
        // destroyed only after TearDown. It may be null here, in tests that build menus only, and
        // deleting null does nothing.
        delete window;
        qApp->setStyleSheet(QString());
        // Some tests install a runner that captures their local variables by reference. Those are
        // gone by now, so the runner must not outlive the test.
        Korvel::Rv::SetFileDialogRunner(nullptr);
    }

    QString Results() const { return root.path() + "/results"; }
    QString Shots() const { return root.path() + "/shots"; }

    // QFile::copy does not overwrite, so a name can be used only once per folder. The time is set
    // after the copy, because copying gives the file the current time.
    QString AddRecording(const QString& name, time_t modified)
    {
        const QString path = Results() + "/" + name;
        EXPECT_TRUE(QFile::copy(QString::fromStdString(recording), path));
        SetModified(path, modified);
        return path;
    }

    // Has the name of a recording but the contents of a truncated one, so the window tries to open
    // it and fails. Given a later time than a good recording, it is the first item tried.
    QString AddBrokenRecording(const QString& name, time_t modified)
    {
        const QString path = Results() + "/" + name;
        const std::string broken = MediaFixtures::Truncated(recording, 600, "window_truncated.mkv");
        EXPECT_TRUE(QFile::copy(QString::fromStdString(broken), path));
        SetModified(path, modified);
        return path;
    }

    // One plain colour is enough, as the tests look at where the picture is and never at what it
    // shows. QImage takes the file format from the extension in the name.
    QString AddScreenshot(const QString& name, time_t modified)
    {
        const QString path = Shots() + "/" + name;
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path));
        SetModified(path, modified);
        return path;
    }

    // The factory over the fixture's collaborators, and the editor's actions controller.
    std::unique_ptr<Korvel::Rv::Module::Editing::Factory> MakeFactory()
    {
        // Some tests call this again after MakeWindow to build more menus. The controller is made
        // only once, so the window, those menus and ActionById all work with the same actions.
        if (!actions)
        {
            QVector<Korvel::Rv::UI::Action::ActionContext> contexts =
                Korvel::Rv::UI::Action::GetCommonActionParameters();
            contexts += Action::GetEditorModuleActionParameters();
            actions = std::make_shared<Korvel::Rv::UI::ActionsController::ActionsController>(
                contexts, page.stores.customization, statistics);
        }
        return std::make_unique<Korvel::Rv::Module::Editing::Factory>(
            page.stores.customization, page.bundle.lookAndFeel, projects, builder, services.controller,
            services.settings, page.bundle.product, page.bundle.paths, page.bundle.ui, sounds, files, statistics,
            page.trayBlocker, page.hotkeys);
    }

    // Does not delete an earlier window; a test that makes a second one deletes the first itself.
    // With `show` false the window stays hidden, for tests about hidden windows or about the
    // geometry before the first show.
    void MakeWindow(bool show = true)
    {
        // The factory lives only to the end of this statement, so the window must hold everything
        // it needs itself.
        window = MakeFactory()->CreateEditorWindow(actions);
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
        // Runs the event loop for a moment so that the deferred opening can start. It does not
        // promise that the item is loaded, so the tests still wait for the path or the page they
        // expect.
        QTest::qWait(50);
        QApplication::processEvents();
    }

    // A missing child is recorded as a failure, but the test goes on with a null pointer. The
    // search covers the whole window unless `within` narrows it to one page, which matters for
    // names that could occur on both pages.
    template <class Child>
    Child* Find(const char* name, QObject* within = nullptr) const
    {
        auto* child = (within ? within : window)->findChild<Child*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    // The tests compare the object name of this page with "imageEditorWidget" or
    // "videoEditorWidget", the names that EditorWindow::UI gives the pages.
    QWidget* CurrentPage() const { return Find<QStackedWidget>("stackedWidget")->currentWidget(); }

    // Opens the newest item, a screenshot, zoomed in past the view; its view, or null when the
    // screenshot's page did not come up.
    QGraphicsView* OpenZoomedScreenshot()
    {
        OpenFirst();
        auto* imagePage = window->findChild<Korvel::Rv::Module::Editing::UI::AbstractImageEditor*>();
        if (!imagePage || !QTest::qWaitFor([&] { return CurrentPage() == imagePage; }, WAIT_MS))
            return nullptr;
        // Setting the value moves the slider as a drag would, and its signal carries the zoom to
        // the page. QSlider keeps the value within its own range.
        Find<QSlider>("scaleSlider", imagePage)->setValue(800);
        return imagePage->findChild<QGraphicsView*>();
    }
    QAction* ActionById(const QString& id) const { return actions->GetActionById(id); }

    // The user picks an item in the history panel.
    void Choose(const QString& path) { emit Find<HistoryPanelWidget>("")->ProjectSelectRequested(path); }

    // Removes the middle second of the open recording through the control bar.
    void TrimTheMiddle()
    {
        // Both steps can fail with an ASSERT, which leaves only the helper it stands in. If the
        // selection fails, the remove button may be disabled and the click does nothing, which the
        // check below then catches. Callers therefore test HasFailure() before they go on.
        SelectTheMiddle();
        Find<QToolButton>("removeButton", window->findChild<VideoEditorWidget*>())->click();
        ASSERT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
    }

    // Marks the middle second of the open recording for removal, which enables the remove button.
    void SelectTheMiddle()
    {
        auto* videoPage = window->findChild<VideoEditorWidget*>();
        auto* slider = Find<MTimelineSlider>("seekSlider", videoPage);
        // The end time is known only after the recording has loaded. At least 2500 ms are needed
        // so that the part from 1000 to 2000 lies well inside the recording, with something left
        // on both sides.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->endTime() >= 2500; }, WAIT_MS)) << slider->endTime();
        slider->setTime(1500);
        auto* split = Find<QToolButton>("splitButton", videoPage);
        // The split button is a toggle. If an earlier step has already switched it on, as the
        // Ctrl+X key does in the menu test, another click would switch it off.
        if (!split->isChecked())
            split->click();
        MSliderThumb* left = nullptr;
        MSliderThumb* right = nullptr;
        // The two borders of the cut are recognised by the start of their object names, since the
        // slider also holds other thumbs.
        for (MSliderThumb* thumb : slider->thumbs())
        {
            if (thumb->objectName().startsWith("leftCutBorder"))
                left = thumb;
            if (thumb->objectName().startsWith("rightCutBorder"))
                right = thumb;
        }
        ASSERT_TRUE(left && right);
        // The thumbs work in slider positions, not in milliseconds, so each time is converted
        // first. The selected part then runs from 1000 to 2000 ms.
        left->setValue(slider->time2position(1000));
        right->setValue(slider->time2position(2000));
        // Puts the current time at 1500 ms, between the two borders, before waiting for the remove
        // button.
        slider->setTime(1500);
        auto* remove = Find<QToolButton>("removeButton", videoPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return remove->isEnabled(); }, WAIT_MS));
    }

    // The paths of the tiles the history panel shows, sorted.
    QStringList Listed() const
    {
        // A tile carries its path in the tool tip. Hidden tiles are left out, as the panel may
        // keep tiles that it does not show. Sorting makes the comparison independent of the order
        // in the panel, so a test about that order has to look at the numbered tile names instead.
        QStringList paths;
        for (QToolButton* tile : window->findChildren<QToolButton*>(QRegularExpression("^HistoryPanelItem_")))
            if (tile->isVisible())
                paths << tile->toolTip();
        paths.sort();
        return paths;
    }

    // Takes the list by value to sort its own copy in the same way as Listed(), so the caller may
    // give the paths in any order. Returns false when the list has not matched within WAIT_MS.
    bool ListedBecomes(QStringList expected) const
    {
        expected.sort();
        return QTest::qWaitFor([&] { return Listed() == expected; }, WAIT_MS);
    }

    // Answers the next export dialog with Save into the exports folder.
    void SaveInTheExportDialog()
    {
        // Only prepares the answer: call it before the step that opens the dialog, because that
        // step returns only after the dialog has closed. When the exports folder is not among the
        // entries, findText gives -1 and the dialog's own choice stays.
        WhenDialogRuns([this](ConvertDialog* shown) {
            auto* folders = shown->findChild<QComboBox*>("saveToComboBox");
            const int exports = folders->findText(root.path() + "/exports");
            if (exports >= 0)
                folders->setCurrentIndex(exports);
            QTest::mouseClick(shown->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        });
    }

    // Reads the settings that were given to the window, so it shows what the window wrote there
    // and not what the panel displays.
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
    // Built from `files`, so it has to be declared after it: members are initialised in the order
    // of declaration. The factory gets this same object, which lets a test load a project behind
    // the window's back.
    std::shared_ptr<Korvel::Rv::ProjectManager> projects = std::make_shared<Korvel::Rv::ProjectManager>(files);
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> builder =
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
    std::shared_ptr<ConvertingTesting::RecordingPlayer> sounds = std::make_shared<ConvertingTesting::RecordingPlayer>();
    std::shared_ptr<Korvel::Rv::UI::ActionsController::ActionsController> actions;
    QTemporaryDir root;
    std::string recording;
    // Deleted in TearDown, not by a smart pointer, because it has to go before the style sheet is
    // reset.
    EditorWindow* window = nullptr;
};

// Runs the same steps with the two kinds of item swapped in age. The screenshot has the time
// 2000000 in both cases; the recording has 3000000 in the first case and 1000000 in the second, so
// first the video page and then the image page must come up.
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
        // The second case must not find the files of the first: its recording would still be the
        // newest, with 3000000 against 2000000.
        for (const QString& name : QDir(Results()).entryList(QDir::Files))
            QFile::remove(Results() + "/" + name);
        for (const QString& name : QDir(Shots()).entryList(QDir::Files))
            QFile::remove(Shots() + "/" + name);
        AddRecording(c.recordingIsNewer ? "newest.mkv" : "older.mkv", c.recordingIsNewer ? 3000000 : 1000000);
        AddScreenshot(c.recordingIsNewer ? "older.png" : "newest.png", 2000000);
        // The window of the first case goes before the next is made; in the first round the
        // pointer is null.
        delete window;
        MakeWindow();
        OpenFirst();

        // The recording lies in the results folder and the screenshot in the other one, so the
        // full path also proves that the right folder was read.
        const QString expected = (c.recordingIsNewer ? Results() : Shots()) + "/" + c.file;
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == expected; }, WAIT_MS));
        EXPECT_EQ(CurrentPage()->objectName(), c.page);
        auto* button = Find<QToolButton>(c.button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), c.recordingIsNewer ? "Export" : "Save");
        EXPECT_TRUE(window->windowTitle().endsWith(QString(" - ") + c.file)) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->windowTitle().startsWith("Lumetra")) << window->windowTitle().toStdString();
        // Gives the page time to draw itself for the kept picture; no check in this round depends
        // on it.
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
    // The list is rebuilt at each try. Without the clear(), tiles found in an earlier try would be
    // counted again, and pointers to tiles replaced in the meantime would stay in the list.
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
        // Tiles need not be direct children of the panel, so their position is mapped into the
        // panel's coordinates before it is compared with the panel's rectangle.
        const QRect inPanel(tile->mapTo(panel, QPoint(0, 0)), tile->size());
        EXPECT_TRUE(panel->rect().contains(inPanel)) << inPanel.x() << "," << inPanel.y() << " " << inPanel.width()
                                                     << "x" << inPanel.height();
        EXPECT_GE(tile->width(), tile->iconSize().width());
        EXPECT_GE(tile->iconSize().width(), 48) << "a tile too small to show its preview";
        // Each tile is compared with those placed before it, which covers every pair once.
        for (const QRect& other : placed)
            EXPECT_FALSE(other.intersects(inPanel));
        placed << inPanel;
        const QRect historyButton(button->mapTo(window, QPoint(0, 0)), button->size());
        const QRect inWindow(tile->mapTo(window, QPoint(0, 0)), tile->size());
        // Both rectangles are in window coordinates here, because the button and the tile have
        // different parents. A hidden button covers nothing and passes.
        EXPECT_FALSE(button->isVisible() && historyButton.intersects(inWindow))
            << "the show-history button covers the tile at " << historyButton.x() << "," << historyButton.y() << " "
            << historyButton.width() << "x" << historyButton.height();
        // Only direct children are taken: geometry() is relative to the parent, so the rectangle
        // of a deeper child could not be compared with the tile's own.
        for (QWidget* child : tile->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            if (child->isVisible())
            {
                EXPECT_TRUE(tile->rect().contains(child->geometry())) << child->objectName().toStdString();
            }
        }
    }
}

// A screenshot zoomed in past the view shows both its scroll bars whole: nothing of the window
// lies over them, and they lie inside the window.
TEST_F(EditorWindowTest, TheScreenshotPagesScrollBarsShowWhole)
{
    AddScreenshot("shot.png", 1000000);
    MakeWindow();
    QGraphicsView* view = OpenZoomedScreenshot();
    ASSERT_TRUE(view);
    // The steps build on each other: the second shrinks the window to its minimum size, and the
    // third hides the history while the window still has that size.
    for (const int step : {0, 1, 2})
    {
        SCOPED_TRACE(step == 0 ? "at its default size" : step == 1 ? "at the window's minimum size" : "history hidden");
        if (step == 1)
            window->resize(window->minimumSize());
        if (step == 2)
            QTest::mouseClick(Find<QToolButton>("showHistoryButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->verticalScrollBar()->isVisible(); }, WAIT_MS));
        // The scroll bar can become visible before the layout has settled after the resize or the
        // click, so the positions are read a little later.
        QTest::qWait(200);
        const QRect shownWindow(QPoint(0, 0), window->size());
        // These are the widgets that share the lower right and the right edge with the page: the
        // export buttons lie over the page stack in the grid, and the history button is kept above
        // the panel.
        const QList<QWidget*> others{Find<QWidget>("buttonsStackedWidget"), Find<QWidget>("showHistoryButton"),
                                     Find<HistoryPanelWidget>("")};
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        {
            SCOPED_TRACE(bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
            ASSERT_TRUE(bar->isVisible());
            // Bars and other widgets have different parents, so all of them are mapped to window
            // coordinates before they are compared.
            const QRect inWindow(bar->mapTo(window, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(shownWindow.contains(inWindow));
            // A bar can lie inside the window and still be cut by its page, so it is checked
            // against the page's rectangle as well.
            EXPECT_TRUE(QRect(QPoint(0, 0), CurrentPage()->size())
                            .contains(QRect(bar->mapTo(CurrentPage(), QPoint(0, 0)), bar->size())));
            for (QWidget* other : others)
            {
                if (other && other->isVisible())
                {
                    EXPECT_FALSE(QRect(other->mapTo(window, QPoint(0, 0)), other->size()).intersects(inWindow))
                        << other->objectName().toStdString();
                }
            }
        }
        KeepScreenshot(window, QString("EditorWindow_screenshotScrollBars%1").arg(step));
    }
}

// A window that would open larger than its screen (a small or scaled one) opens on the screen's
// free area, frame included: the screenshot page's scroll bars show whole, not cut by its edges.
// CTest runs this again on screens scaled by 2 and by 1.5 (QT_SCALE_FACTOR), narrower in logical
// pixels than the window's usual minimum width: the window still lies on the screen, and so do the
// buttons of both pages.
TEST_F(EditorWindowTest, AWindowLargerThanItsScreenOpensOnIt)
{
    // The window stays hidden until its size and place are set, because the fitting under test
    // happens when it opens. On a free area of 1280 by 720 it asks for 1680 by 1020, moved by 100
    // and 80 from the corner, so without the fitting it would reach over the right and the lower
    // edge.
    AddScreenshot("shot.png", 1000000);
    MakeWindow(false);
    const QRect available = window->screen()->availableGeometry();
    window->resize(available.size() + QSize(400, 300));
    window->move(available.topLeft() + QPoint(100, 80));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, WAIT_MS));
    QGraphicsView* view = OpenZoomedScreenshot();
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->verticalScrollBar()->isVisible(); }, WAIT_MS));
    // The frame's size is known only some time after the window is shown, so the check is repeated
    // until the whole frame fits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(window->frameGeometry()); }, WAIT_MS))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->frameGeometry().width()
        << "x" << window->frameGeometry().height() << " on " << available.width() << "x" << available.height();
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
    {
        // The screen's free area is in global coordinates, so each bar is mapped to those.
        EXPECT_TRUE(available.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
            << (bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
    }
    // The scale becomes part of the picture's name, so runs at different scales do not overwrite
    // each other: "1.5" gives "x1_5", and without the variable the name ends in "x1".
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").replace('.', '_');
    const auto onScreen = [&](const char* page) {
        // Looks at whatever is visible at the moment of the call, so it has to run once for each
        // page while that page shows.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        {
            if (!button->isVisible())
                continue;
            EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << page << " page: " << button->objectName().toStdString() << " cut by the screen's edge";
        }
        for (QLabel* label : window->findChildren<QLabel*>())
        {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
                continue;
            // A label without word wrap that is narrower than its minimum size hint has no room
            // for its whole text. Wrapped, empty and hidden labels are skipped above, since their
            // width says nothing about cut text.
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << page << " page: " << label->objectName().toStdString() << " cuts its text";
        }
    };
    onScreen("screenshot");
    KeepScreenshot(window, "EditorWindow_largerThanItsScreen_x" + scale);
    // The recording is written only now and opened by its path, so the screenshot was the only
    // item until here. This brings up the video page in the same fitted window.
    window->OpenMediaProject(AddRecording("clip.mkv", 2000000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentPage()->objectName() == "videoEditorWidget"; }, WAIT_MS));
    QApplication::processEvents();
    onScreen("video");
    KeepScreenshot(window, "EditorWindow_largerThanItsScreen_video_x" + scale);
}

// A finished export written into the results folder is listed at once, as the newest item.
TEST_F(EditorWindowTest, AnExportIntoTheResultsFolderBecomesTheFirstTile)
{
    AddRecording("old.mkv", 1000000);
    AddScreenshot("shot.png", 2000000);
    MakeWindow();
    OpenFirst();
    auto* panel = Find<HistoryPanelWidget>("");
    // Gives the path shown by a numbered tile, or an empty string when there is no such tile. The
    // numbers follow the order in the panel, which Listed() does not keep.
    const auto tileId = [&](const char* name) {
        auto* tile = panel->findChild<QToolButton*>(QLatin1String(name));
        return tile ? tile->toolTip() : QString();
    };
    // The second tile appears only when both items are listed. Without this wait the new file
    // could be part of the first listing, and the call below would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tileId("HistoryPanelItem_2").isEmpty(); }, WAIT_MS));

    // The current time is far later than the 1000000 and 2000000 seconds of the other two items,
    // so the new file has to come first.
    const QString exported = AddRecording("exported.mkv", time(nullptr));
    window->OnFinishConvertation(exported, true);
    QApplication::processEvents();
    // The order is now the export, the screenshot and the old recording. A fourth tile would mean
    // that the export was added twice, for example by this call and by the listing of the folder.
    EXPECT_EQ(tileId("HistoryPanelItem_1"), exported);
    EXPECT_EQ(tileId("HistoryPanelItem_3"), Results() + "/old.mkv");
    EXPECT_TRUE(tileId("HistoryPanelItem_4").isEmpty()) << "listed twice";
}

TEST_F(EditorWindowTest, ACorruptNewestRecordingIsReportedExcludedAndThePreviousItemOpens)
{
    // The broken recording has the later time, so it is tried first; the good one is what the
    // window must fall back to.
    const QString good = AddRecording("good.mkv", 1000000);
    const QString broken = AddBrokenRecording("broken.mkv", 2000000);
    // Has to exist before the window opens anything, because it collects and answers the message
    // boxes.
    Responder responder;
    MakeWindow();
    OpenFirst();

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == good; }, WAIT_MS));
    // An ASSERT, since the lines below read the first request, which does not exist when no box
    // was shown.
    ASSERT_EQ(responder.Count("AlertBox"), 1);
    EXPECT_EQ(responder.requests.front().text,
              "Failed to open project " + broken + ". The file may be corrupted or inaccessible.");
    EXPECT_EQ(responder.requests.front().level, 1);
    EXPECT_TRUE(Excluded().contains(broken));
    EXPECT_TRUE(QFile::exists(broken)) << "excluded, never deleted";
    EXPECT_EQ(CurrentPage()->objectName(), "videoEditorWidget");
    EXPECT_TRUE(window->windowTitle().endsWith(" - good.mkv"));
}

// The log of a failed open carries the whole diagnosis of the exception, with where it was thrown.
TEST_F(EditorWindowTest, AFileOfNoProjectTypeIsLoggedWithTheExceptionsDiagnosis)
{
    const QString notes = Results() + "/notes.txt";
    {
        // The inner scope closes the file, so its text is on disk before the window tries to open
        // it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a recording");
    }
    Responder responder;
    MakeWindow();
    // Created after the window, so it collects the messages of the opening and not those of the
    // construction.
    Korvel::Testing::LogCapture log;
    window->OpenMediaProject(notes);
    QApplication::processEvents();

    EXPECT_EQ(responder.Count("AlertBox"), 1);
    std::string logged;
    for (const auto& line : log.Lines())
    {
        // Searches for the message by its fixed part, as other lines may be logged around it. If
        // it is missing, `logged` stays empty and both checks below fail.
        if (line.text.find("can not load project: ") != std::string::npos)
            logged = line.text;
    }
    EXPECT_NE(logged.find("Unsupported project type"), std::string::npos) << logged;
    EXPECT_NE(logged.find("ProjectManager.cpp"), std::string::npos) << "the place it was thrown: " << logged;
}

TEST_F(EditorWindowTest, AHiddenWindowNeitherReportsNorOpensAnythingAfterAFailedOpen)
{
    // The good recording is there so that the window would have something to fall back to. That it
    // stays closed is then a decision of the hidden window and not a lack of items.
    AddRecording("good.mkv", 1000000);
    const QString broken = AddBrokenRecording("broken.mkv", 2000000);
    Responder responder;
    MakeWindow(false);
    window->OpenMediaProject(broken);
    QApplication::processEvents();

    EXPECT_EQ(responder.Count("AlertBox"), 0);
    EXPECT_TRUE(window->GetCurrentProjectPath().isEmpty());
    // The broken file is excluded even though the user is told nothing, so a later opening does
    // not try it again.
    EXPECT_TRUE(Excluded().contains(broken));
    EXPECT_FALSE(window->findChild<VideoEditorWidget*>()->IsProjectLoaded());
}

// The question about unsaved trims, answered every way: only Discard gives the trims up, and
// after Save the chosen item waits until the export has ended.
TEST_F(EditorWindowTest, ChoosingAnotherItemAfterATrimAsksAndOnlyDiscardOrAFinishedExportMovesOn)
{
    // The recording is the newer item and opens first; the screenshot is the one chosen later. The
    // test then goes through Cancel in two ways, Save with a failed export and Save with a
    // finished one, all on the same trims.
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
        // The answer is prepared before Choose(), which does not return until the box has closed.
        // An empty `asked` afterwards would mean that no box appeared.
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

    // Save: the export dialog saves, the owner starts the export; the screenshot waits for its end,
    // and opens only when the export went well: a failed one leaves the trims unsaved and open.
    QSignalSpy saves(window, &EditorWindow::SaveButtonClicked);
    // The failed export comes first, because it must leave the recording open with its trims. The
    // second round therefore meets the same question again, and its finished export is what
    // finally moves on.
    for (const bool exported : {false, true})
    {
        SCOPED_TRACE(exported ? "exported" : "export failed");
        MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
            // The answer to the export dialog is prepared before Save is clicked, since the click
            // leads straight into that dialog.
            SaveInTheExportDialog();
            box->button(QMessageBox::Save)->click();
        });
        // The spy counts over both rounds, so it is emptied to let each round expect exactly one
        // request.
        saves.clear();
        Choose(shot);
        QApplication::processEvents();
        EXPECT_EQ(saves.count(), 1);
        EXPECT_EQ(window->GetCurrentProjectPath(), video) << "nothing else opens while the export runs";

        // Plays the owner's part: the window only asks for an export through its signal and learns
        // the result from this call. Until then the recording must still be the current item.
        window->OnFinishConvertation(root.path() + "/exports/video.mp4", exported);
        EXPECT_EQ(window->GetCurrentProjectPath(), exported ? shot : video);
        EXPECT_EQ(CurrentPage()->objectName(), exported ? "imageEditorWidget" : "videoEditorWidget");
        if (!exported)
        {
            EXPECT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
        }
    }
}

// The export that Save starts may end inside its own dialog's loop: the chosen item opens at that
// end, not never.
TEST_F(EditorWindowTest, AnExportEndingInsideItsDialogOpensTheChosenItem)
{
    // Differs from the test above only in time: the end of the export is reported while the window
    // is still inside the emission of SaveButtonClicked, before the call that opened the dialog
    // has returned.
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());
    // The owner's export ends well as soon as it is asked for.
    QObject::connect(window, &EditorWindow::SaveButtonClicked, window,
                     [this] { window->OnFinishConvertation(root.path() + "/exports/video.mp4", true); });
    MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
        SaveInTheExportDialog();
        box->button(QMessageBox::Save)->click();
    });
    // There is no later call to OnFinishConvertation that could open the item, so it has to be
    // open once this call and the pending events are done.
    Choose(shot);
    QApplication::processEvents();
    EXPECT_EQ(window->GetCurrentProjectPath(), shot);
    EXPECT_EQ(CurrentPage()->objectName(), "imageEditorWidget");
}

// The owner's export runs on while the user moves to another recording: its end must not mark the
// other recording's trims as saved.
TEST_F(EditorWindowTest, AnExportEndingAfterAnotherRecordingOpenedLeavesThatOnesTrimsUnsaved)
{
    // Sequence: trim the first recording, start its export, discard its trims to move to the
    // second one, trim that, and only then let the first export end.
    const QString second = AddRecording("second.mkv", 1000000);
    const QString first = AddRecording("first.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == first; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());
    QSignalSpy saves(window, &EditorWindow::SaveButtonClicked);
    // The dialog's answer must be ready before the click, which opens the dialog and returns after
    // it has closed.
    SaveInTheExportDialog();
    Find<QToolButton>("videoSaveButton")->click();
    ASSERT_EQ(saves.count(), 1);

    // The export has only been requested and not reported as finished, so the first recording's
    // trims still count as unsaved and the question appears.
    MMWidgetsTesting::WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    Choose(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == second; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());

    // Reports the end of the first recording's export while the second one is open. Treating this
    // as a save of the open item would drop the second recording's trims without a question at the
    // next change.
    window->OnFinishConvertation(root.path() + "/exports/first.mp4", true);
    EXPECT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
    EXPECT_EQ(window->GetCurrentProjectPath(), second);
}

TEST_F(EditorWindowTest, RemovingDeletesTheSelectedItemEvenWhenTheProjectManagerHoldsAnother)
{
    // The window has the recording selected, while the project manager, which the test shares with
    // it, is made to hold the screenshot. A removal that asked the manager for its current project
    // would delete the wrong file.
    const QString kept = AddScreenshot("kept.png", 1000000);
    const QString selected = AddRecording("selected.mkv", 2000000);
    Responder responder;
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == selected; }, WAIT_MS));
    // A share or another module loaded a project of its own meanwhile.
    projects->LoadProject(Korvel::ioPath(kept.toStdString()));

    QSignalSpy requests(window, &EditorWindow::RemoveProjectRequested);
    // The action only emits a request with the path and deletes nothing. The owner answers it by
    // calling RemoveProject(), and the test does the same below.
    ActionById(Action::ACTION_DELETE_PROJECT)->trigger();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.front().front().toString(), selected);
    window->RemoveProject();

    EXPECT_FALSE(QFile::exists(selected));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(EditorWindowTest, AnUnselectedScreenshotGoesToTheTrashAndAFileThatCannotGoStays)
{
    // The window shows the recording, so the screenshot is removed by its path while another item
    // is selected.
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));

    window->RemoveProject(shot);
    EXPECT_FALSE(QFile::exists(shot));
    // The place follows from XDG_DATA_HOME, which SetUp points to the data folder of the temporary
    // root.
    EXPECT_TRUE(QFile::exists(root.path() + "/data/Trash/files/shot.png"));

    // The selected recording in a folder that refuses deletions: a popup, the file stays. The
    // tests may run as root, whom folder permissions do not stop; then the file is replaced by
    // something the project manager refuses to take as a project.
    ASSERT_EQ(0, chmod(QFile::encodeName(Results()).constData(), 0555));
    if (geteuid() == 0)
    {
        ASSERT_TRUE(QFile::remove(video));
        // A folder with the recording's name takes its place, so the path still exists but is no
        // file. The check below asks for existence only and so holds for the file and for the
        // folder.
        ASSERT_TRUE(QDir().mkdir(video));
    }
    window->RemoveProject(video);
    EXPECT_TRUE(QFileInfo::exists(video));
    // The popup is searched among all widgets of the application, as it need not be a child of the
    // window.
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
    // Compares the visible entries of one Edit menu on both pages, then sends the same keys on
    // both. The recording opens first, so the test also covers what is left enabled when the user
    // moves on to a screenshot.
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));

    QMenu* edit = window->GetEditorWindowMenuBar()->GetEditMenu();
    // Lists only the visible entries, with "|" for a separator, so the result is what the user
    // would see. It is called again after the page changes, because the same menu object is then
    // filled differently.
    const auto shown = [&] {
        QStringList ids;
        for (QAction* action : edit->actions())
            if (action->isVisible())
                ids << (action->isSeparator() ? "|" : action->objectName());
        return ids;
    };
    // The keys below do reach live shortcuts: Ctrl+X splits while the recording shows.
    window->activateWindow();
    // Qt delivers shortcuts only to the active window, so the keys are not sent before it has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    // This is the counter-check for the end of the test: the key must work here, or a count of
    // zero on the screenshot page would prove nothing.
    QSignalSpy liveSplits(ActionById(Action::ACTION_SPLIT_INTERVAL), &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_X,
                    Qt::ControlModifier);
    EXPECT_EQ(liveSplits.count(), 1);
    // Leaves the remove action enabled when the page changes. That is the risky state: a Delete
    // key could still reach it from the other page.
    SelectTheMiddle();
    ASSERT_TRUE(ActionById(Action::ACTION_REMOVE_INTERVAL)->isEnabled());
    const QStringList videoMenu = shown();
    // Compares the first seven entries only; what follows them on the video page is left open.
    EXPECT_EQ(videoMenu.mid(0, 7), (QStringList{"ActionUndo", "ActionRedo", "|", "ActionSaveCurrentFrame",
                                                "ActionSplitInterval", "ActionRemoveInterval", "ActionDeleteProject"}));
    EXPECT_TRUE(window->menuBar()->actions().size() == 2);

    Choose(shot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == shot; }, WAIT_MS));
    const QStringList shotMenu = shown();
    for (const char* id : {"ActionUndo", "ActionRedo", "ActionSaveCurrentFrame", "ActionSplitInterval",
                           "ActionRemoveInterval"})
        EXPECT_FALSE(shotMenu.contains(id)) << id;
    // The page's own undo and redo (without object names) first; the delete action stays.
    EXPECT_EQ(shotMenu, (QStringList{"", "", "|", "ActionDeleteProject", "|"}));

    // Delete and Ctrl+X must reach neither interval action while the screenshot shows, though the
    // recording had a removable selection when it was left.
    QSignalSpy removes(ActionById(Action::ACTION_REMOVE_INTERVAL), &QAction::triggered);
    QSignalSpy splits(ActionById(Action::ACTION_SPLIT_INTERVAL), &QAction::triggered);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    // The focus is looked up again, because the widget that had it belonged to the page that is
    // now hidden.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(removes.count(), 0);
    EXPECT_EQ(splits.count(), 0);
    // Had the Delete key reached the remove action, the recording would show up here as trimmed.
    EXPECT_FALSE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());
    EXPECT_EQ(window->GetCurrentProjectPath(), shot);
    KeepScreenshot(window, "EditorWindow_screenshotMenu");
}

// Here the source text of an action is its id, such as "ActionUndo", so without the catalogue the
// user would read ids. The test checks that each listed id has a readable English text.
TEST_F(EditorWindowTest, TheEnglishCatalogueNamesTheActionsWhoseSourceTextsAreTheirIds)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/RvModuleEditing_en.qm")));
    // Installed before the window and the actions controller are made, so the texts are looked up
    // with the catalogue already in place. The window can stay hidden, as only the texts of the
    // actions are read.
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

// A close is the owner's to confirm while trims are unsaved; Discard gives them up and opens the
// chosen item at once; a close without unsaved trims unloads and reports it.
TEST_F(EditorWindowTest, ACloseWithUnsavedTrimsIsLeftToTheOwnerAndOneWithoutUnloads)
{
    // Goes through three ways to leave an item on one window: a close that is refused, a change
    // with Discard, and a close with nothing left unsaved.
    const QString shot = AddScreenshot("shot.png", 1000000);
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());
    auto* videoPage = window->findChild<VideoEditorWidget*>();
    QSignalSpy closed(window, &EditorWindow::WindowClosed);
    QSignalSpy refused(window, &EditorWindow::CloseWithUnsavedChangesRequested);

    // close() returns false when the window refuses the close event. It must then stay visible
    // with its trims and leave the question to the owner, through the second signal.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(videoPage->IsProjectLoaded());
    EXPECT_TRUE(videoPage->HasUnsavedChanges());

    MMWidgetsTesting::WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    Choose(shot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == shot; }, WAIT_MS));
    EXPECT_FALSE(videoPage->IsProjectLoaded());
    EXPECT_EQ(CurrentPage()->objectName(), "imageEditorWidget");

    // The screenshot has no changes, so this close goes through. The refused count is still 1 from
    // the first attempt, which shows that nobody was asked again.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_FALSE(window->findChild<Korvel::Rv::Module::Editing::UI::AbstractImageEditor*>()->IsProjectLoaded());
    // The history selection is cleared: there is nothing to export.
    EXPECT_EQ(window->ExecSaveAsDialog(), Korvel::Rv::Module::Editing::UI::SaveAsDialogRejected);
}

// Minimising keeps the recording loaded; any other hiding unloads it.
TEST_F(EditorWindowTest, MinimisingKeepsTheRecordingAndHidingUnloadsIt)
{
    const QString video = AddRecording("video.mkv", 2000000);
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));
    auto* videoPage = window->findChild<VideoEditorWidget*>();

    // The hide a window manager's iconify brings (the test's X server has no window manager).
    window->setWindowState(Qt::WindowMinimized);
    QHideEvent iconified;
    // sendEvent delivers the event at once, so the check can follow without a wait. The minimised
    // state is set before it, because the state is what tells this hide from any other.
    QApplication::sendEvent(window, &iconified);
    EXPECT_TRUE(videoPage->IsProjectLoaded());

    // The minimised state has to go first, or the hide below would look like another minimising
    // and the recording would stay loaded.
    window->setWindowState(Qt::WindowNoState);
    window->hide();
    EXPECT_FALSE(videoPage->IsProjectLoaded());
    EXPECT_EQ(window->GetCurrentProjectPath(), video) << "the last opened item stays known";
}

// The show-history button swaps the panel for the narrow spacer and back; the theme draws the
// button by its label's "checked" property.
TEST_F(EditorWindowTest, TheShowHistoryButtonSwapsThePanelForItsSpacer)
{
    AddRecording("video.mkv", 2000000);
    AddScreenshot("shot.png", 1000000);
    MakeWindow();
    OpenFirst();
    auto* button = Find<QToolButton>("showHistoryButton");
    auto* label = Find<QLabel>("historyButtonIconLabel");
    auto* spacer = Find<QWidget>("hiddenHistoryPanelSpacer");
    auto* panel = Find<HistoryPanelWidget>("");
    // Both tiles have to be there before positions are compared, since the panel's contents could
    // still move while it fills.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed().size() == 2; }, WAIT_MS));
    QTest::qWait(300);
    EXPECT_EQ(label->property("checked").toString(), "true");
    // A tab on the seam, clear of what the panel shows.
    const QRect tab(button->mapTo(window, QPoint(0, 0)), button->size());
    // Uses the contents rectangle and not the whole panel: the tab may lie over the panel's
    // margin, but not over what the panel shows in it.
    const QRect contents(panel->mapTo(window, panel->contentsRect().topLeft()), panel->contentsRect().size());
    EXPECT_FALSE(tab.intersects(contents)) << tab.x() << "," << tab.y() << " " << tab.width() << "x" << tab.height();
    // The tab has to be at least twice as high as wide: 16 by 40 would pass, 16 by 24 would not.
    EXPECT_GE(tab.height(), 2 * tab.width()) << "a tab, not a dot";
    // Kept from before the click, to show that the page grows when the panel goes.
    const int pageWidth = CurrentPage()->width();
    KeepScreenshot(window, "EditorWindow_historyShown");

    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(spacer->isVisible());
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(label->property("checked").toString(), "false");
    EXPECT_GT(CurrentPage()->width(), pageWidth) << "the page takes the panel's room";
    // The spacer has the width of the button's size hint, set once in the constructor of
    // EditorWindow::UI. It must give the button enough room and still be far narrower than the
    // panel, hence the upper limit of 30.
    EXPECT_GE(spacer->width(), button->width());
    EXPECT_LE(spacer->width(), 30);
    KeepScreenshot(window, "EditorWindow_historyHidden");

    // A second click has to restore everything: the panel, the spacer and the property that the
    // theme reads.
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(spacer->isVisible());
    EXPECT_EQ(label->property("checked").toString(), "true");
}

// Gives every text as its source in brackets, as a catalogue of another language would give it
// in its own words.
class BracketingTranslator : public QTranslator
{
public:
    // Ignores context, disambiguation and number, so any text that goes through translation comes
    // back in brackets: "Save" becomes "[Save]". A text without brackets was not looked up again.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString("[%1]").arg(QString::fromUtf8(sourceText));
    }
    // Qt announces a language change only for a translator that is not empty. As this one loads no
    // file, it has to say so itself.
    bool isEmpty() const override { return false; }
};

TEST_F(EditorWindowTest, ALanguageChangeRetranslatesTheWindowItsPagesAndMenusWithoutReopening)
{
    const QString shot = AddScreenshot("shot.png", 1000000);
    MakeWindow();
    // A second factory, used only for the tray menu. It shares the actions controller with the
    // window, so both show the same actions.
    const auto factory = MakeFactory();
    const auto tray = factory->CreateEditorWindowTrayMenu(actions);
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == shot; }, WAIT_MS));
    // The title, the current path and the absence of a ProjectOpened signal together show that the
    // item was left alone while the texts changed.
    const QString title = window->windowTitle();
    QSignalSpy opened(window, &EditorWindow::ProjectOpened);

    BracketingTranslator other;
    // Installing the translator sends the language change to the application, and the window, its
    // pages and its menus react to it. Nothing in the test asks them to update.
    QCoreApplication::installTranslator(&other);
    QApplication::processEvents();
    const auto menuTitle = [&](const char* name) {
        for (QMenu* menu : window->GetEditorWindowMenuBar()->GetMenuData())
            if (menu->objectName() == QLatin1String(name))
                return menu->title();
        return QString();
    };
    // The texts are read while the translator is still installed. Removing it is another language
    // change, after which the widgets would show their source texts again.
    const std::map<QString, QString> expected{
        {Find<QToolButton>("openInEditorButton")->text(), "[Open in editor]"},
        {Find<QToolButton>("imageSaveButton")->text(), "[Save]"},
        {Find<QToolButton>("videoSaveButton")->text(), "[Export]"},
        {menuTitle("menuEdit"), "[Edit]"},
        {menuTitle("menuCapture"), "[Capture]"},
        {ActionById(Action::ACTION_UNDO)->text(), "[ActionUndo]"},
        {ActionById(Action::ACTION_START_RECORD)->text(), "[Start record]"},
        {Find<QLabel>("zoomLabel")->text(), "[Zoom]"},
        {Find<QLabel>("folderSelectingLabel")->text(), "[View files in folder:]"},
        {static_cast<Korvel::Rv::UI::AbstractTrayMenu*>(tray.get())->findChild<QMenu*>("menuHelp")->title(), "[Help]"},
    };
    QCoreApplication::removeTranslator(&other);
    for (const auto& [shown, text] : expected)
        EXPECT_EQ(shown, text);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(opened.count(), 0) << "nothing is reopened";
    EXPECT_EQ(window->GetCurrentProjectPath(), shot);
}

// Turns a menu into a list that can be compared in one step: "-" for a separator, the menu's name
// for a submenu, and the action's id otherwise. Hidden entries are included, unlike in the list of
// the Edit menu test.
QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions())
    {
        const QString entry = action->isSeparator() ? QString("-")
                              : action->menu()      ? action->menu()->objectName()
                                                    : action->objectName();
        // Debug builds add the style-sheet editor.
        if (entry != Korvel::Rv::UI::Action::ACTION_SHOW_STYLESHEET_EDITOR)
            entries << entry;
    }
    return entries;
}

TEST_F(EditorWindowTest, TheTrayAndDockMenusHoldTheirEntriesOnceAfterEveryRebuild)
{
    // Builds the menus straight from the factory and makes no window, so TearDown finds a null
    // pointer.
    const auto factory = MakeFactory();
    const auto tray = factory->CreateEditorWindowTrayMenu(actions);
    const auto dock = factory->CreateEditorWindowDockMenu(actions);
    const auto bar = factory->CreateEditorWindowMenuBar(actions);
    const QStringList trayEntries{"ActionShowActiveWindow", "-", "ActionStartRecord", "-", "ActionPreferences",
                                  "-", "menuHelp", "-", "ActionQuit"};
    EXPECT_EQ(Entries(tray->GetMenuData()), trayEntries);
    EXPECT_EQ(Entries(dock->GetMenuData()), (QStringList{"ActionStartRecord", "ActionSaveCurrentFrame"}));

    // Loading the presets rebuilds the tray menu; the editor's shows none of them.
    Korvel::Rv::CapturePreset::Storage storage;
    // A preset with a name, no texts and a callback that does nothing is enough, as the test only
    // looks at whether it appears in the menu.
    storage.Add(std::make_shared<Korvel::Rv::CapturePreset::CallbackPreset>(
        "FullscreenCapture", Korvel::Rv::CapturePreset::PresetTexts{}, [] {}, "Capture"));
    // Loaded twice on purpose: entries that a rebuild adds without removing the old ones would
    // show up double in the list below.
    tray->LoadPresets(storage, nullptr, false);
    tray->LoadPresets(storage, nullptr, false);
    EXPECT_EQ(Entries(tray->GetMenuData()), trayEntries);
    // The list of entries cannot show a help menu that was taken out of the tray menu but never
    // deleted, so the child objects are counted as well.
    const auto helpMenus =
        static_cast<Korvel::Rv::UI::AbstractTrayMenu*>(tray.get())->findChildren<QMenu*>("menuHelp");
    ASSERT_EQ(helpMenus.size(), 1) << "every rebuild left its help menu behind";
    EXPECT_FALSE(helpMenus.front()->actions().isEmpty());

    QStringList barEntries;
    for (QMenu* menu : bar->GetMenuData())
        if (menu->objectName() == "menuCapture")
            barEntries = Entries(menu);
    EXPECT_EQ(barEntries, (QStringList{"ActionShowInFolder", "ActionSaveAs", "-", "ActionStartRecord"}));
    EXPECT_EQ(bar->GetActionGroup("GroupNone"), nullptr);
    EXPECT_EQ(Action::GetGroupActionList().keys(),
              (QStringList{"GroupCurrentProject", "GroupEditImage", "GroupEditVideo"}));

    // Registered, but in none of the editor's menus.
    QStringList everywhere = Entries(tray->GetMenuData()) + Entries(dock->GetMenuData());
    for (QMenu* menu : bar->GetMenuData())
        everywhere += Entries(menu);
    // The actions exist, so a shortcut or other code can use them, but no menu of the editor may
    // offer them.
    for (const QString& id : {Action::ACTION_TAKE_SCREENSHOT, Action::ACTION_FIT_VIDEO_TO_PLAYER})
    {
        EXPECT_TRUE(ActionById(id)) << id.toStdString();
        EXPECT_FALSE(everywhere.contains(id)) << id.toStdString();
    }
}

// The history follows the folders: the panel's folder choice moves both watchers, a folder of
// the settings only its own one.
TEST_F(EditorWindowTest, AFolderFromThePanelMovesBothWatchersAndOneFromTheSettingsOnlyItsOwn)
{
    // Both kinds of file are placed in the new folder, so each step can show which watcher moved:
    // the one for results must bring in only the recording and leave the screenshot there
    // unlisted.
    const QString video = AddRecording("video.mkv", 3000000);
    const QString shot = AddScreenshot("shot.png", 2000000);
    const QString other = root.path() + "/other";
    ASSERT_TRUE(QDir().mkdir(other));
    const QString otherVideo = other + "/moved.mkv";
    // The copies get the current time as their date. That does no harm, because the comparison
    // below ignores the order.
    ASSERT_TRUE(QFile::copy(video, otherVideo));
    const QString otherShot = other + "/moved.png";
    ASSERT_TRUE(QFile::copy(shot, otherShot));
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(ListedBecomes({video, shot}));

    // Only the results watcher follows this setting, so the list holds the new recording beside
    // the old screenshot. The next step moves the other watcher too.
    page.bundle.paths->SetResultsFolderPath(other);
    EXPECT_TRUE(ListedBecomes({otherVideo, shot})) << Listed().join(", ").toStdString();
    page.bundle.paths->SetScreenshotsFolderPath(other);
    EXPECT_TRUE(ListedBecomes({otherVideo, otherShot})) << Listed().join(", ").toStdString();
    // Both settings go back to the first folders, so that the choice in the panel starts from the
    // same list as the settings did.
    page.bundle.paths->SetResultsFolderPath(Results());
    page.bundle.paths->SetScreenshotsFolderPath(Shots());
    ASSERT_TRUE(ListedBecomes({video, shot})) << Listed().join(", ").toStdString();

    // Replaces the running of the file dialog: it selects the folder and reports acceptance
    // without waiting for a user. It holds `other` by reference, and TearDown removes it.
    Korvel::Rv::SetFileDialogRunner([&](QFileDialog& dialog) {
        dialog.selectFile(other);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Find<QToolButton>("folderSelectingButton"), Qt::LeftButton);
    EXPECT_TRUE(ListedBecomes({otherVideo, otherShot})) << Listed().join(", ").toStdString();
    // An export into the chosen folder belongs in the history; one into the old folder, into a
    // sub-folder or with the extension in other letters does not.
    const QString exported = other + "/exported.mkv";
    ASSERT_TRUE(QDir(other).mkdir("sub"));
    // All three files are real copies of a good recording, so a file that is left out is left out
    // for its place or its name and not for its contents.
    for (const QString& path : {exported, other + "/sub/deeper.mkv", other + "/SHOUTED.MKV"})
        ASSERT_TRUE(QFile::copy(video, path));
    // Each path is reported as a finished export, including one in the old results folder. Only
    // exported.mkv, directly in the chosen folder and with the extension in small letters, may
    // join the two moved files.
    for (const QString& path : {exported, video, other + "/sub/deeper.mkv", other + "/SHOUTED.MKV"})
        window->OnFinishConvertation(path, true);
    EXPECT_TRUE(ListedBecomes({otherVideo, otherShot, exported})) << Listed().join(", ").toStdString();
}

// A folder change that takes the trimmed recording off the list asks about its trims first, also
// when the new list is empty; Cancel keeps the recording open, listed and ready to be saved, and
// nothing else opens over it. A new screenshots folder with a newer screenshot leaves the
// recording listed and open with its trims, without a question.
TEST_F(EditorWindowTest, CancelToTheQuestionOnAFolderChangeKeepsTheTrimmedRecording)
{
    const QString video = AddRecording("video.mkv", 3000000);
    const QString withItems = root.path() + "/other";
    const QString empty = root.path() + "/empty";
    const QString otherShots = root.path() + "/other shots";
    ASSERT_TRUE(QDir().mkdir(withItems));
    ASSERT_TRUE(QDir().mkdir(empty));
    ASSERT_TRUE(QDir().mkdir(otherShots));
    const QString otherVideo = withItems + "/newer.mkv";
    ASSERT_TRUE(QFile::copy(video, otherVideo));
    // Later than the 3000000 of the open recording. If the window went over to the newest item
    // after the folder change, this one would be opened and the path check would fail.
    SetModified(otherVideo, 4000000);
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(otherShots + "/newer.png"));
        // The latest time of all, for the same reason: the screenshot would be opened if being
        // newest were enough.
        SetModified(otherShots + "/newer.png", 5000000);
    }
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == video; }, WAIT_MS));
    TrimTheMiddle();
    ASSERT_FALSE(HasFailure());

    QString chosenFolder;
    // Installed once for all cases. It reads chosenFolder when the dialog runs, so each panel case
    // sets the folder just before its click.
    Korvel::Rv::SetFileDialogRunner([&](QFileDialog& dialog) {
        dialog.selectFile(chosenFolder);
        return int(QDialog::Accepted);
    });
    enum class Change
    {
        ResultsSetting,
        ScreenshotsSetting,
        Panel,
    };
    // The cases run one after another on the same window and the same trims. Each must therefore
    // leave the recording open and unsaved, which the checks at the end of each round confirm for
    // the next.
    struct Case
    {
        const char* name;
        Change change;
        QString folder;
    };
    QSignalSpy saves(window, &EditorWindow::SaveButtonClicked);
    QString asked;
    for (const Case& c : {Case{"results folder of the settings, with items", Change::ResultsSetting, withItems},
                          Case{"results folder of the settings, empty", Change::ResultsSetting, empty},
                          Case{"folder of the panel, with items", Change::Panel, withItems},
                          Case{"folder of the panel, empty", Change::Panel, empty},
                          Case{"screenshots folder of the settings, with a newer screenshot",
                               Change::ScreenshotsSetting, otherShots}})
    {
        SCOPED_TRACE(c.name);
        asked.clear();
        // Prepared in every case, also in the one that expects no question; there `asked` has to
        // stay empty. Escape counts as Cancel.
        MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->objectName();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        switch (c.change)
        {
        case Change::Panel:
            chosenFolder = c.folder;
            QTest::mouseClick(Find<QToolButton>("folderSelectingButton"), Qt::LeftButton);
            break;
        case Change::ResultsSetting:
            page.bundle.paths->SetResultsFolderPath(c.folder);
            break;
        case Change::ScreenshotsSetting:
            page.bundle.paths->SetScreenshotsFolderPath(c.folder);
            break;
        }
        // Folder changes are not handled entirely within the call, so the event loop runs for a
        // while before the state is read.
        QTest::qWait(100);
        QApplication::processEvents();

        // A new screenshots folder leaves the recording on the list: nothing to ask about.
        EXPECT_EQ(asked, c.change == Change::ScreenshotsSetting ? QString() : QString("savingChangesDialog"));
        EXPECT_EQ(window->GetCurrentProjectPath(), video);
        EXPECT_EQ(CurrentPage()->objectName(), "videoEditorWidget");
        EXPECT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges()) << "the trims are kept";
        // The recording no longer lies in the folder now set, or in the one chosen, but as the
        // open item it must keep its tile.
        EXPECT_TRUE(Listed().contains(video)) << Listed().join(", ").toStdString();

        // Still the selected item: it can be saved.
        saves.clear();
        SaveInTheExportDialog();
        // Saving works on the selected item. Had the folder change cleared the selection, no
        // export would be requested and the count would be 0.
        ActionById(Action::ACTION_SAVE_PROJECT_AS)->trigger();
        EXPECT_EQ(saves.count(), 1);
        // A request alone does not make the trims saved; only a finished export would, and none is
        // reported here.
        EXPECT_TRUE(window->findChild<VideoEditorWidget*>()->HasUnsavedChanges());

        // Puts the setting back and waits until the list holds only the recording again, so the
        // next case starts from the same state.
        if (c.change == Change::ResultsSetting)
        {
            page.bundle.paths->SetResultsFolderPath(Results());
            ASSERT_TRUE(ListedBecomes({video})) << Listed().join(", ").toStdString();
        }
        if (c.change == Change::ScreenshotsSetting)
        {
            page.bundle.paths->SetScreenshotsFolderPath(Shots());
            ASSERT_TRUE(ListedBecomes({video})) << Listed().join(", ").toStdString();
            // The answering helper, unused here, gives up after five seconds: not on a later box.
            QTest::qWait(5200);
        }
    }
}

// What a label or tool tip shows of `text`: its markup read when it is taken as rich text.
QString Shown(const QString& text, Qt::TextFormat format)
{
    // AutoText lets Qt decide by the look of the text, and the same test is used here. As rich
    // text, "<b>a &amp; b</b>" is shown as "a & b"; as plain text it is shown unchanged.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// File names are the user's: the open error and the history tiles show them as written, markup
// and entities included.
TEST_F(EditorWindowTest, FileNamesShowAsWrittenInTheOpenErrorAndTheTiles)
{
    // These names hold a tag and an entity, both allowed in file names. Read as markup, "<i>good
    // &lt;.mkv" would lose its tag and show "good <.mkv".
    const QString good = AddRecording("<i>good &lt;.mkv", 1000000);
    const QString broken = AddBrokenRecording("<b>broken &amp;.mkv", 2000000);
    QString shownText;
    MMWidgetsTesting::WhenModal<QMessageBox>([&](QMessageBox* box) {
        // The name Qt gives the label that holds the text of a message box. If it were not found,
        // shownText would stay empty and the comparison below would fail.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        if (label)
            shownText = Shown(label->text(), label->textFormat());
        box->button(QMessageBox::Ok)->click();
    });
    MakeWindow();
    OpenFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetCurrentProjectPath() == good; }, WAIT_MS));
    // Compares what the user sees and not the label's raw text, so the window may either escape
    // the name or set the label to plain text.
    EXPECT_EQ(shownText, "Failed to open project " + broken + ". The file may be corrupted or inaccessible.");

    QStringList tips;
    for (QToolButton* tile : window->findChildren<QToolButton*>(QRegularExpression("^HistoryPanelItem_")))
        if (tile->isVisible())
            tips << Shown(tile->toolTip(), Qt::AutoText);
    // Only the good recording is left: the broken one was excluded when it failed to open.
    EXPECT_EQ(tips, QStringList{good});
}
}
