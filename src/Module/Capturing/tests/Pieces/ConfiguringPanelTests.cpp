/*
 * Checks the two configuring panels and their scene item from the single keystroke button up to
 * clicks in the styled window. The button's tests separate three things: the stored type, the
 * change signal and the Active marks. The Panels fixture puts the group item into a scene and
 * reaches the widgets by object name, so names are part of what is tested. Further tests cover
 * forwarding of signals, stacking order and placement around an area. The last one loads the real
 * style sheet, since only then do the buttons have the sizes and overlaps a user meets.
 */
#include "UI/ConfiguringPanel/ConfiguringHPanel.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"
#include "UI/ConfiguringPanel/ConfiguringVPanel.h"
#include "UI/ConfiguringPanel/RecordKeystrokesButton.h"

#include "FakeCanvas.h"

#include "GraphicsItems/GraphicsProxyWidget.h"
#include "Korvel/Util/WidgetStyle.h"
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Korvel::Rv::Module::Capturing::UI;
using Korvel::Rv::TypeRecordKeystrokes;

namespace
{
QString Active(const QWidget* widget)
{
    return Korvel::Util::GetWidgetStyle(widget, "Active");
}

// before and set are passed to SetRecordKeystrokes in turn. emitted counts the signals of the
// second call only, and the last three strings are the Active marks expected after it.
struct KeystrokeCase
{
    const char* name;
    TypeRecordKeystrokes before;
    TypeRecordKeystrokes set;
    int emitted;
    const char* button;
    const char* all;
    const char* hotkeys;
};

class KeystrokeButton : public testing::TestWithParam<KeystrokeCase>
{
protected:
    // Has to stay ahead of the two pointers, whose initialisers search this button's children.
    RecordKeystrokesButton button{nullptr};
    QPushButton* all = button.findChild<QPushButton*>("allKeystrokes");
    QPushButton* hotkeys = button.findChild<QPushButton*>("hotkeys");
};

TEST_P(KeystrokeButton, SetRecordKeystrokes)
{
    const KeystrokeCase& c = GetParam();
    button.SetRecordKeystrokes(c.before);
    // Attached after the first call, so a change from the button's initial type to c.before is not
    // counted.
    QSignalSpy changed(&button, &RecordKeystrokesButton::RecordKeystrokesTypeChanged);
    button.SetRecordKeystrokes(c.set);
    EXPECT_EQ(changed.size(), c.emitted);
    EXPECT_EQ(button.GetRecordKeystrokesType(), c.set);
    EXPECT_EQ(Active(&button), c.button);
    EXPECT_EQ(Active(all), c.all);
    EXPECT_EQ(Active(hotkeys), c.hotkeys);
}

// The button itself is marked Yes for both kinds of highlighting, while of the two entries only
// the chosen one is. Setting the same type again emits nothing, but the marks must still match it.
// AllToNone checks that the old entry loses its mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeystrokeButton,
    testing::Values(
        KeystrokeCase{"NoneToHotkeys", Korvel::Rv::RecordKeystrokesNone, Korvel::Rv::RecordKeystrokesHotkeysOnly, 1,
                      "Yes", "No", "Yes"},
        KeystrokeCase{"HotkeysAgain", Korvel::Rv::RecordKeystrokesHotkeysOnly, Korvel::Rv::RecordKeystrokesHotkeysOnly,
                      0, "Yes", "No", "Yes"},
        KeystrokeCase{"AllToNone", Korvel::Rv::RecordKeystrokesAll, Korvel::Rv::RecordKeystrokesNone, 1, "No", "No",
                      "No"},
        KeystrokeCase{"NoneAgainStillMarks", Korvel::Rv::RecordKeystrokesNone, Korvel::Rv::RecordKeystrokesNone, 0, "No",
                      "No", "No"},
        KeystrokeCase{"HotkeysToAll", Korvel::Rv::RecordKeystrokesHotkeysOnly, Korvel::Rv::RecordKeystrokesAll, 1, "Yes",
                      "Yes", "No"}),
    [](const testing::TestParamInfo<KeystrokeCase>& info) { return std::string(info.param.name); });

TEST(KeystrokeButtonClicks, ClickTurnsOffOrOpensThePopup)
{
    RecordKeystrokesButton button(nullptr);
    QSignalSpy changed(&button, &RecordKeystrokesButton::RecordKeystrokesTypeChanged);
    EXPECT_EQ(button.findChild<QPushButton*>("allKeystrokes")->text(), "Highlight any key");
    EXPECT_EQ(button.findChild<QPushButton*>("hotkeys")->text(), "Highlight hotkeys only");

    button.click();
    EXPECT_TRUE(button.IsPopupVisible());
    EXPECT_EQ(changed.size(), 0);
    button.findChild<QPushButton*>("allKeystrokes")->click();
    EXPECT_FALSE(button.IsPopupVisible());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<TypeRecordKeystrokes>(), Korvel::Rv::RecordKeystrokesAll);

    // The type is All at this point, so the click goes straight to None. Choosing between the two
    // kinds therefore takes a click from the off state, which opens the pop-up.
    button.click();
    EXPECT_FALSE(button.IsPopupVisible()) << "turning off does not open the pop-up";
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].value<TypeRecordKeystrokes>(), Korvel::Rv::RecordKeystrokesNone);
    EXPECT_EQ(Active(&button), "No");

    // Writing the property is not the same as calling SetRecordKeystrokes: the type changes from
    // None to hotkeys and is announced, yet Active keeps the No from the click before. Code that
    // needs the marks updated has to use the method.
    button.setProperty("recordKeystrokesType", QVariant::fromValue(Korvel::Rv::RecordKeystrokesHotkeysOnly));
    EXPECT_EQ(changed.size(), 3) << "the property tells of the change";
    EXPECT_EQ(Active(&button), "No") << "but leaves the marks";
}

class Panels : public testing::Test
{
protected:
    // The scene takes ownership of the group in addItem and deletes it, so the raw pointers below
    // are never deleted by the fixture. The panels are fetched from the group and therefore have
    // to be declared after it.
    QGraphicsScene scene;
    ConfiguringPanelItem* group = new ConfiguringPanelItem(nullptr);
    ConfiguringHPanel* horizontal = group->GetHorizontalPanel();
    ConfiguringVPanel* vertical = group->GetVerticalPanel();

    Panels() { scene.addItem(group); }
    template <class Widget = QToolButton>
    Widget* In(QWidget* panel, const char* name)
    {
        // Gives null when no descendant has both this name and this type, and most callers
        // dereference the result directly.
        return panel->findChild<Widget*>(name);
    }
};

TEST_F(Panels, TreesNamesAndTooltips)
{
    EXPECT_EQ(group->objectName(), "ConfiguringPanelItem");
    EXPECT_NE(group->qt_metacast("IPositioningStrategy"), nullptr) << "found as a positioning strategy";
    EXPECT_EQ(group->GetHorizontalProxy()->objectName(), "ConfiguringHPanelItem");
    EXPECT_EQ(group->GetVerticalProxy()->objectName(), "ConfiguringVPanelItem");
    EXPECT_EQ(group->GetIndirectParent(), horizontal);
    EXPECT_EQ(group->boundingRect(), QRectF());
    EXPECT_EQ(horizontal->objectName(), "ConfiguringHPanel");
    EXPECT_EQ(vertical->objectName(), "ConfiguringVPanel");
    for (const char* name : {"mainFrame", "audioAndStartCaptureFrame", "micFrame", "separator"})
        EXPECT_NE(horizontal->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(In<Korvel::Rv::ButtonWithPopUpList>(horizontal, "micListButton"), nullptr);
    EXPECT_NE(In<RecordKeystrokesButton>(vertical, "highlightHotkeysButton"), nullptr);

    EXPECT_EQ(In(horizontal, "webcamButton")->toolTip(), "Record webcam");
    EXPECT_EQ(In(horizontal, "micButton")->toolTip(), "Record mic sound");
    EXPECT_EQ(In(horizontal, "systemAudioButton")->toolTip(), "Record system audio");
    EXPECT_EQ(In(horizontal, "closeButton")->toolTip(), "Close");
    EXPECT_EQ(In(horizontal, "startCaptureButton")->toolTip(), "Start Capture ()") << "no hotkey text yet";
    EXPECT_EQ(In(vertical, "highlightHotkeysButton")->toolTip(), "Highlight hotkeys");
    EXPECT_EQ(In(vertical, "highlightCursorButton")->toolTip(), "Highlight cursor");
    EXPECT_EQ(In(vertical, "highlightClicksButton")->toolTip(), "Highlight clicks");

    group->UpdateTextGlobalHotkeyStartStopCapture("Ctrl+Shift+2");
    EXPECT_EQ(In(horizontal, "startCaptureButton")->toolTip(), "Start Capture (Ctrl+Shift+2)");
    group->SetNeedToInstallDorozUrazode(true);
    EXPECT_EQ(In(horizontal, "systemAudioButton")->property("NeedToInstallSG"), QVariant(true));
}

TEST_F(Panels, SettersDoNotEmitAndClicksDo)
{
    QSignalSpy webcam(group, &ConfiguringPanelItem::WebcamEnabled);
    QSignalSpy clicks(group, &ConfiguringPanelItem::HighlightClicksClicked);
    QSignalSpy cursor(group, &ConfiguringPanelItem::HighlightCursorClicked);
    QSignalSpy hotkeys(group, &ConfiguringPanelItem::HighlightHotkeysRequested);
    QSignalSpy start(group, &ConfiguringPanelItem::StartCaptureButtonClicked);
    QSignalSpy close(group, &ConfiguringPanelItem::CloseRequest);
    QSignalSpy system(group, &ConfiguringPanelItem::SystemAudioEnabled);
    QSignalSpy selected(group, &ConfiguringPanelItem::MicSelected);

    group->EnableCamera(true);
    group->EnableHighlightClicks(true);
    group->EnableHighlightCursor(true);
    EXPECT_TRUE(In(horizontal, "webcamButton")->isChecked());
    EXPECT_TRUE(In(vertical, "highlightClicksButton")->isChecked());
    EXPECT_TRUE(In(vertical, "highlightCursorButton")->isChecked());
    EXPECT_EQ(webcam.size() + clicks.size() + cursor.size(), 0);

    // This setter does emit, but only on a change: the second call with the same type adds
    // nothing, so one signal is expected. The camera, clicks and cursor setters above stay silent
    // even when they change the state.
    group->EnableHighlightHotkeys(Korvel::Rv::RecordKeystrokesHotkeysOnly);
    group->EnableHighlightHotkeys(Korvel::Rv::RecordKeystrokesHotkeysOnly);
    ASSERT_EQ(hotkeys.size(), 1);
    EXPECT_EQ(hotkeys[0][0].value<TypeRecordKeystrokes>(), Korvel::Rv::RecordKeystrokesHotkeysOnly);

    In(horizontal, "webcamButton")->click();
    In(vertical, "highlightClicksButton")->click();
    In(vertical, "highlightCursorButton")->click();
    In(horizontal, "startCaptureButton")->click();
    In(horizontal, "closeButton")->click();
    ASSERT_EQ(webcam.size(), 1);
    // EnableCamera(true) had checked the button, so this click unchecks it and the signal carries
    // false.
    EXPECT_FALSE(webcam[0][0].toBool()) << "the checked state after the click";
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(cursor.size(), 1);
    EXPECT_EQ(start.size(), 1);
    EXPECT_EQ(close.size(), 1);

    // System audio also differs from the silent setters: turning it on by call is announced once.
    group->EnableSystemAudio(true);
    EXPECT_EQ(system.size(), 1);
    Korvel::Rv::AudioDeviceInfoEx mic(Korvel::Rv::InputDevice, "USB");
    mic.uid = "usb";
    group->SetMicrophones({mic});
    EXPECT_EQ(group->GetSelectedMicrophone().uid, "usb") << "the first device becomes current";
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(Panels, ThePanelUnderTheMouseIsOnTop)
{
    auto* h = group->GetHorizontalProxy();
    auto* v = group->GetVerticalProxy();
    // Items come topmost first in descending order, so the smaller index is the one in front. The
    // list is fetched anew at each call because the stacking changes between the checks.
    const auto hOnTop = [&] { return scene.items(Qt::DescendingOrder).indexOf(h) < scene.items(Qt::DescendingOrder).indexOf(v); };
    // One event object serves all the sends: sendEvent delivers it at once and does not take
    // ownership. Going to the vertical panel, to the horizontal one and back shows that a panel
    // can be raised again after losing its place.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(vertical, &enter);
    EXPECT_FALSE(hOnTop());
    QApplication::sendEvent(horizontal, &enter);
    EXPECT_TRUE(hOnTop());
    QApplication::sendEvent(vertical, &enter);
    EXPECT_FALSE(hOnTop());
}

// The selector places the panels through the item's own positioning strategy, on the screens:
// outside an area that leaves room, inside one that covers the screen.
TEST_F(Panels, PanelsGoAroundTheArea)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto canvas = std::make_shared<FakeCanvas>(std::vector<QRect>{screen});
    // Proxy geometry is fractional, so the rectangles are widened to whole pixels. A panel that
    // crosses the area or the screen edge by part of a pixel still counts as crossing it.
    const auto placedAround = [&](const QRect& area) {
        group->UpdatePositions({Korvel::Rv::Service::AreaSelector::Area(area), canvas});
        return std::make_pair(group->GetHorizontalProxy()->sceneBoundingRect().toAlignedRect(),
                              group->GetVerticalProxy()->sceneBoundingRect().toAlignedRect());
    };

    // On a 1920 by 1080 screen this is the rectangle 480,270 with size 640 by 360. It leaves 480
    // pixels on the left, 800 on the right, 270 above and 450 below, so there are sides to choose
    // from.
    const QRect roomy(screen.left() + screen.width() / 4, screen.top() + screen.height() / 4, screen.width() / 3,
                      screen.height() / 3);
    const auto [h, v] = placedAround(roomy);
    EXPECT_FALSE(h.intersects(roomy)) << "beside the area";
    EXPECT_FALSE(v.intersects(roomy));
    EXPECT_TRUE(screen.contains(h)) << "on the screen";
    EXPECT_TRUE(screen.contains(v));
    // Rectangles that only touch do not intersect in Qt, so one is grown by a pixel on each side.
    // That accepts panels that meet edge to edge or at a corner and rejects a wider gap.
    EXPECT_TRUE(h.adjusted(-1, -1, 1, 1).intersects(v)) << "the two meet at a corner";

    const auto [hInside, vInside] = placedAround(screen);
    EXPECT_TRUE(screen.contains(hInside)) << "inside when there is no room outside";
    EXPECT_TRUE(screen.contains(vInside));
}

TEST_F(Panels, ShownSignal)
{
    QSignalSpy shown(group, &ConfiguringPanelItem::PanelWasShown);
    const int before = shown.size();
    for (int i = 0; i < 2; ++i)
    {
        // Hiding first makes the following show a real change; showing an item that is already
        // visible would do nothing. Two rounds must give two signals, so the signal is not limited
        // to the first time.
        group->hide();
        group->show();
    }
    EXPECT_EQ(shown.size() - before, 2) << "every time the group shows the panel";
}
}

namespace
{
// The program's style sheet for as long as the object lives.
class ProgramStyleSheet
{
public:
    ProgramStyleSheet()
    {
        // If the resource cannot be opened, the style sheet is left as it was and Loaded() tells
        // the test. The destructor sets an empty sheet and does not bring back an earlier one.
        QFile file(QStringLiteral(":/themes/DarkRv/style.qss"));
        if (file.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    }
    ~ProgramStyleSheet() { qApp->setStyleSheet(QString()); }
    bool Loaded() const { return !qApp->styleSheet().isEmpty(); }
};
}

// Each of the panel's buttons, in the program's style, is the one a click on its middle reaches
// (the device list's arrow lies over the microphone toggle, but only at its right edge), and the
// click switches it.
TEST(ConfiguringPanelInTheProgramsStyle, AClickOnTheMiddleOfEachButtonSwitchesThatButton)
{
    // Declared before the panel, so the panel is built and shown with the style and is destroyed
    // before the sheet is taken away.
    const ProgramStyleSheet style;
    ASSERT_TRUE(style.Loaded());
    ConfiguringHPanel panel(nullptr);
    panel.show();
    // The layout and the window handle used below exist only once the window is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy microphone(&panel, &ConfiguringHPanel::MicEnabled);
    QSignalSpy system(&panel, &ConfiguringHPanel::SystemAudioEnabled);
    QSignalSpy webcam(&panel, &ConfiguringHPanel::WebcamEnabled);

    const struct
    {
        const char* name;
        QSignalSpy* clicked;
    } buttons[] = {{"webcamButton", &webcam}, {"micButton", &microphone}, {"systemAudioButton", &system}};
    for (const auto& button : buttons)
    {
        auto* widget = panel.findChild<QToolButton*>(button.name);
        ASSERT_NE(widget, nullptr) << button.name;
        const QPoint middle = widget->mapTo(&panel, widget->rect().center());
        // (A click on what covers it could open the device list, whose loop a test cannot end.)
        ASSERT_EQ(panel.childAt(middle), widget) << button.name << " is covered at its middle";
        // The click goes to the window, not to the widget, so Qt itself works out which child lies
        // under the point. Sent to the widget directly, it would reach the button even if
        // something covered it.
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        ASSERT_EQ(button.clicked->size(), 1) << button.name;
        // The buttons start unchecked, so the first click has to carry true.
        EXPECT_EQ(button.clicked->first().first(), QVariant(true)) << button.name;
    }
    auto* list = panel.findChild<Korvel::Rv::ButtonWithPopUpList*>("micListButton");
    auto* toggle = panel.findChild<QToolButton*>("micButton");
    ASSERT_NE(list, nullptr);
    const QRect arrow(list->mapTo(&panel, QPoint()), list->size());
    const QRect toggleArea(toggle->mapTo(&panel, QPoint()), toggle->size());
    EXPECT_EQ(panel.childAt(arrow.center()), list) << "the arrow still opens the list";
    EXPECT_EQ(arrow.right(), toggleArea.right()) << "at the toggle's right edge";
    // The arrow is flush with the right edge, so staying under half the width keeps it off the
    // middle. For a toggle 60 pixels wide it may take 29 at most, which leaves the centre free.
    EXPECT_LT(arrow.width(), toggleArea.width() / 2);
}
