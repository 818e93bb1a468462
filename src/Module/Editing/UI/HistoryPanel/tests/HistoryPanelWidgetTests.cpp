/*
 * Drives the history panel through its widgets, signals and real mouse input, and checks what it
 * lays out, requests and shows. The first tests feed model items straight to a panel, which keeps
 * plain pointers to them, so the items are declared before the panel. Later ones add clicks, menus
 * and popups on screen, then a controller working on real folders. The panel reports a wish by
 * signal and a test or the controller acts on it, so many checks compare the state before and
 * after that answer. Waits run the event loop, as input, scrolling and window changes arrive
 * through it.
 */
#include "HistoryPanelTestSupport.h"

#include "Korvel/Rv/Module/Editing/HistoryPanelController.h"
#include "Korvel/Rv/Module/Editing/HistoryPanelModel.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelItem.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelWidget.h"
#include "Korvel/Rv/Module/Editing/UI/RemoveProjectErrorPopup.h"

#include <Common/Helpers.h>
#include <Korvel/Rv/Tracking/IStatisticsManager.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ScreenPixels.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>

using namespace Korvel::Rv::Module::Editing;
using namespace Korvel::Rv::Module::Editing::UI;
using namespace HistoryPanelTesting;

namespace
{
// Remembers the name every attached object had when it was attached and whenever it was shown.
class RecordingStatistics : public Korvel::Rv::Tracking::IStatisticsManager, public QObject
{
public:
    void AttachAllTopLevelWindows() override {}
    // Both overloads end in the one below, so an object is counted the same way whichever is
    // called.
    void AttachQObject(QObject* object) override { AttachQObject(object, nullptr); }
    void AttachQObject(QObject* object, QObject*) override
    {
        // Takes the name as it is at this moment. A name set after attaching is picked up by the
        // Show event instead, so a path used as a name for a while is caught in either place.
        names << object->objectName();
        // The map starts a new object at 0, so one attachment gives 1 and a repeated one gives 2.
        ++attached[object];
        object->installEventFilter(this);
    }
    void AttachInstances() override {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            names << watched->objectName();
        // Returning false lets the event go on to the widget; true would swallow it.
        return false;
    }

    QStringList names;
    QMap<QObject*, int> attached;
};

// The owner vector holds the objects and the result points at them. The pointers stay valid when
// the vector grows, because only the unique_ptrs move, but the owner has to live as long as the
// panel that shows the items.
HistoryPanelItems MakeItems(int count, std::vector<std::unique_ptr<HistoryPanelModelItem>>& owner)
{
    HistoryPanelItems items;
    for (int i = 0; i < count; ++i)
    {
        // The number is padded to three digits, so index 7 gives /videos/clip007.mp4. No such file
        // has to exist.
        owner.push_back(std::make_unique<HistoryPanelModelItem>(QFileInfo(QString("/videos/clip%1.mp4").arg(i, 3, 10, QChar('0'))),
                                                               HistoryPanelItemType::Video));
        items << owner.back().get();
    }
    return items;
}

// Members are destroyed in reverse order: the panel goes first, then the items it points to, then
// the statistics.
class HistoryPanelWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A style sheet writes the :: of a namespace as --. The fixed 80 by 80 image size keeps
        // the tile size independent of the program's own theme.
        panel.setStyleSheet("Korvel--Rv--Module--Editing--UI--HistoryPanelItem { qproperty-imageSize: 80px 80px; }");
        panel.resize(320, 600);
        panel.show();
        // Visibility checks on child widgets mean something only once the panel itself is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // Finds the widgets by object name, so renaming them in the panel leaves these helpers with a
    // null pointer.
    QGridLayout* Grid() const { return panel.findChild<QFrame*>("historyItemsFrame")->findChild<QGridLayout*>(); }
    QToolButton* ShowMore() const { return panel.findChild<QToolButton*>("showMoreItemsButton"); }

    // Reads the grid and not the panel's children, so a tile that exists but has not been laid out
    // is left out. The cast also drops the button that shares the grid.
    QList<HistoryPanelItem*> LaidOut() const
    {
        QList<HistoryPanelItem*> tiles;
        for (int i = 0; i < Grid()->count(); ++i)
        {
            if (auto* tile = qobject_cast<HistoryPanelItem*>(Grid()->itemAt(i)->widget()))
                tiles << tile;
        }
        return tiles;
    }

    // Searches the panel's children, whether or not they are in the grid, and gives null for an
    // unknown id. The id is the absolute path of the item's file.
    HistoryPanelItem* Tile(const QString& id) const
    {
        for (HistoryPanelItem* tile : panel.findChildren<HistoryPanelItem*>())
        {
            if (tile->GetItemId() == id)
                return tile;
        }
        return nullptr;
    }

    // Returns the column as x and the row as y, so QPoint(2, 14) is the third column of the
    // fifteenth row. A widget outside the grid gives (-1, -1).
    QPoint Position(QWidget* widget) const
    {
        int index = Grid()->indexOf(widget), row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        if (index >= 0)
            Grid()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return {column, row};
    }

    std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>();
    std::vector<std::unique_ptr<HistoryPanelModelItem>> items;
    HistoryPanelWidget panel{statistics};
};

// With three columns, 45 tiles fill rows 0 to 14, so the last stands at column 2, row 14 and the
// button starts row 15. After one click 90 tiles fill rows 0 to 29 and the button moves to row 30.
// The next click can add only the remaining 10, which leaves nothing for the button to show.
TEST_F(HistoryPanelWidgetTest, LaysOutFortyFiveAtATimeBehindShowMore)
{
    // Set up before the items are added, because the requests are counted right after AddProjects
    // without running the event loop.
    QSignalSpy previews(&panel, &HistoryPanelWidget::ProjectPreviewRequested);
    panel.AddProjects(MakeItems(100, items));
    EXPECT_EQ(45, LaidOut().size());
    EXPECT_EQ(45, previews.size()) << "previews only for laid-out tiles";
    EXPECT_EQ(QPoint(2, 14), Position(LaidOut().last()));
    EXPECT_EQ(QPoint(0, 15), Position(ShowMore()));
    EXPECT_TRUE(ShowMore()->isVisible());
    EXPECT_EQ("HistoryPanelItem_45", LaidOut().last()->objectName());

    ShowMore()->click();
    EXPECT_EQ(90, LaidOut().size());
    EXPECT_EQ(QPoint(0, 30), Position(ShowMore()));
    ShowMore()->click();
    EXPECT_EQ(100, LaidOut().size());
    EXPECT_FALSE(ShowMore()->isVisible());
    // The button has to leave the grid as well as hide, or it would still hold a cell.
    EXPECT_EQ(-1, Grid()->indexOf(ShowMore()));
    EXPECT_EQ("HistoryPanelItem_100", LaidOut().last()->objectName());
    EXPECT_EQ("/videos/clip099.mp4", LaidOut().last()->GetItemId());

    // Removing any tile lays out the first 45 again.
    panel.RemoveProject("/videos/clip050.mp4");
    // 99 items remain after the removal, more than one batch, so the button is needed again.
    EXPECT_EQ(45, LaidOut().size());
    EXPECT_TRUE(ShowMore()->isVisible());
}

// Index 119 is the 120th item. Two batches reach 90 and three reach 135, so the third is the first
// to contain it, and the remaining 15 stay behind the button.
TEST_F(HistoryPanelWidgetTest, SelectingAnUnshownTileLaysOutUntilItAndScrollsToIt)
{
    panel.AddProjects(MakeItems(150, items));
    const QString id = items[119]->GetFileInfo().absoluteFilePath();
    panel.SelectProject(id);
    EXPECT_EQ(135, LaidOut().size());
    HistoryPanelItem* tile = Tile(id);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isChecked());
    const QList<HistoryPanelItem*> laidOut = LaidOut();
    // Guards against an earlier selection, or a tile of another batch, staying checked beside the
    // new one.
    EXPECT_EQ(1, std::count_if(laidOut.begin(), laidOut.end(), [](HistoryPanelItem* t) { return t->isChecked(); }));
    auto* viewport = panel.findChild<QScrollArea*>("historyItemsScrollArea")->viewport();
    const auto visible = [&] {
        // Expresses the tile in viewport coordinates. contains() asks for the whole rectangle, so
        // a tile that is cut off at an edge does not count as visible.
        const QRect inViewport(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
        return viewport->rect().contains(inViewport);
    };
    // Scrolling may finish later than the call that asks for it, so this waits up to 40 times 25
    // ms, one second in all.
    for (int i = 0; i < 40 && !visible(); ++i)
        QTest::qWait(25);
    EXPECT_TRUE(visible());
}

// The id of a tile is a file path, so using it as the object name would hand the user's folders to
// the statistics. Looking for a slash in the recorded names shows that.
TEST_F(HistoryPanelWidgetTest, StatisticsSeeTileNamesNeverPaths)
{
    panel.AddProjects(MakeItems(3, items));
    // Gives the tiles time to be shown, which adds the names they carry at that point to the list.
    QTest::qWait(50);
    // Three tiles give three entries, so nothing but the tiles may be attached, and none of them
    // twice.
    EXPECT_EQ(3, statistics->attached.size());
    for (int count : statistics->attached)
        EXPECT_EQ(1, count);
    for (const QString& name : statistics->names)
        EXPECT_FALSE(name.contains('/')) << name.toStdString();
}

// The signal carries the types to hide, not the one to show: choosing Video sends Screenshot,
// choosing Screenshot sends Video, and All files sends an empty list.
TEST_F(HistoryPanelWidgetTest, FilterAsksToHideTheOtherKindAndRetranslationAsksNothing)
{
    auto* combo = panel.findChild<QComboBox*>("viewTypeSelectingComboBox");
    ASSERT_EQ(3, combo->count());
    EXPECT_EQ((QStringList{"All files", "Video", "Screenshot"}),
              (QStringList{combo->itemText(0), combo->itemText(1), combo->itemText(2)}));
    QSignalSpy requests(&panel, &HistoryPanelWidget::ProjectsShowWithoutExcludedTypesRequested);
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(2);
    combo->setCurrentIndex(0);
    ASSERT_EQ(3, requests.size());
    using Types = QList<HistoryPanelItemType>;
    EXPECT_EQ(Types{HistoryPanelItemType::Screenshot}, requests[0][0].value<Types>());
    EXPECT_EQ(Types{HistoryPanelItemType::Video}, requests[1][0].value<Types>());
    EXPECT_EQ(Types{}, requests[2][0].value<Types>());
    combo->setCurrentIndex(1);
    // Choosing entry 1 has just sent a request of its own, which must not be mistaken for one
    // caused by the language change.
    requests.clear();
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts have been dealt with when the
    // checks run. Refilling the combo box could move its index and send a request, and neither may
    // show.
    QApplication::sendEvent(panel.findChild<QFrame*>("historyItemsFrame"), &languageChange);
    EXPECT_EQ(1, combo->currentIndex());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(HistoryPanelWidgetTest, FolderFieldShowsItsStartAndWarnsAboutUnusablePaths)
{
    auto* warning = panel.findChild<QLabel*>("folderSelectingWarningLabel");
    panel.SetFolderPath(QString::fromStdString(Lumetra::Testing::TemporaryHome()));
    // With the cursor at 0 a path longer than the field shows its beginning and not its end.
    EXPECT_EQ(0, panel.findChild<QLineEdit*>("folderSelectingLineEdit")->cursorPosition());
    EXPECT_FALSE(warning->isVisible());
    panel.SetFolderPath("relative/folder");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_FALSE(warning->text().isEmpty());
}

// Both actions take the window off the screen, yet only a real hide may emit AboutToHide.
TEST_F(HistoryPanelWidgetTest, HidingStopsPreviewsButMinimisingDoesNot)
{
    QSignalSpy aboutToHide(&panel, &HistoryPanelWidget::AboutToHide);
    panel.showMinimized();
    for (int i = 0; i < 40 && !panel.isMinimized(); ++i)
        QTest::qWait(25);
    // Whether a window can be minimised depends on the window manager, so the check applies only
    // where it happened.
    if (panel.isMinimized())
    {
        EXPECT_TRUE(aboutToHide.isEmpty());
    }
    panel.showNormal();
    QTest::qWait(100);
    // Drops whatever the change back to normal may have emitted, so that the single hide below is
    // counted alone.
    aboutToHide.clear();
    panel.hide();
    EXPECT_EQ(1, aboutToHide.size());
}

// Durations in the corner of a video tile: minutes count on past the hour.
TEST(HistoryPanelItemDuration, MinutesAndSeconds)
{
    using namespace std::chrono;
    // One hour, 2 minutes and 3 seconds are 60 + 2 minutes and so read 62:03. Two hours and 5
    // seconds read 120:05, which shows that the minutes may take three digits.
    const std::vector<std::pair<seconds, QString>> cases{{minutes(5) + seconds(7), "05:07"},
                                                         {hours(1) + minutes(2) + seconds(3), "62:03"},
                                                         {minutes(59) + seconds(59), "59:59"},
                                                         {hours(2) + seconds(5), "120:05"},
                                                         {seconds(0), "00:00"}};
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(text, HistoryPanelItem::DurationText(Korvel::avTime(duration))) << text.toStdString();
}

TEST_F(HistoryPanelWidgetTest, TilesShowTheDurationOrTheFormatOfTheirItem)
{
    HistoryPanelModelItem video(QFileInfo("/videos/a.mp4"), HistoryPanelItemType::Video);
    HistoryPanelModelItem shot(QFileInfo("/shots/b.png"), HistoryPanelItemType::Screenshot);
    panel.AddProjects({&video, &shot});
    // The values are set after the tiles exist, so a tile has to follow changes of its item and
    // not only read it once. 3723 seconds are 62 times 60 plus 3.
    video.SetVideoDuration(Korvel::avTime(std::chrono::seconds(3723)));
    shot.SetScreenshotDescription("PNG");
    EXPECT_EQ("62:03", Tile("/videos/a.mp4")->findChild<QLabel*>("durationText")->text());
    EXPECT_EQ("PNG", Tile("/shots/b.png")->findChild<QLabel*>("descriptionText")->text());
    // A screenshot tile must not have the frame at all; an invisible one would fail here too.
    EXPECT_FALSE(Tile("/shots/b.png")->findChild<QFrame*>("durationFrame"));
}

// In the program's look, at the editor's narrowest history column, with more tiles than fit: the
// scroll bar shows beside the third column, whose tiles show their whole previews on screen.
TEST(HistoryPanelLook, TheScrollBarLeavesTheThirdColumnWhole)
{
    QFile sheet(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes/DarkRv/style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    // The style sheet applies to the whole application, so it is cleared at the end to keep it
    // from the tests that follow.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    {
        // The inner block destroys the panel before the style sheet is cleared, and the items,
        // declared first, outlive the panel.
        std::vector<std::unique_ptr<HistoryPanelModelItem>> items;
        HistoryPanelWidget panel(std::make_shared<RecordingStatistics>());
        panel.setWindowFlag(Qt::FramelessWindowHint);
        const HistoryPanelItems listed = MakeItems(30, items);
        QPixmap red(80, 80);
        red.fill(Qt::red);
        for (const auto& item : listed)
            item->SetPreview(red);
        panel.AddProjects(listed);
        constexpr int editorsNarrowestColumn = 300;
        panel.setMinimumWidth(editorsNarrowestColumn);
        // Takes the narrowest width the layout allows once the minimum of 300 is set, which is
        // where the scroll bar and the third column compete for space.
        panel.resize(panel.minimumSizeHint().width(), 420);
        panel.move(0, 0);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QTest::qWait(200);
        auto* scrollArea = panel.findChild<QScrollArea*>("historyItemsScrollArea");
        ASSERT_TRUE(scrollArea->verticalScrollBar()->isVisible());
        // The bar and the tiles have different parents, so both are turned into screen coordinates
        // before they are compared.
        const QRect bar(scrollArea->verticalScrollBar()->mapToGlobal(QPoint(0, 0)),
                        scrollArea->verticalScrollBar()->size());
        for (int row = 0; row < 2; ++row)
        {
            // Tile names count from 1 along the rows, so row 0 gives HistoryPanelItem_3 and row 1
            // gives HistoryPanelItem_6, both in the third column.
            auto* tile = panel.findChild<HistoryPanelItem*>(QStringLiteral("HistoryPanelItem_%1").arg(row * 3 + 3));
            ASSERT_TRUE(tile);
            const QRect shown(tile->mapToGlobal(QPoint(0, 0)), tile->size());
            EXPECT_FALSE(shown.intersects(bar)) << "row " << row;
            EXPECT_TRUE(scrollArea->viewport()->rect().contains(
                QRect(tile->mapTo(scrollArea->viewport(), QPoint(0, 0)), tile->size())))
                << "row " << row;
            // The preview's right edge, in the middle of its height (under the tile's dimming veil).
            const QImage grab = Lumetra::Testing::ShownOnScreen(shown);
            ASSERT_FALSE(grab.isNull());
            // A preview 80 pixels wide and centred in the tile reaches 40 pixels right of the
            // middle, so 37 lies three pixels inside its edge. A preview cut off by the bar or
            // squeezed would show another colour there.
            const QRgb edge = grab.pixel(grab.width() / 2 + 37, grab.height() / 2);
            // The veil darkens the pure red of the preview, so the test asks for a clearly
            // dominant red and not for 255.
            EXPECT_TRUE(qRed(edge) > 120 && qGreen(edge) < 60 && qBlue(edge) < 60)
                << "row " << row << ": " << std::hex << edge;
        }
        // A picture is saved only on request and plays no part in the result.
        if (!qEnvironmentVariableIsEmpty("LUMETRA_SCREENSHOT_DIR"))
            Lumetra::Testing::ShownOnScreen(panel.frameGeometry())
                .save(qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR") + "/history-panel-scroll-bar.png");
    }
    qApp->setStyleSheet(QString());
}

// The user's mouse, through XTEST, on tiles of a panel on screen.
class HistoryPanelTileInput : public HistoryPanelWidgetTest
{
protected:
    // A skip inside SetUp keeps the test body from running, so the tile pointers are never used
    // while they are still null.
    void SetUp() override
    {
        HistoryPanelWidgetTest::SetUp();
        if (!input.Available())
            GTEST_SKIP() << "no XTEST";
        panel.AddProjects(MakeItems(4, items));
        first = Tile("/videos/clip000.mp4");
        second = Tile("/videos/clip001.mp4");
        // The first tile is made current, so the tests have one selected tile and one unselected
        // tile to compare.
        panel.SelectProject(first->GetItemId());
        QTest::qWait(100);
    }

    // Buttons follow the X numbering: 1 is left, 2 is middle and 3 is right. The press comes back
    // through the X server as an event, so the wait is needed before its effect can be seen.
    void Click(QWidget* widget, int button)
    {
        input.Click(widget->mapToGlobal(widget->rect().center()), button);
        QTest::qWait(150);
    }

    // Runs `step` once the tile menu is open (it runs inside the menu's own loop).
    void WhenMenuOpens(std::function<void(QMenu*)> step)
    {
        // Has to be armed before the right click. The open menu runs its own event loop and holds
        // up the code that clicked, so only a timer firing inside that loop can reach it.
        auto* timer = new QTimer(&panel);
        timer->setInterval(30);
        // Captures by value, because this function has returned long before the timer fires.
        QObject::connect(timer, &QTimer::timeout, [timer, step] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            {
                // The timer is stopped before the step runs, so an event loop inside the step
                // cannot start it a second time. deleteLater is used because the timer is still
                // emitting its signal.
                timer->deleteLater();
                timer->stop();
                step(menu);
            }
        });
        timer->start();
    }

    void ChooseMenuEntry(QMenu* menu, int index)
    {
        QAction* action = menu->actions().at(index);
        // actionGeometry is relative to the menu, so the point is mapped to the screen for the
        // real click.
        input.Click(menu->mapToGlobal(menu->actionGeometry(action).center()));
    }

    Lumetra::Testing::UserInput input;
    HistoryPanelItem* first = nullptr;
    HistoryPanelItem* second = nullptr;
};

TEST_F(HistoryPanelTileInput, LeftClickAsksForSelectionWithoutMarkingTheTile)
{
    QSignalSpy selects(&panel, &HistoryPanelWidget::ProjectSelectRequested);
    Click(first, 1);
    EXPECT_TRUE(selects.isEmpty()) << "the current tile is not asked for again";
    Click(second, 2);
    EXPECT_TRUE(selects.isEmpty()) << "a middle click changes nothing";
    Click(second, 1);
    ASSERT_EQ(1, selects.size());
    EXPECT_EQ(second->GetItemId(), selects[0][0].toString());
    // The click only asks. The tile is not checked until someone answers by calling SelectProject,
    // and nobody does here, so the first tile stays the selected one.
    EXPECT_FALSE(second->isChecked());
    EXPECT_TRUE(first->isChecked());
    // The selected tile shows its remove button instead of the veil.
    EXPECT_TRUE(first->findChild<QToolButton*>("removeButton")->isVisible());
    EXPECT_FALSE(first->findChild<QFrame*>("semitransparentFrame")->isVisible());
    // Takes the pointer off the second tile, which then shows its veil again in place of the
    // remove button.
    input.Move(QPoint(0, 0));
    QTest::qWait(150);
    EXPECT_FALSE(second->findChild<QToolButton*>("removeButton")->isVisible());
    EXPECT_TRUE(second->findChild<QFrame*>("semitransparentFrame")->isVisible());
}

TEST_F(HistoryPanelTileInput, RightClickMenuKeepsSelectionAndSendsItsRequests)
{
    QSignalSpy selects(&panel, &HistoryPanelWidget::ProjectSelectRequested);
    QSignalSpy shows(&panel, &HistoryPanelWidget::ProjectShowInFolderRequested);
    QSignalSpy removes(&panel, &HistoryPanelWidget::ProjectRemoveRequested);
    QStringList entries;
    QString menuName;
    WhenMenuOpens([&](QMenu* menu) {
        menuName = menu->objectName();
        for (QAction* action : menu->actions())
            entries << action->text();
        ChooseMenuEntry(menu, 0);
    });
    Click(second, 3);
    QTest::qWait(200);
    EXPECT_EQ(HistoryPanelItem::CONTEXT_MENU_NAME, menuName);
    EXPECT_EQ((QStringList{"Show in folder", "Remove project"}), entries);
    // value(0) gives an empty list when nothing was sent, so a missing signal fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(QList<QVariant>{second->GetItemId()}, shows.value(0));
    EXPECT_TRUE(selects.isEmpty());
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());

    // A handler that removes the tile runs after the menu's loop: the tile is gone safely.
    QObject::connect(&panel, &HistoryPanelWidget::ProjectRemoveRequested, &panel,
                     [this](const QString& id) { panel.RemoveProject(id); });
    WhenMenuOpens([&](QMenu* menu) { ChooseMenuEntry(menu, 1); });
    // A QPointer turns null when its object is deleted, whereas the plain pointer `second` would
    // be left dangling. For the same reason the path is written out below and not asked of the
    // tile.
    const QPointer<HistoryPanelItem> removed = second;
    Click(second, 3);
    QTest::qWait(200);
    EXPECT_EQ(QList<QVariant>{QString("/videos/clip001.mp4")}, removes.value(0));
    EXPECT_TRUE(removed.isNull());
}

// A second call for the same tile has to reuse the popup and replace its callback, so the counters
// must end at 0 for the earlier callback and 1 for the later.
TEST_F(HistoryPanelTileInput, RemoveErrorPopupStandsByTheTileAndRunsOnlyTheLatestCallbackOnce)
{
    int firstCalls = 0;
    int secondCalls = 0;
    panel.ShowProjectRemoveErrorPopup("/nowhere.mp4", [&] { ++firstCalls; });
    EXPECT_FALSE(panel.findChild<RemoveProjectErrorPopup*>()) << "no tile, no popup";

    panel.ShowProjectRemoveErrorPopup(second->GetItemId(), [&] { ++firstCalls; });
    panel.ShowProjectRemoveErrorPopup(second->GetItemId(), [&] { ++secondCalls; });
    auto* popup = panel.findChild<RemoveProjectErrorPopup*>("m_impl->removeProjectErrorPopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(1, panel.findChildren<RemoveProjectErrorPopup*>().size());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_TRUE(popup->windowFlags() & Qt::Popup);
    const QPoint anchor = second->mapToGlobal(QPoint(0, 0));
    // A loose limit on nearness: the popup's corner may be at most its own width plus height away
    // from the tile's corner, which leaves room to move it to keep it on the screen.
    EXPECT_LE((popup->geometry().topLeft() - anchor).manhattanLength(), popup->width() + popup->height());
    EXPECT_EQ("<b>You do not have permission to delete this file.</b>",
              popup->findChild<QLabel*>("removeProjectErrorLabel")->text());

    // A press outside hides it.
    const QRect screen = popup->screen()->geometry();
    // Five pixels inside the bottom right corner of the screen, a place meant to be outside the
    // popup.
    input.Click(screen.bottomRight() - QPoint(5, 5));
    for (int i = 0; i < 40 && popup->isVisible(); ++i)
        QTest::qWait(25);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(0, firstCalls);
    EXPECT_EQ(1, secondCalls);
    // Hiding a second time would raise the counter to 2 if the callback were still stored.
    popup->show();
    popup->hide();
    EXPECT_EQ(1, secondCalls) << "the callback runs once";
}

// The text is captured by value and so lives inside the callback. Clearing the stored callback
// from within would destroy that text if the popup ran it in place, so the popup has to keep the
// running function alive until it returns.
TEST(RemoveProjectErrorPopupCallback, MayClearItselfWhileItRuns)
{
    RemoveProjectErrorPopup popup;
    const QString expected = "captured text that must outlive the clearing";
    QString seen;
    popup.SetOnHideCallback([&popup, &seen, text = expected] {
        popup.SetOnHideCallback({});
        seen = text; // read after the stored function was cleared
    });
    popup.show();
    popup.hide();
    EXPECT_EQ(expected, seen);
}

// The controller over real folders: the panel, the list and the requests between them.
class HistoryPanelControllerTest : public ::testing::Test
{
protected:
    // Files have to be added before this call if the controller is to find them when it opens the
    // folders. The view is owned by the test from here on.
    void Open()
    {
        folders.Start();
        controller.OpenProjects(folders.videoWatcher, folders.screenshotWatcher);
        view.reset(controller.GetHistoryPanelWidget());
        view->resize(320, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Kept by the test as well as given to the controller, so that the stored exclusions can be
    // read back.
    std::shared_ptr<ExcludedProjectsSettings> settings = std::make_shared<ExcludedProjectsSettings>();
    // Declared before the controller, which is given references to these checkers, so they are
    // destroyed after it. The view comes last and goes first.
    Folders folders;
    HistoryPanelController controller{settings, std::make_shared<RecordingStatistics>(), nullptr, nullptr};
    std::unique_ptr<QWidget> view;
};

TEST_F(HistoryPanelControllerTest, FilterRequestComesBeforeTheRebuildAndTypesFollowTheSelection)
{
    folders.AddVideo("v.mp4", 1000);
    const QString shot = folders.AddScreenshot("s.png", 2000);
    Open();
    EXPECT_EQ(HistoryPanelItemType::NotFound, controller.GetCurrentItemType());
    controller.SelectProject(shot);
    EXPECT_EQ(HistoryPanelItemType::Screenshot, controller.GetCurrentItemType());
    EXPECT_TRUE(controller.IsProjectSelected(shot));

    QStringList order;
    // Both handlers write to one list, which gives the order between two signals that separate
    // spies could not.
    QObject::connect(&controller, &HistoryPanelController::ProjectsShowWithoutExcludedTypesRequested,
                     [&] { order << "request"; });
    QObject::connect(&controller, &HistoryPanelController::ProjectSelectRequested, [&] { order << "select"; });
    view->findChild<QComboBox*>("viewTypeSelectingComboBox")->setCurrentIndex(1);
    // Filtering to videos removes the selected screenshot. The request has to arrive before the
    // selection changes, so a listener learns the cause before its effect.
    EXPECT_EQ((QStringList{"request", "select"}), order);
    EXPECT_FALSE(controller.HasProject(shot));
    EXPECT_EQ(HistoryPanelItemType::NotFound, controller.GetItemType(shot));
}

TEST_F(HistoryPanelControllerTest, ExclusionWaitsForThePopupToHide)
{
    folders.AddVideo("keep.mp4", 1000);
    const QString locked = folders.AddVideo("locked.mp4", 2000);
    Open();
    // A path the list does not hold has no tile to stand by, so no popup may appear.
    controller.ExcludeProject(folders.root.path() + "/videos/none.mp4", true);
    EXPECT_FALSE(view->findChild<RemoveProjectErrorPopup*>());

    controller.ExcludeProject(locked, true);
    auto* popup = view->findChild<RemoveProjectErrorPopup*>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // The file stays listed while the message is open. Hiding the popup runs the exclusion, which
    // takes the file off the list and writes it to the settings.
    EXPECT_TRUE(controller.HasProject(locked));
    popup->hide();
    EXPECT_FALSE(controller.HasProject(locked));
    ASSERT_EQ(1, settings->excluded.size());
    EXPECT_EQ(locked, settings->excluded.first().path);
}

TEST_F(HistoryPanelControllerTest, FolderChooserPassesTheChosenFolderOn)
{
    Open();
    QSignalSpy changed(&controller, &HistoryPanelController::FolderPathChanged);
    const QString chosen = folders.root.path() + "/shots";
    // Replaces the running of the dialog, so no window opens. A rejected dialog must not change
    // the folder.
    Korvel::Rv::SetFileDialogRunner([](QFileDialog&) { return int(QDialog::Rejected); });
    view->findChild<QToolButton*>("folderSelectingButton")->click();
    EXPECT_TRUE(changed.isEmpty());
    Korvel::Rv::SetFileDialogRunner([&](QFileDialog& dialog) {
        dialog.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    view->findChild<QToolButton*>("folderSelectingButton")->click();
    // The runner outlives this test unless it is reset, and the last one refers to a local
    // variable.
    Korvel::Rv::SetFileDialogRunner(nullptr);
    ASSERT_EQ(1, changed.size());
    // Compares canonical paths, because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(changed[0][0].toString()).canonicalPath());
    EXPECT_EQ(changed[0][0].toString(), view->findChild<QLineEdit*>("folderSelectingLineEdit")->text());
}
}

namespace
{
// A panel on the right-hand screen of two: the popup stands by the tile on that screen.
TEST(TwoScreens, RemoveErrorPopupStaysOnTheTilesScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two screens";
    const QRect right = screens[1]->geometry();
    std::vector<std::unique_ptr<HistoryPanelModelItem>> items;
    HistoryPanelWidget panel(std::make_shared<RecordingStatistics>());
    panel.AddProjects(MakeItems(6, items));
    panel.resize(300, 400);
    // The panel is 300 by 400, so this leaves about 20 pixels to its right and 50 below it. A
    // popup opened at the tile therefore has little room, and has to be moved to stay on this
    // screen.
    panel.move(right.right() - 320, right.bottom() - 450);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::qWait(100);
    // The sixth tile ends the second row, which makes it the one closest to the right edge.
    HistoryPanelItem* last = panel.findChild<HistoryPanelItem*>("HistoryPanelItem_6");
    ASSERT_TRUE(last);
    panel.ShowProjectRemoveErrorPopup(last->GetItemId(), [] {});
    auto* popup = panel.findChild<RemoveProjectErrorPopup*>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_TRUE(right.contains(popup->frameGeometry())) << "popup " << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " "
                                                   << popup->frameGeometry().width() << "x" << popup->frameGeometry().height()
                                                   << " on " << right.x() << "," << right.y() << " " << right.width() << "x"
                                                   << right.height() << " anchor " << last->mapToGlobal(QPoint(0, 0)).x()
                                                   << "," << last->mapToGlobal(QPoint(0, 0)).y();
    const QPoint anchor = last->mapToGlobal(QPoint(0, 0));
    EXPECT_LE((popup->geometry().topLeft() - anchor).manhattanLength(), popup->width() + popup->height());
    popup->hide();
}
}
