/*
 * Sends real mouse and keyboard input to controls on the screen and checks what they show and
 * signal. Each test builds its widgets on the stack, places them with ShowAt at a fixed position
 * and clicks at screen coordinates worked out from it. Input arrives through the event loop, so a
 * result that must come is polled with WaitFor, while RunEvents lets a fixed time pass where
 * something must not happen. Several steps build on the focus or open state left by the step
 * before, so their order matters.
 */
#include "ControlsSupport.h"
#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/ButtonWithPopup.h>
#include <Korvel/VovudEro/PicKitUtil/ClearableLineEdit.h>
#include <Korvel/VovudEro/PicKitUtil/ClickableLabel.h>
#include <Korvel/VovudEro/PicKitUtil/SpinBoxes.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
class PicKitUtilControlsInputs : public ControlsTest
{
};

using PopupButton = VovudEro::ButtonWithPopup<QToolButton>;

TEST_F(PicKitUtilControlsInputs, ThePopUpOpensRightAlignedBelowOrAboveAndASecondClickClosesIt)
{
    // A 30x20 button at (200, 300) with a 100x50 pop-up.
    PopupButton button(nullptr);
    // The checked state is compared with the open pop-up below; Qt ignores setChecked on a button
    // that is not checkable.
    button.setCheckable(true);
    button.resize(30, 20);
    button.popup()->setFixedSize(100, 50);
    ShowAt(button, QPoint(200, 300));
    const QPoint centre(215, 310);

    struct Case
    {
        PopupButton::Position position;
        QPoint offset;
        QPoint expected;
    };
    // The button's right edge is at 200 + 30 = 230, so a 100 wide pop-up starts at x 130. Below,
    // it starts at y 300 + 20 = 320; above, at 300 - 50 = 250. The offset is subtracted: {5, 5}
    // turns (130, 320) into (125, 315).
    for (const Case& c : {Case{PopupButton::Bottom, {0, 0}, {130, 320}}, Case{PopupButton::Top, {0, 0}, {130, 250}},
                          Case{PopupButton::Bottom, {5, 5}, {125, 315}}})
    {
        // Overwrites the side that the previous pass switched to while its pop-up was open.
        button.SetPosition(c.position);
        button.SetPopupOffset(c.offset);
        m_input.Click(centre);
        ASSERT_TRUE(WaitFor([&] { return button.popup()->isVisible(); }));
        EXPECT_EQ(button.popup()->geometry(), QRect(c.expected, QSize(100, 50)));
        EXPECT_TRUE(button.isChecked());

        // Changing the side while open does not move it.
        button.SetPosition(PopupButton::Position(c.position == PopupButton::Bottom ? 1 : 0));
        EXPECT_EQ(button.popup()->pos(), c.expected);

        // A click on the button closes it and leaves it closed.
        m_input.Click(centre);
        // A fixed wait, because polling for a hidden pop-up would stop at once and miss one that
        // the same click closes and then reopens.
        RunEvents(300);
        EXPECT_FALSE(button.popup()->isVisible());
        EXPECT_FALSE(button.isChecked());
    }

    // The next click opens it again; a press elsewhere closes it and unchecks the button.
    button.SetPosition(PopupButton::Bottom);
    button.SetPopupOffset({0, 0});
    m_input.Click(centre);
    ASSERT_TRUE(WaitFor([&] { return button.popup()->isVisible(); }));
    // The point lies inside the pop-up, which covers x 130 to 229 and y 320 to 369. Waiting for
    // its colour makes sure the pop-up is painted before the shot is taken.
    EXPECT_TRUE(WaitForPixel(QPoint(180, 345), QColor(0x1d, 0x1f, 0x22)));
    SaveShot(QStringLiteral("button-with-popup"));
    m_input.Click(QPoint(600, 100));
    EXPECT_TRUE(WaitFor([&] { return !button.popup()->isVisible(); }));
    EXPECT_FALSE(button.isChecked());
    m_input.Click(centre);
    EXPECT_TRUE(WaitFor([&] { return button.popup()->isVisible(); }));
    button.ShowPopup(false);
}

TEST_F(PicKitUtilControlsInputs, TheClearButtonShowsOnlyWhileTheEditIsFocusedAndEmptiesIt)
{
    QWidget window;
    window.resize(300, 80);
    // Declared after its parent, so it is destroyed first; otherwise the window would try to
    // delete a stack object.
    VovudEro::ClearableLineEdit edit(&window);
    edit.setGeometry(10, 10, 200, 24);
    edit.setText(QStringLiteral("some words"));
    QLineEdit other(&window);
    other.setGeometry(10, 45, 200, 24);
    ShowAt(window, QPoint(100, 100));
    // Found by object name, so renaming the button inside the control breaks this test.
    auto* clear = edit.findChild<QToolButton*>(QStringLiteral("clearBtn"));
    ASSERT_NE(clear, nullptr);
    // Showing the window may already focus the first edit, so focus is moved away explicitly
    // before the hidden state is checked.
    m_input.Click(other.mapToGlobal(QPoint(20, 12)));
    ASSERT_TRUE(WaitFor([&] { return other.hasFocus(); }));
    EXPECT_FALSE(clear->isVisible());

    m_input.Click(edit.mapToGlobal(QPoint(20, 12)));
    ASSERT_TRUE(WaitFor([&] { return clear->isVisible(); }));
    // QRect::right() is left + width - 1, so a button flush with the edge of a 200 wide edit ends
    // at 199.
    EXPECT_EQ(clear->geometry().right(), edit.width() - 1);
    EXPECT_EQ(clear->y(), 0);
    SaveShot(QStringLiteral("clearable-line-edit"));

    // Connected after the initial setText, so the count covers the clearing alone. One change
    // means the text goes in a single step.
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    m_input.Click(clear->mapToGlobal(clear->rect().center()));
    EXPECT_TRUE(WaitFor([&] { return edit.text().isEmpty(); }));
    EXPECT_EQ(changes, 1);

    m_input.Click(other.mapToGlobal(QPoint(20, 12)));
    EXPECT_TRUE(WaitFor([&] { return !clear->isVisible(); }));
}

TEST_F(PicKitUtilControlsInputs, TheLabelClicksOnReleaseAnywhereAndReportsDoubleClicks)
{
    VovudEro::ClickableLabel label;
    label.setText(QStringLiteral("Caption"));
    label.resize(120, 30);
    ShowAt(label, QPoint(100, 100));
    QStringList heard;
    QObject::connect(&label, &VovudEro::ClickableLabel::clicked, [&] { heard << "clicked"; });
    QObject::connect(&label, &VovudEro::ClickableLabel::doubleClicked, [&] { heard << "doubleClicked"; });

    m_input.Click(QPoint(150, 115));
    m_input.Click(QPoint(150, 115));
    ASSERT_TRUE(WaitFor([&] { return heard.size() >= 2; }));
    // Leaves time for a surplus signal: the second click must report doubleClicked without another
    // clicked.
    RunEvents(200);
    EXPECT_EQ(heard, (QStringList{"clicked", "doubleClicked"}));

    heard.clear();
    // Outlasts Qt's default double-click interval of 400 ms, so the next press counts as a new
    // single click.
    RunEvents(600);
    // The release lands far outside the label, but Qt delivers it to the widget that took the
    // press.
    m_input.Drag(QPoint(150, 115), QPoint(400, 400));
    EXPECT_TRUE(WaitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{"clicked"});
}

// Counts the key presses that reach a widget, auto-repeats included.
class KeyPressCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Returning false passes the event on, so the spin box still handles the key it is counted
        // for.
        return false;
    }
    int presses = 0;
};

TEST_F(PicKitUtilControlsInputs, ReturnAndEnterApplyOncePerPressBeforeTheEditingFinishes)
{
    VovudEro::AutoApplySpinBox<VovudEro::IntSpinBox> spin(nullptr);
    spin.setRange(0, 100);
    spin.setValue(5);
    spin.resize(100, 26);
    ShowAt(spin, QPoint(100, 100));
    m_input.Click(QPoint(130, 113));
    ASSERT_TRUE(WaitFor([&] { return spin.hasFocus(); }));
    QStringList heard;
    // Reads the value at the moment of the signal, so the list records both the order of the
    // signals and what was applied.
    QObject::connect(&spin, &VovudEro::IntSpinBox::apply, [&] { heard << QStringLiteral("apply %1").arg(spin.value()); });
    QObject::connect(&spin, &QSpinBox::editingFinished, [&] { heard << "finished"; });

    // Unchanged value, Return, keypad Enter, and a key that is neither.
    m_input.PressKeys({XK_Return});
    m_input.PressKeys({XK_KP_Enter});
    m_input.PressKeys({XK_Up});
    // Up was sent last, so once the value is 6 both Enter keys have been handled. The list must
    // then hold their two pairs and nothing for Up.
    ASSERT_TRUE(WaitFor([&] { return spin.value() == 6; }));
    RunEvents(200);
    EXPECT_EQ(heard, (QStringList{"apply 5", "finished", "apply 5", "finished"}));

    // A held Return applies for every auto-repeated press.
    heard.clear();
    KeyPressCounter counter;
    spin.installEventFilter(&counter);
    XInput keys;
    constexpr std::uint8_t RETURN_KEY_CODE = 36;
    // Press and release are sent separately here, so that the key stays down and the X server
    // repeats it.
    keys.PressKeyCode(RETURN_KEY_CODE);
    RunEvents(1500);
    keys.ReleaseKeyCode(RETURN_KEY_CODE);
    RunEvents(300);
    // With a single press the equal counts below would say nothing about auto-repeat.
    EXPECT_GT(counter.presses, 1) << "no auto-repeat on this display";
    EXPECT_EQ(heard.count("apply 6"), counter.presses);
    EXPECT_EQ(heard.count("finished"), counter.presses);
    // first() needs a non-empty list, hence the assertion.
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.first(), "apply 6");
}

TEST_F(PicKitUtilControlsInputs, TheRealSpinBoxAppliesTheTypedValueOnReturn)
{
    VovudEro::AutoApplySpinBox<VovudEro::DoubleSpinBox> spin(nullptr);
    spin.setRange(0, 100);
    spin.setDecimals(1);
    spin.setValue(1.5);
    spin.resize(100, 26);
    ShowAt(spin, QPoint(100, 100));
    m_input.Click(QPoint(130, 113));
    ASSERT_TRUE(WaitFor([&] { return spin.hasFocus(); }));
    // With everything selected, the typed 4 replaces "1.5" instead of being inserted into it.
    spin.selectAll();
    // Outside the range 0 to 100, so it can't be mistaken for an applied value.
    double applied = -1;
    QObject::connect(&spin, &VovudEro::DoubleSpinBox::apply, [&] { applied = spin.value(); });
    m_input.PressKeys({XK_4});
    m_input.PressKeys({XK_Return});
    EXPECT_TRUE(WaitFor([&] { return applied == 4.0; })) << applied;
}
}
