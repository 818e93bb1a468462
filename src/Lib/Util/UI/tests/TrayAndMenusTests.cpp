/*
 * Tests the tray icon with its blocker, the dock menu and the main menu bar. The tray tests share
 * a fixture and emit QSystemTrayIcon::activated by hand, so they need neither a real tray nor a
 * click. Results are read from signal spies, from the enabled state of the menus, from a counting
 * customization and from captured log lines.
 */
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"

#include "Korvel/App/CustomizationManager.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>

using Korvel::Rv::UI::CaptureDockMenu;
using Korvel::Rv::UI::CaptureTrayIcon;
using Korvel::Rv::UI::CaptureTrayIconBlocker;
using Korvel::Rv::UI::MainMenuBar;

namespace
{
// Replaces the control update with a counter, so a test can tell how often the menu bar asked for
// one.
class CountingCustomization : public Korvel::App::CustomizationManager
{
public:
    CountingCustomization()
        : CustomizationManager("UtilUITests-none.ini")
    {
    }
    void UpdateControls(QObject*) const override { ++calls; }
    mutable int calls = 0;
};

// Collects the log lines of ERROR severity written while it lives.
class ErrorLines : public google::LogSink
{
public:
    // glog keeps a plain pointer to the sink, so the destructor has to unregister it.
    ErrorLines() { google::AddLogSink(this); }
    ~ErrorLines() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        if (severity != google::GLOG_ERROR)
            return;
        // glog calls send() on whichever thread logs, so the list needs the lock.
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(message, length);
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};
}

class TrayTest : public testing::Test
{
protected:
    // Declaration order matters: the icon is built from the customization, and the blocker from
    // the icon.
    std::shared_ptr<CountingCustomization> customization = std::make_shared<CountingCustomization>();
    std::shared_ptr<CaptureTrayIcon> tray = std::make_shared<CaptureTrayIcon>(customization);
    CaptureTrayIconBlocker blocker{tray};
    QMenu moduleMenu;
    QMenu otherMenu;
};

TEST_F(TrayTest, TheIconIsSetUpEvenWithoutATray)
{
    QSystemTrayIcon* icon = tray->GetSystemTrayIcon();
    EXPECT_FALSE(icon->icon().isNull());
    EXPECT_EQ(QString::fromStdString(customization->GetProductName()), icon->toolTip());
    // isVisible() reports what was requested of the icon, not whether a tray displays it.
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(nullptr, tray->GetAttachedMenu());
    EXPECT_THROW(CaptureTrayIcon(nullptr), std::logic_error);
    EXPECT_THROW(CaptureTrayIconBlocker(nullptr), std::logic_error);
}

TEST_F(TrayTest, NestedBlocksKeepTheMenuDisabledAcrossMenuChanges)
{
    tray->SetTrayMenu(&moduleMenu);
    blocker.Block();
    blocker.Block();
    EXPECT_FALSE(moduleMenu.isEnabled());
    // The block belongs to the icon rather than to one menu, so a menu swapped in during the block
    // arrives disabled.
    tray->SetTrayMenu(&otherMenu);
    EXPECT_FALSE(otherMenu.isEnabled());

    QSignalSpy triggered(tray.get(), &CaptureTrayIcon::Triggered);
    emit tray->GetSystemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(0, triggered.count());

    // Two Block() calls need two Unblock() calls; after the first one the count is still 1.
    blocker.Unblock();
    EXPECT_FALSE(otherMenu.isEnabled());
    blocker.Unblock();
    EXPECT_TRUE(otherMenu.isEnabled());
    emit tray->GetSystemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    // A context activation does not emit Triggered, so the count below is 1 and not 2.
    emit tray->GetSystemTrayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(1, triggered.count());

    tray->SetTrayMenu(nullptr);
    // A null menu is replaced by an empty one, so the icon still has a context menu.
    EXPECT_NE(nullptr, tray->GetAttachedMenu());
    EXPECT_EQ(tray->GetAttachedMenu(), tray->GetSystemTrayIcon()->contextMenu());
    EXPECT_TRUE(tray->GetAttachedMenu()->actions().isEmpty());
}

// A click on the icon while a box waits for its answer is dropped, as a hotkey is.
TEST_F(TrayTest, AClickOnTheIconInsideAMessageBoxLoopIsDropped)
{
    tray->SetTrayMenu(&moduleMenu);
    QSignalSpy triggered(tray.get(), &CaptureTrayIcon::Triggered);
    QMessageBox box(QMessageBox::Question, "Lumetra", "Leave the editor?", QMessageBox::Yes | QMessageBox::No);
    // The timer fires once exec() runs its event loop, so the activation arrives while the box is
    // open; done() then lets exec() return.
    QTimer::singleShot(0, &box, [&] {
        emit tray->GetSystemTrayIcon()->activated(QSystemTrayIcon::Trigger);
        box.done(QMessageBox::No);
    });
    box.exec();
    EXPECT_EQ(0, triggered.count());

    // The same activation gets through after the loop has ended, which shows that the open box
    // caused the drop.
    emit tray->GetSystemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(1, triggered.count());
}

TEST_F(TrayTest, AnUnbalancedUnblockIsLoggedAndChangesNothing)
{
    ErrorLines errors;
    blocker.Unblock();
    ASSERT_EQ(1u, errors.lines.size());
    EXPECT_EQ("void Korvel::Rv::UI::CaptureTrayIconBlocker::Unblock(): Inconsistent Block/Unblock calls",
              errors.lines.front());
    // The count stays at 0 instead of falling to -1, so the next Block() reaches 1 and disables
    // the menu as usual.
    EXPECT_EQ(0, blocker.GetBlockCount());

    tray->SetTrayMenu(&moduleMenu);
    blocker.Block();
    EXPECT_FALSE(moduleMenu.isEnabled());
    EXPECT_EQ(1, blocker.GetBlockCount());
}

TEST_F(TrayTest, ABlockWithoutMenuDisablesNothing)
{
    // No menu is attached when the block begins, so there is none to disable, and one set later
    // stays enabled. In the nested test a menu was already attached.
    blocker.Block();
    tray->SetTrayMenu(&moduleMenu);
    EXPECT_TRUE(moduleMenu.isEnabled());
    blocker.Unblock();
}

TEST(CaptureDockMenuTest, InstallsMenusInTheStandInAndEnablesTheRememberedOne)
{
    CaptureDockMenu dock;
    QMenu menu;
    dock.SetDockMenu(&menu);
    EXPECT_EQ(&menu, dock.GetInstalledMenu());
    dock.Enable(false);
    EXPECT_FALSE(menu.isEnabled());

    dock.ResetDockMenu();
    QMenu* empty = dock.GetInstalledMenu();
    ASSERT_NE(nullptr, empty);
    EXPECT_NE(&menu, empty);
    dock.Enable(true);
    // Enable() acts on the menu installed at that moment; the earlier one keeps the state it had
    // before the reset.
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(empty->isEnabled());
}

TEST(MainMenuBarTest, SetsMenusInOrderAndOffersTheirActionsToHosts)
{
    auto customization = std::make_shared<CountingCustomization>();
    MainMenuBar bar(customization);
    QMenu capture("Capture");
    QMenu edit("Edit");
    QAction* stop = capture.addAction("Stop");
    stop->setShortcut(QKeySequence("Ctrl+Shift+S"));
    capture.addSeparator();
    QMenu* sub = capture.addMenu("More");
    QAction* pause = sub->addAction("Pause");
    QAction* undo = edit.addAction("Undo");

    QWidget host;
    bar.AddHost(&host);
    bar.SetMenu({&capture, &edit});
    ASSERT_EQ(2, bar.GetMenuBar()->actions().size());
    EXPECT_EQ(capture.menuAction(), bar.GetMenuBar()->actions()[0]);
    // The host receives the leaf actions in menu order: Pause comes from the submenu, while the
    // separator and the submenu's own entry are left out.
    EXPECT_EQ((QList<QAction*>{stop, pause, undo}), host.actions());
    EXPECT_EQ(1, customization->calls);

    bar.SetMenu({&edit});
    EXPECT_EQ((QList<QAction*>{undo}), host.actions());
    bar.SetMenu({});
    EXPECT_TRUE(bar.GetMenuBar()->actions().isEmpty());
    EXPECT_TRUE(host.actions().isEmpty());
    // One update for each of the three SetMenu() calls, including the one with an empty list.
    EXPECT_EQ(3, customization->calls);

    bar.SetMenu({&capture});
    QSignalSpy triggered(stop, &QAction::triggered);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host)) << "the window's shortcuts need it active";
    // The key goes to the host, not to the menu bar. Stop fires because the host holds its action.
    QTest::keyClick(&host, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(1, triggered.count());
}
