/*
 * Puts a preset tile, an image button and a split menu button on the screen, works them with
 * pointer input, and checks pixels, geometry and the properties read through Style. The first two
 * tests build their own windows, while the menu tests share a fixture whose mode buttons move in
 * and out of the menu. Clicks, repaints and closing menus take effect in the event loop, so their
 * outcome is waited for before it is compared.
 */
#include "ControlsSupport.h"
#include "XInput.h"

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PicKitUtil/PresetButton.h>
#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>
#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithImage.h>
#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithMenu.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
const QColor RED(255, 0, 0);
const QColor GREEN(0, 255, 0);
const QColor WINDOW_BACKGROUND(0x26, 0x28, 0x2c);

QString Style(const QWidget* widget, const char* property)
{
    return Korvel::Util::GetWidgetStyle(widget, property);
}

// The result holds only for where the widget is at the moment of the call, so the tests take it
// once the window or menu is on screen.
QPoint Centre(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

class PicKitUtilControlsToolButtons : public ControlsTest
{
};

// A preset tile whose own sheet counts how often it was asked for.
class CountingPresetButton : public VovudEro::PresetButton
{
public:
    using PresetButton::PresetButton;
    mutable int sheets = 0;

protected:
    QString createCustomStyleSheet() const override
    {
        ++sheets;
        return QStringLiteral("QToolButton { background-color: #00ff00; border: none; }");
    }
};

// The label's STATE is PRESSED while the button is held or checked, else HOVER after the pointer
// enters and NORMAL after it leaves. Clicking the button off is the exception: the pointer is
// still over it, yet the state becomes NORMAL, not HOVER.
TEST_F(PicKitUtilControlsToolButtons, ThePresetLabelFollowsEnterLeavePressAndToggle)
{
    QWidget window;
    window.resize(200, 120);
    CountingPresetButton preset(3, &window);
    preset.setGeometry(10, 10, 132, 74);
    EXPECT_EQ(preset.objectName(), "presetButtonWidget");
    ASSERT_TRUE(preset.btn());
    EXPECT_EQ(preset.btn()->objectName(), "presetButton3");
    ShowAt(window, QPoint(100, 100));
    EXPECT_EQ(preset.sheets, 1);
    const QPoint on = Centre(preset.btn());
    const QPoint off(600, 600);
    ASSERT_TRUE(WaitForPixel(on, GREEN));
    auto* label = preset.findChild<QLabel*>(QStringLiteral("nameLabel"));
    ASSERT_NE(label, nullptr);

    // The press and the release are sent separately through this object, so the state between them
    // can be checked.
    XInput x;
    ASSERT_TRUE(x.Available());
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* state;
        bool checked;
    };
    // Each step starts from what the one before it left, pointer position and checked state
    // included, so the rows can't be reordered or dropped singly.
    const Step steps[] = {
        {"enter", [&] { m_input.Move(on); }, "HOVER", false},
        {"leave", [&] { m_input.Move(off); }, "NORMAL", false},
        {"press and hold", [&] { m_input.Move(on); x.PressButton(1); x.Sync(); }, "PRESSED", false},
        {"release: on", [&] { x.ReleaseButton(1); x.Sync(); }, "PRESSED", true},
        {"leave while on", [&] { m_input.Move(off); }, "PRESSED", true},
        {"enter while on", [&] { m_input.Move(on); }, "PRESSED", true},
        {"click: off", [&] { m_input.Click(on); }, "NORMAL", false},
        {"leave", [&] { m_input.Move(off); }, "NORMAL", false},
        {"toggled by code", [&] { preset.btn()->setChecked(true); }, "PRESSED", true},
        {"enter while on", [&] { m_input.Move(on); }, "PRESSED", true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(WaitFor([&] { return Style(label, "STATE") == step.state; })) << Style(label, "STATE").toStdString();
        // The state is read again a little later, so one that is reached and then lost fails too.
        RunEvents(100);
        EXPECT_EQ(Style(label, "STATE"), step.state);
        // The press alone does not check the button; the release does.
        EXPECT_EQ(preset.btn()->isChecked(), step.checked);
    }

    // The tile's own sheet is set once, on the first show only.
    window.hide();
    window.show();
    RunEvents(100);
    EXPECT_EQ(preset.sheets, 1);

    preset.UpdateState(QStringLiteral("Arrow"), VovudEro::Vertical);
    EXPECT_EQ(label->text(), "Arrow");
    EXPECT_EQ(Style(preset.btn(), "orientation"), "vertical");
    preset.UpdateState(QStringLiteral("Arrow"), VovudEro::Horizontal);
    EXPECT_EQ(Style(preset.btn(), "orientation"), "");
}

TEST_F(PicKitUtilControlsToolButtons, ThePreviewIsCentredUnderOrOverTheButtonAndFadesWhenDisabled)
{
    QWidget window;
    window.resize(200, 60);
    VovudEro::ToolButtonWithImage button(&window);
    EXPECT_TRUE(button.isCheckable());
    button.setGeometry(10, 10, 40, 30);
    button.setStyleSheet(QStringLiteral("QToolButton { background-color: #00ff00; border: none; }"));
    QPixmap preview(25, 10);
    preview.fill(RED);
    button.setPreview(preview);
    button.setPaintBeforeStyling(false);
    ShowAt(window, QPoint(100, 100));

    // 40 - 25 = 15 halves to 7; 30 - 10 = 20 halves to 10.
    const QPoint origin = button.mapToGlobal(QPoint(0, 0));
    ASSERT_TRUE(WaitForPixel(origin + QPoint(7, 10), RED));
    EXPECT_TRUE(Near(ScreenPixel(origin + QPoint(6, 10)), GREEN));
    // The last pixel inside is 7 + 25 - 1 = 31 across and 10 + 10 - 1 = 19 down; one further right
    // is background again.
    EXPECT_TRUE(Near(ScreenPixel(origin + QPoint(31, 19)), RED));
    EXPECT_TRUE(Near(ScreenPixel(origin + QPoint(32, 19)), GREEN));
    EXPECT_TRUE(Near(ScreenPixel(origin + QPoint(7, 9)), GREEN));
    SaveShot(QStringLiteral("tool-button-with-image"));

    // Painted first, the preview lies under the button's own opaque background.
    button.setPaintBeforeStyling(true);
    button.update();
    // (15, 15) lies within the preview's 7..31 by 10..19, so green here means that the background
    // has covered it.
    EXPECT_TRUE(WaitForPixel(origin + QPoint(15, 15), GREEN));

    // Disabled, the whole button is drawn at one third over the window's background.
    button.setEnabled(false);
    // For the background (38, 40, 44) this gives (25, 85 + 26 = 111, 29).
    const QColor third(WINDOW_BACKGROUND.red() * 2 / 3, 255 / 3 + WINDOW_BACKGROUND.green() * 2 / 3,
                       WINDOW_BACKGROUND.blue() * 2 / 3);
    EXPECT_TRUE(WaitForPixel(origin + QPoint(15, 15), third, 10));
    button.setEnabled(true);
    EXPECT_TRUE(WaitForPixel(origin + QPoint(15, 15), GREEN));
    EXPECT_EQ(button.graphicsEffect(), nullptr);

    // Another opacity for the disabled look.
    button.setDisableStateOpacity(0.5);
    button.setEnabled(false);
    // Half button, half background: (19, 147, 22).
    const QColor half(WINDOW_BACKGROUND.red() / 2, (255 + WINDOW_BACKGROUND.green()) / 2, WINDOW_BACKGROUND.blue() / 2);
    EXPECT_TRUE(WaitForPixel(origin + QPoint(15, 15), half, 10));
}

// A split button at (200, 200) with the mode buttons "pen", "marker" and "eraser".
class PicKitUtilControlsMenuButton : public ControlsTest
{
protected:
    // m_window owns the split button, but the mode buttons start without a parent and are kept in
    // m_modes, in the order pen, marker, eraser. The button's inner widgets are found by their
    // object names, so renaming one of them fails here before any test body runs.
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so it has to be asked for
        // here.
        if (IsSkipped())
            return;
        m_button = new VovudEro::ToolButtonWithMenu(&m_window);
        m_button->setGeometry(20, 100, 117, 42);
        m_window.resize(300, 300);
        for (const char* mode : {"pen", "marker", "eraser"})
        {
            auto* mode_button = new QToolButton;
            mode_button->setObjectName(QString::fromLatin1(mode));
            mode_button->setProperty("mode", QString::fromLatin1(mode));
            QString tooltip = QString::fromLatin1(mode);
            // Gives "Pen" from "pen"; "Marker" made this way is also the source text m_french
            // translates.
            tooltip[0] = tooltip[0].toUpper();
            mode_button->setProperty("tooltipText", tooltip);
            m_modes.append(mode_button);
        }
        m_menu = m_button->findChild<QFrame*>(QStringLiteral("menu"));
        m_indicator = m_button->findChild<QToolButton*>(QStringLiteral("menuIndicator"));
        m_content = m_button->findChild<QLabel*>(QStringLiteral("content"));
        ASSERT_NE(m_menu, nullptr);
        ASSERT_NE(m_indicator, nullptr);
        ASSERT_NE(m_content, nullptr);
    }

    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_french);
        ControlsTest::TearDown();
        // The fixture's window outlives this call, so a mode button still in the menu is deleted
        // before its parent and leaves it, and is not deleted twice.
        qDeleteAll(m_modes);
    }

    // The values come in the order of m_modes, not of the menu; a button between the ends or
    // outside the menu gives an empty string.
    QStringList Orders() const
    {
        QStringList orders;
        for (QToolButton* mode : m_modes)
            orders << Style(mode, "order");
        return orders;
    }

    // Expects the menu to be closed, since the same click on an open menu closes it. The mode
    // buttons can be clicked only after this, as Centre needs their place on the screen.
    void OpenMenu()
    {
        m_input.Click(Centre(m_indicator));
        ASSERT_TRUE(WaitFor([&] { return m_menu->isVisible(); }));
        RunEvents(100);
    }

    QWidget m_window;
    VovudEro::ToolButtonWithMenu* m_button = nullptr;
    QList<QToolButton*> m_modes; // owned here while outside the menu
    QFrame* m_menu = nullptr;
    QToolButton* m_indicator = nullptr;
    QLabel* m_content = nullptr;
    OneTextTranslator m_french{"Korvel::VovudEro::ToolButtonWithMenu", "Marker", QStringLiteral("Marqueur")};
};

TEST_F(PicKitUtilControlsMenuButton, ModeButtonsAreOrderedAndTheFirstOneIsCurrent)
{
    EXPECT_EQ(m_button->GetCurrentMode(), "");
    EXPECT_EQ(m_button->GetCurrentControl(), nullptr);

    // With false the button goes to the end, with true to the front, so adding marker, eraser and
    // then pen gives the row pen, marker, eraser.
    m_button->AddButton(m_modes[1], false);
    // A lone button is both ends of the row.
    EXPECT_EQ(Style(m_modes[1], "order"), "firstlast");
    m_button->AddButton(m_modes[2], false);
    m_button->AddButton(m_modes[0], true);
    EXPECT_EQ(Orders(), (QStringList{"first", "", "last"}));
    // Being first in the menu does not count: marker was added first and stays current when pen is
    // put before it.
    EXPECT_EQ(m_button->GetCurrentControl(), m_modes[1]);
    EXPECT_EQ(m_button->GetCurrentMode(), "marker");
    EXPECT_EQ(Style(m_content, "mode"), "marker");
    EXPECT_EQ(m_modes[0]->toolTip(), "Pen");
    EXPECT_EQ(m_content->toolTip(), "Marker");
    EXPECT_TRUE(m_modes[0]->isCheckable());

    // A new row direction keeps the buttons in their order.
    m_button->SetMenuDirection(VovudEro::Horizontal);
    // The menu has not been shown yet, so its layout is run by hand before positions are compared.
    m_menu->adjustSize();
    EXPECT_LT(m_modes[0]->x(), m_modes[1]->x());
    EXPECT_LT(m_modes[1]->x(), m_modes[2]->x());
    EXPECT_EQ(m_modes[0]->y(), m_modes[2]->y());

    // Removing the current button makes the first one left current; the removed one is the
    // caller's again, without its order.
    m_button->RemoveButton(m_modes[1]);
    EXPECT_EQ(m_button->GetCurrentControl(), m_modes[0]);
    EXPECT_EQ(Style(m_content, "mode"), "pen");
    EXPECT_EQ(m_modes[1]->parent(), nullptr);
    // The empty entry is now the removed marker; pen and eraser are the two ends.
    EXPECT_EQ(Orders(), (QStringList{"first", "", "last"}));
    m_button->RemoveButton(m_modes[0]);
    EXPECT_EQ(Style(m_modes[2], "order"), "firstlast");
    m_button->RemoveButton(m_modes[0]); // not in the menu any more: nothing happens
    m_button->RemoveButton(m_modes[2]);
    EXPECT_EQ(m_button->GetCurrentControl(), nullptr);
    EXPECT_EQ(m_button->GetCurrentMode(), "");

    // Named, the button and its indicator share the hover group of that name.
    m_button->setObjectName(QStringLiteral("brushModes"));
    EXPECT_EQ(m_button->objectName(), "brushModes");
    EXPECT_EQ(VovudEro::StyleFix::Instance().GroupMembers(QStringLiteral("brushModes")),
              (QVector<QWidget*>{m_button, m_indicator}));
}

// A mode button its owner destroys leaves the menu as if removed: the first one left becomes
// current and the row's ends are marked again.
TEST_F(PicKitUtilControlsMenuButton, ADestroyedModeButtonLeavesTheMenu)
{
    for (QToolButton* mode : m_modes)
        m_button->AddButton(mode, false);
    ASSERT_EQ(m_button->GetCurrentControl(), m_modes[0]);
    // Taken out of m_modes first, so TearDown does not delete it again; marker moves up to index
    // 0.
    delete m_modes.takeFirst();
    EXPECT_EQ(m_button->GetCurrentControl(), m_modes[0]);
    EXPECT_EQ(m_button->GetCurrentMode(), "marker");
    EXPECT_EQ(Style(m_content, "mode"), "marker");
    EXPECT_EQ(Orders(), (QStringList{"first", "last"}));
    delete m_modes.takeLast();
    EXPECT_EQ(Orders(), (QStringList{"firstlast"}));
    delete m_modes.takeFirst();
    EXPECT_EQ(m_button->GetCurrentControl(), nullptr);
    EXPECT_EQ(m_button->GetCurrentMode(), "");
    EXPECT_EQ(m_menu->layout()->count(), 0);
}

TEST_F(PicKitUtilControlsMenuButton, TheMenuOpensRightAlignedAboveOrBelowAndChoosingAModeSetsIt)
{
    for (QToolButton* mode : m_modes)
        m_button->AddButton(mode, false);
    ShowAt(m_window, QPoint(180, 100));
    // With the window at (180, 100) and the button at (20, 100) in it, this is x 200 to 316 and y
    // 200 to 241.
    const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());

    struct Case
    {
        VovudEro::ToolButtonWithMenu::MenuPosition position;
        const char* what;
    };
    for (const Case& c : {Case{VovudEro::ToolButtonWithMenu::Above, "above"},
                          Case{VovudEro::ToolButtonWithMenu::Below, "below"}})
    {
        SCOPED_TRACE(c.what);
        m_button->SetPosition(c.position);
        OpenMenu();
        const QRect menu = m_menu->geometry();
        EXPECT_EQ(menu.right(), button.right());
        // QRect's bottom is the last row inside, hence the 1: above, the menu ends at 199 with the
        // button starting at 200; below, it starts at 242 after 241.
        if (c.position == VovudEro::ToolButtonWithMenu::Above)
            EXPECT_EQ(menu.bottom() + 1, button.top());
        else
            EXPECT_EQ(menu.top(), button.bottom() + 1);
        EXPECT_GT(menu.height(), menu.width()); // a column of three
        EXPECT_EQ(Style(m_modes[0], "stateChecked"), "true");
        SaveShot(QStringLiteral("tool-button-with-menu-") + QLatin1String(c.what));

        // A press on the indicator while the menu is open closes it and does not open it again.
        m_input.Click(Centre(m_indicator));
        ASSERT_TRUE(WaitFor([&] { return !m_menu->isVisible(); }));
        // If the same click opened the menu again, it would do so while these events run.
        RunEvents(300);
        EXPECT_FALSE(m_menu->isVisible());
        EXPECT_EQ(Style(m_modes[0], "stateChecked"), "false");
    }

    // The next click opens it; choosing "marker" makes it current and closes the menu. The
    // tooltips follow a language change.
    OpenMenu();
    m_input.Click(Centre(m_modes[1]));
    ASSERT_TRUE(WaitFor([&] { return !m_menu->isVisible(); }));
    EXPECT_EQ(m_button->GetCurrentMode(), "marker");
    EXPECT_EQ(Style(m_content, "mode"), "marker");
    EXPECT_EQ(m_content->toolTip(), "Marker");
    QCoreApplication::installTranslator(&m_french);
    // The widgets learn of the new language through events, so the first tooltip is waited for.
    EXPECT_TRUE(WaitFor([&] { return m_content->toolTip() == "Marqueur"; }));
    EXPECT_EQ(m_modes[1]->toolTip(), "Marqueur");
    EXPECT_EQ(m_modes[0]->toolTip(), "Pen");

    // Only the chosen button stays marked checked.
    OpenMenu();
    EXPECT_EQ(Style(m_modes[1], "stateChecked"), "true");
    EXPECT_EQ(Style(m_modes[0], "stateChecked"), "false");
    m_input.Click(Centre(m_modes[2]));
    ASSERT_TRUE(WaitFor([&] { return !m_menu->isVisible(); }));
    EXPECT_EQ(m_button->GetCurrentMode(), "eraser");
    EXPECT_EQ(Style(m_modes[1], "stateChecked"), "false");
}
}
