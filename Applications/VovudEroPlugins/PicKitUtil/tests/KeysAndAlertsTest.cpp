/*
 * Checks the QtUtils helpers without X input: the mapping of keys to Latin ones, the arrow test,
 * the restyling of alert boxes and the rounding of pixmaps. The key tests run tables of plain
 * values or locally built events through the helpers. The alert tests give StyleAlertBox a box
 * without buttons and compare the buttons it returns with those the box then holds; the difference
 * is a hidden button that takes the Escape key.
 */
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::Testing::LogCapture;
using Korvel::Util::AlertBox;

namespace
{
TEST(PicKitUtilKeys, KeyPositionsGiveLatinKeysAndUnknownOnesAreLogged)
{
    struct Case
    {
        int key;
        unsigned scanCode;
        int expected;
        const char* logged; // nullptr: nothing logged
    };
    // With scan code 0 the key value decides: 0x424, a Cyrillic letter, gives Key_A. Otherwise the
    // position decides: Insert at 90 gives Key_0. When the lookup fails, the key passed in comes
    // back unchanged and an error is logged with its numbers in hex, so 95 reads 0x5f.
    const std::vector<Case> cases{
        {Qt::Key_A, 0, Qt::Key_A, nullptr},
        {0x424, 0, Qt::Key_A, nullptr},
        {Qt::Key_Space, 0, Qt::Key_Space, "Unregistered Qt::Key value for nativeValueKey 0x0: 0x20"},
        {Qt::Key_Return, 36, Qt::Key_Return, "Can't map nativeVirtualKey 0x24 to Qt::Key 0x1000004"},
        // Keypad 5 is no position of the table; keypad 0 and 7 are.
        {Qt::Key_5, 84, Qt::Key_5, "Can't map nativeVirtualKey 0x54 to Qt::Key 0x35"},
        {Qt::Key_Insert, 90, Qt::Key_0, nullptr},
        {Qt::Key_Home, 79, Qt::Key_7, nullptr},
        // Cyrillic letters in the positions of S, A and [.
        {0x42b, 39, Qt::Key_S, nullptr},
        {0x424, 38, Qt::Key_A, nullptr},
        {0x425, 34, Qt::Key_BracketLeft, nullptr},
        {Qt::Key_Escape, 9, Qt::Key_Escape, nullptr},
        {Qt::Key_Left, 113, Qt::Key_Left, nullptr},
        {Qt::Key_F11, 95, Qt::Key_F11, "Can't map nativeVirtualKey 0x5f to Qt::Key 0x100003a"},
    };
    for (const Case& c : cases)
    {
        const LogCapture log;
        // std::hex stays in force for the rest of the message, so the scan code is printed in hex
        // too.
        EXPECT_EQ(VovudEro::QtKeyCode(c.key, c.scanCode), c.expected) << std::hex << c.key << " at " << c.scanCode;
        const std::vector<std::string> errors = log.Texts(google::GLOG_ERROR);
        // The streamed errors.front() is evaluated only when the check fails, that is, when there
        // is an error to show.
        if (c.logged)
            EXPECT_EQ(errors, std::vector<std::string>{c.logged});
        else
            EXPECT_TRUE(errors.empty()) << errors.front();
        // The same key again, as every further press and release brings it: no second line.
        const LogCapture again;
        EXPECT_EQ(VovudEro::QtKeyCode(c.key, c.scanCode), c.expected);
        EXPECT_TRUE(again.Texts(google::GLOG_ERROR).empty()) << std::hex << c.key << " at " << c.scanCode;
    }
}

TEST(PicKitUtilKeys, OnlyPlainArrowsAreArrowMoves)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool arrowMove;
    };
    // The keypad flag says where the key sits and does not count as a held modifier. Combined with
    // Shift, the arrow is rejected all the same.
    const std::vector<Case> cases{
        {Qt::Key_Up, Qt::NoModifier, true},
        {Qt::Key_Left, Qt::KeypadModifier, true},
        {Qt::Key_Down, Qt::NoModifier, true},
        {Qt::Key_Right, Qt::NoModifier, true},
        {Qt::Key_Up, Qt::ShiftModifier, false},
        {Qt::Key_Up, Qt::ShiftModifier | Qt::KeypadModifier, false},
        {Qt::Key_Right, Qt::ControlModifier, false},
        {Qt::Key_Left, Qt::AltModifier, false},
        {Qt::Key_Down, Qt::MetaModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},
        {Qt::Key_PageUp, Qt::NoModifier, false},
    };
    for (const Case& c : cases)
    {
        // Built directly and never sent, so the result depends on the key and modifiers alone.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(VovudEro::IsArrowMoveEvent(&event), c.arrowMove) << std::hex << c.key << " " << int(c.modifiers);
    }
}

std::vector<QString> TextsOf(const std::vector<QAbstractButton*>& buttons)
{
    std::vector<QString> texts;
    for (QAbstractButton* button : buttons)
        texts.push_back(button->text());
    return texts;
}

TEST(PicKitUtilAlertButtons, KitButtonsReplaceTheStandardOnesOfAShownBox)
{
    {
        // NoButton leaves the box empty, so whatever buttons it holds later come from
        // StyleAlertBox.
        AlertBox box(AlertBox::Question, "Title", "Keep?", QMessageBox::NoButton, nullptr);
        const auto added = VovudEro::StyleAlertBox(box, {QMessageBox::Yes, QMessageBox::No});
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(TextsOf(added), (std::vector<QString>{"Yes", "No"}));
        // property() returns an invalid QVariant for a name that was not set: two buttons get no
        // custom spacing, while the three in the next block do.
        EXPECT_FALSE(box.property("customSpacing").isValid());
        // Yes and No plus the hidden button, which is not part of the returned list.
        ASSERT_EQ(box.buttons().size(), 3);
        // buttons() returns a list by value, so begin() and end() must come from this one copy.
        const QList<QAbstractButton*> all = box.buttons();
        const auto extraAt = std::find_if(all.begin(), all.end(), [&](QAbstractButton* button) {
            return std::find(added.begin(), added.end(), button) == added.end();
        });
        ASSERT_NE(extraAt, all.end());
        QAbstractButton* extra = *extraAt;
        // QMessageBox can take a lone reject-role button as its Escape button. The hidden one
        // fills that place, while the visible ones share NoRole, even "No".
        EXPECT_EQ(box.buttonRole(extra), QMessageBox::RejectRole);
        // isHidden() tells that the button itself was hidden, so showing the box has not brought
        // it up.
        EXPECT_TRUE(extra->isHidden());
        for (QAbstractButton* button : added)
            EXPECT_EQ(box.buttonRole(button), QMessageBox::NoRole);
    }
    {
        AlertBox box(AlertBox::Question, "Title", "Save the changes?", QMessageBox::NoButton, nullptr);
        const auto added = VovudEro::StyleAlertBox(
            box, {QMessageBox::Save, QMessageBox::Ok, QMessageBox::Discard, QMessageBox::Cancel});
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // Ok is dropped from the four requested, which leaves three, and the hidden button makes
        // four again.
        EXPECT_EQ(box.buttons().size(), 4);
        for (QAbstractButton* button : added)
            EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(TextsOf(added), (std::vector<QString>{"Save", "Discard", "Cancel"}));
        EXPECT_EQ(box.property("customSpacing"), QVariant(true));
        // The first returned button gets the highlighted style; the others have no hint.
        EXPECT_EQ(Korvel::Util::GetWidgetStyle(static_cast<QWidget*>(added[0]), "styleHint"), "activeCustomButton");
        EXPECT_TRUE(Korvel::Util::GetWidgetStyle(static_cast<QWidget*>(added[1]), "styleHint").isEmpty());
        EXPECT_TRUE(Korvel::Util::GetWidgetStyle(static_cast<QWidget*>(added[2]), "styleHint").isEmpty());
    }
    {
        AlertBox box(AlertBox::Question, "Title", "Apply or reset?", QMessageBox::NoButton, nullptr);
        const auto added = VovudEro::StyleAlertBox(box, {QMessageBox::Apply, QMessageBox::Reset, QMessageBox::SaveAll});
        // The box is not shown here: texts and style hints are in place as soon as StyleAlertBox
        // returns. SaveAll carries the text "Save As...".
        EXPECT_EQ(TextsOf(added), (std::vector<QString>{"Apply", "Reset", "Save As..."}));
        EXPECT_EQ(Korvel::Util::GetWidgetStyle(static_cast<QWidget*>(added[0]), "styleHint"), "activeCustomButton");
    }
    // Nothing of the kit's: nothing is added, not even the hidden button.
    for (const std::vector<QMessageBox::StandardButton>& buttons :
         {std::vector<QMessageBox::StandardButton>{}, {QMessageBox::Ok}, {QMessageBox::Open, QMessageBox::Close}})
    {
        AlertBox box(AlertBox::Warning, "Title", "Text", QMessageBox::NoButton, nullptr);
        // An empty request and one made up of unsupported buttons end the same way, with the box
        // untouched.
        EXPECT_TRUE(VovudEro::StyleAlertBox(box, buttons).empty());
        EXPECT_TRUE(box.buttons().isEmpty());
        EXPECT_FALSE(box.property("customSpacing").isValid());
    }
}

TEST(PicKitUtilAlertButtons, EscapeInsideTheBoxLoopClicksNoneOfTheReturnedButtons)
{
    AlertBox box(AlertBox::Question, "Title", "Save the changes?", QMessageBox::NoButton, nullptr);
    const auto added = VovudEro::StyleAlertBox(box, {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel});
    bool pressedInsideLoop = false;
    // Pressed from inside the box's own event loop, as the user would.
    QTimer::singleShot(100, &box, [&] {
        // Read before the key is sent, because Escape closes the box. It proves that Exec had
        // already shown it.
        pressedInsideLoop = box.isVisible();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // Ends the loop after 20 s if Escape does not, so a failure can't hang the run. done(-1)
    // clicks no button, which the null check on clickedButton() then reports.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &box, [&] { box.done(-1); });
    watchdog.start(20000);
    // Blocks until the box closes, so both timers have to be started before it.
    box.Exec();
    EXPECT_TRUE(pressedInsideLoop);
    EXPECT_FALSE(box.isVisible());
    ASSERT_NE(box.clickedButton(), nullptr) << "the box did not close through a button";
    // A caller comparing clickedButton() with the returned buttons finds no match after Escape,
    // not even Cancel.
    EXPECT_TRUE(std::find(added.begin(), added.end(), box.clickedButton()) == added.end());
    EXPECT_TRUE(box.clickedButton()->isHidden());
}

TEST(PicKitUtilRoundedPixmap, CornersOutsideTheRadiiBecomeTransparent)
{
    QPixmap source(40, 30);
    source.fill(Qt::red);
    // Converted to an image because QPixmap gives no access to single pixels.
    const QImage rounded = VovudEro::GetRoundedPixmap(source, 10, 10).toImage();
    EXPECT_EQ(rounded.size(), QSize(40, 30));
    // The corner's arc is centred on (10, 10). The middle of pixel (0, 0) is about 13.4 away from
    // it, beyond the radius of 10.
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(39, 29)), 0);
    EXPECT_EQ(rounded.pixel(20, 15), QColor(Qt::red).rgba());
    // The straight part of the top edge runs from x 10 to 29, so this pixel must keep its full
    // colour.
    EXPECT_EQ(rounded.pixel(20, 0), QColor(Qt::red).rgba());
}
}
