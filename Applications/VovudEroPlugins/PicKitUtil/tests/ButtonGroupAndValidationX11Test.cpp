/*
 * Drives a button group and a spin box with real X input and checks the values they announce and
 * show. Each test builds its own window, puts it at a fixed place with ShowAt and clicks at
 * absolute screen points, so widget geometry and click points have to change together. Input goes
 * through the X server and arrives late, so expected results are awaited with WaitFor, while
 * RunEvents leaves time for an unwanted reaction to show.
 */
#include "ControlsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/UncheckableButtonGroup.h>
#include <Korvel/VovudEro/PicKitUtil/ValidationSpinBox.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
class PicKitUtilControlsValidation : public ControlsTest
{
};

TEST_F(PicKitUtilControlsValidation, ClickingTheButtonThatIsOnFallsBackToTheNoneButton)
{
    QWidget window;
    window.resize(200, 50);
    auto* none = new QToolButton(&window);
    none->hide();
    auto* a = new QToolButton(&window);
    auto* b = new QToolButton(&window);
    a->setCheckable(true);
    b->setCheckable(true);
    a->setGeometry(10, 10, 40, 30);
    b->setGeometry(60, 10, 40, 30);
    // 7 is the id announced when the group falls back to `none`; it differs from the ids 1 and 2
    // so that the log tells the three apart.
    VovudEro::UncheckableButtonGroup group(none, &window, 7);
    group.addButton(a, 1);
    group.addButton(b, 2);
    EXPECT_TRUE(none->isChecked());
    QList<int> heard;
    QObject::connect(&group, &VovudEro::UncheckableButtonGroup::currentButtonChanged, [&](int id) { heard << id; });
    ShowAt(window, QPoint(100, 100));

    // With the window at (100, 100), (130, 125) is the middle of `a` and (180, 125) the middle of
    // `b`.
    m_input.Click(QPoint(130, 125));
    ASSERT_TRUE(WaitFor([&] { return heard.size() == 1; }));
    EXPECT_TRUE(a->isChecked());
    m_input.Click(QPoint(180, 125));
    ASSERT_TRUE(WaitFor([&] { return heard.size() == 2; }));
    m_input.Click(QPoint(180, 125));
    ASSERT_TRUE(WaitFor([&] { return heard.size() == 3; }));
    // A fourth announcement would arrive in this time and break the comparison below.
    RunEvents(200);
    EXPECT_EQ(heard, (QList<int>{1, 2, 7}));
    EXPECT_TRUE(none->isChecked());
    EXPECT_FALSE(b->isChecked());
}

TEST_F(PicKitUtilControlsValidation, TypingRefusesPlusAndLeadingZeros)
{
    QWidget window;
    window.resize(200, 40);
    VovudEro::ValidationSpinBox spin(&window);
    spin.setGeometry(10, 5, 120, 28);
    spin.setRange(0, 500);
    spin.setValue(0);
    ShowAt(window, QPoint(100, 100));
    m_input.Click(QPoint(150, 119));
    ASSERT_TRUE(WaitFor([&] { return spin.hasFocus(); }));
    auto* edit = spin.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);

    struct Case
    {
        int minimum;
        QString start;
        std::uint32_t key;
        QString expected;
    };
    // A second 0 after "0" and a first 0 with minimum 1 are refused, as is plus from either key
    // block; 0 after "1" is an ordinary digit and gives "10".
    for (const Case& c : {Case{0, "0", XK_0, "0"}, Case{0, "1", XK_plus, "1"}, Case{0, "1", XK_KP_Add, "1"},
                          Case{1, "", XK_0, ""}, Case{0, "1", XK_0, "10"}})
    {
        SCOPED_TRACE(c.start.toStdString() + " min " + std::to_string(c.minimum));
        // A new minimum can clamp the value and rewrite the text, so the start text is set after
        // it.
        spin.setMinimum(c.minimum);
        edit->setText(c.start);
        // The key has to be appended: with the cursor in front, 0 typed into "1" would give "01".
        edit->end(false);
        m_input.PressKeys({c.key});
        // A refused key changes nothing that could be waited for, hence a fixed time.
        RunEvents(150);
        EXPECT_EQ(edit->text(), c.expected);
    }
}

TEST_F(PicKitUtilControlsValidation, TheWheelTakesTheFocusFromTheOtherWidgetAndChangesTheValue)
{
    QWidget window;
    window.resize(300, 40);
    QLineEdit other(&window);
    other.setGeometry(150, 5, 120, 28);
    VovudEro::ValidationSpinBox spin(&window);
    spin.setGeometry(10, 5, 120, 28);
    spin.setRange(0, 100);
    spin.setValue(10);
    ShowAt(window, QPoint(100, 100));
    m_input.Click(QPoint(300, 119));
    ASSERT_TRUE(WaitFor([&] { return other.hasFocus(); }));

    m_input.Click(QPoint(150, 119), 4); // one notch up
    EXPECT_TRUE(WaitFor([&] { return spin.value() == 11; }));
    EXPECT_FALSE(other.hasFocus());

    // With no focused widget at all (no active window), the wheel still works.
    spin.setFocusPolicy(Qt::NoFocus);
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    window.hide();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // The hidden window gets no X input, so the event is sent directly. An angle of 120 is one
    // wheel step, which takes 11 to 12.
    QWheelEvent wheel(QPointF(5, 5), QPointF(105, 105), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&spin, &wheel);
    EXPECT_EQ(spin.value(), 12);
}
}
