// The configuring state in the program's own container on a private X server (with openbox or
// without a window manager): the main configuration with a real drag, Escape and held outside
// requests, and the toggles of the panels and menus.

#include "Configuring/ConfiguringFixture.h"

#include "UI/ConfiguringPanel/RecordKeystrokesButton.h"

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Native/Privacy.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <X11/keysym.h>

#include <iostream>

namespace
{
using namespace Korvel;
using namespace Korvel::Testing;

// One drag drives the whole test: ending the selection lets the held request run, writes the area
// to the video settings and brings up the panels, and the checks follow in that order.
TEST_F(ConfiguringState, TheMainConfigurationSelectsADraggedAreaAndShowsBothPanelsBesideIt)
{
    ASSERT_TRUE(OpenMainConfiguration());
    EXPECT_TRUE(CanvasStaysOnTop());
    // Posted between opening and dragging, so it falls into the selection. Without the
    // processEvents below, an empty list could just mean that the request had not had its turn
    // yet.
    rig->PostOutsideRequest("HeldWhileSelecting");
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig->outsideRequestsRun.isEmpty()) << "outside requests wait while the area is chosen";

    ASSERT_TRUE(rig->Drag(AREA));
    // No wait is needed: Drag returns true only after events have been processed and the selector
    // reports exactly AREA. Comparing the full list also catches a request that ran twice.
    EXPECT_EQ(rig->outsideRequestsRun, QStringList{"HeldWhileSelecting"});
    EXPECT_EQ(rig->container->resolve<Rv::ICaptureSettingsController>()->GetVideoSettings()->GetUserCaptureSelectedArea(),
              AREA);

    Testing::ConfiguringPanelItem* panel = rig->Panel();
    ASSERT_NE(panel, nullptr);
    // Geometry read before the first layout would be worthless: an empty rectangle intersects
    // nothing, so it would pass the "not over it" check and fail the "right at the area" one for
    // the wrong reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible() && panel->GetHorizontalProxy()->size().width() > 0; },
                                5000));
    const QRect horizontal = ConfiguringRig::OnScreen(panel->GetHorizontalProxy());
    const QRect vertical = ConfiguringRig::OnScreen(panel->GetVerticalProxy());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The area grown by 8 pixels on each side. A panel to the right whose left edge is at
    // AREA.right() + 1 up to AREA.right() + 8 passes both checks below; at + 9 it no longer
    // touches this rectangle and fails the second.
    const QRect near = AREA.adjusted(-8, -8, 8, 8);
    for (const QRect& item : {horizontal, vertical})
    {
        EXPECT_FALSE(item.intersects(AREA)) << "beside the area, not over it";
        EXPECT_TRUE(item.intersects(near)) << "right at the area";
        EXPECT_TRUE(screen.contains(item));
    }
    // QRect's bottom() and right() are the last row and column inside the rectangle, so strictly
    // greater already means outside. These two checks pin each panel to its own pair of sides,
    // which the loop above leaves open.
    EXPECT_TRUE(horizontal.top() > AREA.bottom() || horizontal.bottom() < AREA.top()) << "above or below";
    EXPECT_TRUE(vertical.left() > AREA.right() || vertical.right() < AREA.left()) << "left or right";
    auto* info = rig->SceneItem<Testing::AreaInfoItem>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());

    QAbstractButton* start = rig->PanelWidget("startCaptureButton");
    ASSERT_NE(start, nullptr);
    // The shortcut in the text is the one the rig's constructor stores in the hotkey settings;
    // change both together.
    EXPECT_EQ(start->toolTip(), "Start Capture (Ctrl+Shift+F10)");
    const QRect button = rig->OnScreen(start);
    std::cout << "area " << AREA.x() << "," << AREA.y() << " " << AREA.width() << "x" << AREA.height()
              << "; horizontal panel " << horizontal.x() << "," << horizontal.y() << " " << horizontal.width() << "x"
              << horizontal.height() << "; vertical panel " << vertical.x() << "," << vertical.y() << " "
              << vertical.width() << "x" << vertical.height() << "; start button centre " << button.center().x()
              << "," << button.center().y() << std::endl;
    // Does nothing unless the screenshot folder is set. The name depends on the window manager so
    // that runs with and without one can share a folder without overwriting each other's picture.
    ConfiguringRig::Screenshot(WindowManagerRuns() ? "configuring-openbox" : "configuring-nowm");
}

TEST_F(ConfiguringState, EscapeInTheFirstSelectionClosesTheModuleAndRunsTheHeldRequests)
{
    // Swaps the module's handler, so close requests are recorded in rig->leaving and not in
    // rig->handler, and each one deactivates the module before it returns.
    rig->LeaveOnCloseRequests();
    ASSERT_TRUE(OpenMainConfiguration());
    // Taken while the panel item still exists: the QPointer turns null when the item is deleted,
    // which is how the last check sees that the state has gone.
    QPointer<ConfiguringPanelItem> panel(rig->Panel());
    rig->PostOutsideRequest("HeldWhileSelecting");
    rig->Key(XK_Escape);
    // The module leaves from inside the selector's callback; the state goes with the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig->leaving.requests.empty(); }, WAIT_MS))
        << "Escape from the keyboard reached the selector";
    // The wait looks at the list only between rounds of events, so the callback that recorded the
    // request has also finished deactivating the module. The deletion alone still needs the event
    // loop.
    EXPECT_EQ(rig->leaving.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_EQ(rig->outsideRequestsRun, QStringList{"HeldWhileSelecting"});
    EXPECT_FALSE(rig->module->IsActivated());
    EXPECT_FALSE(rig->Selector().IsVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, WAIT_MS));
}

TEST_F(ConfiguringState, ACancelledReselectionKeepsThePanelsAndTheArea)
{
    // Made straight from the factory, without the module, so the test holds the state itself and
    // sees a wish to close as the CloseRequested signal. The spy is attached before activation to
    // miss none.
    auto state = rig->factory->CreateConfiguring();
    QSignalSpy close(state.get(), &Configuring::CloseRequested);
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(AREA)));
    // Starts a second selection although an area is already chosen, and from here outside requests
    // are held again.
    Action("ActionSelectCaptureArea")->trigger();
    rig->PostOutsideRequest("HeldWhileReselecting");
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig->outsideRequestsRun.isEmpty());

    rig->Key(XK_Escape);
    // The released request is the sign that Escape has been handled. Checking the close count
    // before that would pass even if the signal were still to come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig->outsideRequestsRun.isEmpty(); }, WAIT_MS));
    EXPECT_EQ(close.count(), 0);
    EXPECT_EQ(rig->Selector().GetSelectedArea().rect, AREA);
    EXPECT_TRUE(rig->Selector().IsVisible());
    EXPECT_TRUE(rig->Panel()->isVisible());
}

// Picking parts of windows wants the permission, the last recording was not of a whole screen:
// the main configuration asks for the permission first.
void DueAnAccessibilityRequest(ConfiguringRig& rig)
{
    // Call this before activating the module. It leaves the permission refused in a store reached
    // through Instance(), so the caller has to grant it again for the tests that follow.
    Native::PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessRefused);
    rig.container->resolve<Rv::IUiSettings>()->SetSelectingWindowPanesEnabled(true);
    App::SettingsWrapper<QRect>(rig.container->resolve<App::ISettingsManager>(), "Rv/Capturing/Preset/LastRecordRect",
                                QRect())
        .forceSet(AREA);
}

TEST_F(ConfiguringState, AnAcceptedAccessibilityRequestLeavesTheModuleWithoutASelection)
{
    DueAnAccessibilityRequest(*rig);
    int asked = 0;
    QTimer answerer;
    // Activate does not return while the dialog is open, so the answer has to come from a timer
    // that the dialog's own loop keeps serving. Ticks without a visible modal dialog holding this
    // button are ignored.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !dialog->findChild<QPushButton*>("preferencesButton"))
            return;
        ++asked;
        dialog->findChild<QPushButton*>("preferencesButton")->click();
    });
    answerer.start(10);
    rig->LeaveOnCloseRequests();
    rig->PostOutsideRequest("HeldWhileAsking");

    rig->module->Activate();
    // Put back before the first check, so that the refusal does not reach later tests whatever the
    // checks find.
    Native::PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessGranted);
    // One means the dialog came up once and a single click closed it: had it stayed open, the next
    // tick 10 ms later would have counted again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rig->leaving.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_EQ(rig->outsideRequestsRun, QStringList{"HeldWhileAsking"});
    EXPECT_FALSE(rig->module->IsActivated());
    EXPECT_FALSE(rig->Selector().IsVisible()) << "no selection was started";
    QPointer<ConfiguringPanelItem> panel(rig->Panel());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, WAIT_MS));
}

// The module is left while the accessibility request is open (the dialog runs its own loop):
// once it is answered the gone state starts no selection, and the requests it held back run.
TEST_F(ConfiguringState, LeavingWhileTheAccessibilityRequestIsOpenStartsNothing)
{
    DueAnAccessibilityRequest(*rig);
    bool heldWhileAsking = false;
    int asked = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !dialog->findChild<QPushButton*>("denyButton"))
            return;
        ++asked;
        // Posted and looked at within the same tick, while the dialog is still open. The result is
        // kept in a flag because the list is filled by the time Activate returns.
        rig->PostOutsideRequest("HeldWhileAsking");
        heldWhileAsking = rig->outsideRequestsRun.isEmpty();
        // The order matters: the module is left first and the dialog answered second, so the code
        // waiting for the answer resumes in a state that has already gone.
        rig->module->Deactivate();
        dialog->findChild<QPushButton*>("denyButton")->click();
    });
    answerer.start(10);

    rig->module->Activate();
    Native::PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessGranted);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(rig->module->IsActivated());
    EXPECT_FALSE(rig->Selector().IsVisible()) << "no selection for a state that has gone";
    EXPECT_TRUE(heldWhileAsking);
    EXPECT_EQ(rig->outsideRequestsRun, QStringList{"HeldWhileAsking"}) << "let through once the state has gone";
}

// The members are public because the table's lambdas call them through a TogglesOfTheState
// reference, which the class TEST_F derives could not do with protected ones.
class TogglesOfTheState : public ConfiguringState
{
public:
    void Trigger(const QString& id) { Action(id)->trigger(); }
    // A click made in code, unlike the rig's Click: no pointer or X server is involved and it
    // takes effect before returning, so a row can be checked without waiting.
    void ClickPanel(const char* name) { rig->PanelWidget(name)->click(); }
    void PickKeystrokes(const char* entry)
    {
        KeystrokesButton()->findChild<QPushButton*>(entry)->click();
    }
    Rv::Module::Capturing::UI::RecordKeystrokesButton* KeystrokesButton() const
    {
        return rig->PanelWidget<Rv::Module::Capturing::UI::RecordKeystrokesButton>("highlightHotkeysButton");
    }
};

// One row: what the user does, and the capture settings it must leave.
struct Toggle
{
    const char* what;
    // Gets the fixture as an argument, so the lambdas in the table capture nothing.
    std::function<void(TogglesOfTheState&)> act;
    // The full state after the step, not just what the step changes, so a toggle that disturbs a
    // neighbouring setting is caught too.
    bool cursor, clickSounds, clicks, cursorHighlight;
    Rv::TypeRecordKeystrokes keystrokes;
};

TEST_F(TogglesOfTheState, PanelClicksAndTrayActionsWriteTheSettingsAndEveryToggleFollows)
{
    auto state = rig->factory->CreateConfiguring();
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(AREA)));
    // A known start, set after the preset is active so that the rows do not depend on what
    // activation left behind.
    Cursor()->SetCursorEnabled(true);
    Cursor()->SetUseClickSounds(false);
    Cursor()->SetClicksHighlightEnabled(false);
    Cursor()->SetCursorHighlightEnabled(false);
    Keyboard()->SetTypeRecordKeystrokes(Rv::RecordKeystrokesNone);

    using R = Rv::TypeRecordKeystrokes;
    // The rows build on each other, so their order is part of the test. Recording hotkeys gives
    // R(2), recording keystrokes replaces it with R(1), and the same action once more gives R(0).
    // A row moved or removed changes what the later ones must expect.
    const std::vector<Toggle> rows = {
        {"panel: highlight clicks", [](TogglesOfTheState& t) { t.ClickPanel("highlightClicksButton"); }, true, false, true,
         false, R(0)},
        {"panel: highlight cursor", [](TogglesOfTheState& t) { t.ClickPanel("highlightCursorButton"); }, true, false, true,
         true, R(0)},
        {"tray: show cursor off", [](TogglesOfTheState& t) { t.Trigger("ActionShowCursor"); }, false, false, true, true, R(0)},
        {"tray: click sounds on", [](TogglesOfTheState& t) { t.Trigger("ActionUseMouseClickSound"); }, false, true, true,
         true, R(0)},
        {"tray: highlight clicks off", [](TogglesOfTheState& t) { t.Trigger("ActionHighlightClicks"); }, false, true, false,
         true, R(0)},
        {"tray: highlight cursor off", [](TogglesOfTheState& t) { t.Trigger("ActionHighlightCursor"); }, false, true, false,
         false, R(0)},
        {"tray: record hotkeys", [](TogglesOfTheState& t) { t.Trigger("ActionRecordHotkeys"); }, false, true, false, false,
         R(2)},
        {"tray: record keystrokes replaces hotkeys", [](TogglesOfTheState& t) { t.Trigger("ActionRecordKeystrokes"); }, false,
         true, false, false, R(1)},
        {"tray: record keystrokes off leaves both off", [](TogglesOfTheState& t) { t.Trigger("ActionRecordKeystrokes"); },
         false, true, false, false, R(0)},
        {"panel: hotkeys only", [](TogglesOfTheState& t) { t.PickKeystrokes("hotkeys"); }, false, true, false, false, R(2)},
        {"panel: all keystrokes", [](TogglesOfTheState& t) { t.PickKeystrokes("allKeystrokes"); }, false, true, false, false,
         R(1)},
    };
    for (const Toggle& row : rows)
    {
        // Names the row in a failure message. As the settings carry over, the first row reported
        // is the one to look at.
        SCOPED_TRACE(row.what);
        row.act(*this);
        EXPECT_EQ(Cursor()->IsCursorEnabled(), row.cursor);
        EXPECT_EQ(Cursor()->IsUseClickSoundsEnabled(), row.clickSounds);
        EXPECT_EQ(Cursor()->IsClicksHighlightEnabled(), row.clicks);
        EXPECT_EQ(Cursor()->IsCursorHighlightEnabled(), row.cursorHighlight);
        EXPECT_EQ(Keyboard()->GetTypeRecordKeystrokes(), row.keystrokes);
        // Check marks and panel buttons show what the settings hold.
        EXPECT_EQ(Action("ActionShowCursor")->isChecked(), row.cursor);
        EXPECT_EQ(Action("ActionUseMouseClickSound")->isChecked(), row.clickSounds);
        EXPECT_EQ(Action("ActionHighlightClicks")->isChecked(), row.clicks);
        EXPECT_EQ(Action("ActionHighlightCursor")->isChecked(), row.cursorHighlight);
        // Two check marks share one setting, so they are never both set: R(1) checks only the
        // keystrokes action, R(2) only the hotkeys action, R(0) neither.
        EXPECT_EQ(Action("ActionRecordHotkeys")->isChecked(), row.keystrokes == R(2));
        EXPECT_EQ(Action("ActionRecordKeystrokes")->isChecked(), row.keystrokes == R(1));
        EXPECT_EQ(rig->PanelWidget("highlightClicksButton")->isChecked(), row.clicks);
        EXPECT_EQ(rig->PanelWidget("highlightCursorButton")->isChecked(), row.cursorHighlight);
        EXPECT_EQ(KeystrokesButton()->GetRecordKeystrokesType(), row.keystrokes);
    }
}

}
