/*
 * Checks that the two labels inside a preset button are laid out side by side or stacked, and that
 * the button still works as one clickable whole. Both tests set the texts first and then apply
 * sizeHint(), so the geometry checks judge the size the button asks for itself.
 */
#include "RvUiWidgets/AbstractPresetButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Korvel::Rv::UI::ButtonWithLabels;

TEST(ButtonWithLabelsTest, ClicksOnTheLabelsReachTheButtonAndAnEmptyHotkeyIsHidden)
{
    Korvel::Rv::UI::AbstractPresetButton button;
    QSignalSpy clicked(&button, &QPushButton::clicked);
    button.SetLabelText("Record fullscreen");
    button.SetHotkeyText("Ctrl+Shift+1");
    button.resize(button.sizeHint());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    EXPECT_GE(button.width(), button.GetTextLabel()->sizeHint().width() + button.GetHotkeyLabel()->sizeHint().width());
    // right() is the last pixel inside the label, so touching labels pass: a label at 0 with width
    // 50 ends at 49, and its neighbour may start at 50.
    EXPECT_LT(button.GetTextLabel()->geometry().right(), button.GetHotkeyLabel()->geometry().left());
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.GetTextLabel()->geometry().center());
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.GetHotkeyLabel()->geometry().center());
    EXPECT_EQ(clicked.count(), 2);

    // The button is on screen here; isVisible() would be false for a label of a hidden button
    // whatever its text.
    button.SetHotkeyText("");
    EXPECT_FALSE(button.GetHotkeyLabel()->isVisible());
}

TEST(ButtonWithLabelsTest, AVerticalButtonPutsTheHotkeyBelowTheText)
{
    ButtonWithLabels button(Qt::Vertical);
    button.SetLabelText("Screenshot");
    button.SetHotkeyText("F8");
    button.resize(button.sizeHint());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_LT(button.GetTextLabel()->geometry().bottom(), button.GetHotkeyLabel()->geometry().top());
}
