// The dialog of a user who is not signed in: texts of its two states, buttons that run their
// actions without closing it, and the rules of switching the state.

#include "SharingFixture.h"

#include <Korvel/Rv/Sharing/SharingAuthorizationDialog.h>

#include <QLabel>
#include <QPushButton>

namespace
{
using namespace SharingBehaviourTesting;
using Rv::Service::Sharing::UI::SharingAuthorizationDialog;

// The dialog starts as NotAuthorized with actions that only append a word to a list, so a test can
// read from the list which action ran and in what order.
class SharingAuthorizationDialogTest : public SharingFixture
{
protected:
    // The name must be the object name of a label inside the dialog, because the result is
    // dereferenced at once.
    QString Text(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(name); }

    // Declared before the dialog, whose actions write to it, so it is built first and destroyed
    // last.
    std::vector<std::string> ran;
    SharingAuthorizationDialog dialog{[this] { ran.push_back("authorize"); }, [this] { ran.push_back("save"); },
                                      SharingAuthorizationDialog::NotAuthorized, &mainWindow};
};

TEST_F(SharingAuthorizationDialogTest, EachStateHasItsTexts)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    SaveScreenshot(&dialog, "SharingAuthorizationDialog-not-authorized");
    EXPECT_EQ(dialog.windowTitle(), "Authorization");
    EXPECT_EQ(Text("headerLabel"), "You are not authorized");
    EXPECT_EQ(Text("textLabel"), "But you can save file to hard drive");
    EXPECT_EQ(Button("okButton")->text(), "Authorize");
    EXPECT_EQ(Button("noButton")->text(), "Save file to hard drive");

    dialog.SwitchDialogState(SharingAuthorizationDialog::AccountLimited);
    // The new texts make the layout post a resize request; the event loop has to run before the
    // widths below mean anything.
    QTest::qWait(50);
    SaveScreenshot(&dialog, "SharingAuthorizationDialog-limited");
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(Text("headerLabel"), "Your account is limited");
    EXPECT_EQ(Text("textLabel"), "Chouse another account or save file to hard drive");
    EXPECT_EQ(Button("okButton")->text(), "Ok");
    // Every text fits: the dialog follows its texts.
    EXPECT_GE(Button("noButton")->width(), Button("noButton")->sizeHint().width());
    // A label narrower than its size hint would cut its text.
    EXPECT_GE(dialog.findChild<QLabel*>("textLabel")->width(), dialog.findChild<QLabel*>("textLabel")->sizeHint().width());
}

TEST_F(SharingAuthorizationDialogTest, ButtonsRunTheirActionsAndLeaveTheDialogOpen)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Button("okButton")->click();
    Button("noButton")->click();
    // click() calls its slots before it returns, so both entries are there, in click order,
    // without a wait.
    EXPECT_EQ(ran, (std::vector<std::string>{"authorize", "save"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SharingAuthorizationDialogTest, TheSameStateKeepsTheTextsAndNewActionsAlwaysReplaceTheOld)
{
    // A text that neither state sets: if switching to the current state rewrote the labels, the
    // marker would be gone.
    dialog.findChild<QLabel*>("headerLabel")->setText("marker");
    dialog.SwitchDialogState(SharingAuthorizationDialog::NotAuthorized);
    EXPECT_EQ(Text("headerLabel"), "marker");

    // Here too the state stays the same, yet the actions must change: one click adds just "new
    // authorize", with no "authorize" before it.
    dialog.SwitchDialogState([this] { ran.push_back("new authorize"); }, [this] { ran.push_back("new save"); },
                             SharingAuthorizationDialog::NotAuthorized);
    Button("okButton")->click();
    EXPECT_EQ(ran, std::vector<std::string>{"new authorize"});

    // An action that replaces the actions while it runs.
    dialog.SwitchDialogState(
        [this] {
            // This replaces the very action that is running. The next line still needs the
            // captured pointer, so the dialog must keep the running function alive until it
            // returns.
            dialog.SwitchDialogState([] {}, [] {}, SharingAuthorizationDialog::AccountLimited);
            ran.push_back("replaced");
        },
        [] {}, SharingAuthorizationDialog::NotAuthorized);
    Button("okButton")->click();
    EXPECT_EQ(ran.back(), "replaced");
    EXPECT_EQ(dialog.GetState(), SharingAuthorizationDialog::AccountLimited);

    // Null gives empty std::function objects. Calling one throws std::bad_function_call, so the
    // dialog has to test an action before it runs it.
    SharingAuthorizationDialog empty(nullptr, nullptr, SharingAuthorizationDialog::NotAuthorized);
    EXPECT_NO_THROW(empty.findChild<QPushButton*>("okButton")->click());
}
}
