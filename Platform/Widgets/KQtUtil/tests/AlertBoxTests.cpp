/*
 * Checks that message boxes can be answered by code instead of a user. A responder installed for a
 * scope receives a ModalRequest describing the box and hands back a ModalAnswer, which Exec turns
 * into the clicked button and its return value. The confirmation box adds a settings store on top:
 * a remembered answer is returned before the responder is asked. The responder and the main window
 * are process-wide state, so the tests set them for a limited stretch and put them back.
 */
#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/ModalResponder.h"
#include "Korvel/Util/SpontaneousDialog.h"

#include <Lumetra/Testing/ModalLoop.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using Korvel::Util::AlertBox;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;
using Korvel::Util::ScopedModalResponder;

namespace
{
// Records every request and answers with the given answer.
struct RecordingResponder
{
    // The lambda captures this, so the object has to stay where it was built for as long as the
    // scope is installed.
    explicit RecordingResponder(ModalAnswer answer)
        : scope([this, answer](const ModalRequest& request) {
            requests.push_back(request);
            return std::optional<ModalAnswer>(answer);
        })
    {
    }

    // Declared before scope, so it exists before the first request can arrive and outlives the
    // installed lambda on destruction.
    std::vector<ModalRequest> requests;
    ScopedModalResponder scope;
};
}

TEST(AlertBoxTest, ResponderAnswersByButtonTextWithoutShowingTheBox)
{
    RecordingResponder responder(ModalAnswer::ByButtonText("Delete"));
    AlertBox box(AlertBox::Question, QString(), "The recording will be permanently deleted.",
                 QMessageBox::Ok | QMessageBox::Cancel, nullptr);
    box.setObjectName("removeRecording");
    // The marker is part of the button's text, yet the answer "Delete" must match it and the
    // request must list it as "Delete".
    box.button(QMessageBox::Ok)->setText("&Delete");
    QSignalSpy finished(&box, &QDialog::finished);

    EXPECT_EQ(QMessageBox::Ok, box.Exec());
    EXPECT_EQ(box.button(QMessageBox::Ok), box.clickedButton());
    EXPECT_FALSE(box.isVisible());
    // The finished signal still fires exactly once although the box was never visible, so code
    // connected to it works the same under a responder.
    EXPECT_EQ(1, finished.count());

    ASSERT_EQ(1u, responder.requests.size());
    const ModalRequest& request = responder.requests.front();
    EXPECT_EQ("AlertBox", request.kind);
    EXPECT_EQ("removeRecording", request.objectName);
    EXPECT_EQ(2, request.level);
    EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel), request.buttons);
    EXPECT_TRUE(request.buttonTexts.contains("Delete"));
    EXPECT_EQ(2, box.property("Level").toInt());
}

TEST(AlertBoxTest, CustomButtonsAreChosenByTextOrPositionAndReturnNoButton)
{
    // Both answers lead to the same button: one by its text, the other by -2, which picks the
    // second custom button in the order they were added.
    for (const ModalAnswer& answer : {ModalAnswer::ByButtonText("Sign Out"), ModalAnswer::Button(-2)})
    {
        RecordingResponder responder(answer);
        AlertBox box(AlertBox::Question, QString(), "Sign out?", QMessageBox::NoButton, nullptr);
        QPushButton* stay = box.addButton("Stay", QMessageBox::RejectRole);
        QPushButton* signOut = box.addButton("Sign Out", QMessageBox::AcceptRole);
        (void)stay;

        // A custom button has no StandardButton value, so callers have to compare clickedButton()
        // to learn which one was chosen.
        EXPECT_EQ(QMessageBox::NoButton, box.Exec());
        EXPECT_EQ(signOut, box.clickedButton());
        EXPECT_EQ(QStringList({"Stay", "Sign Out"}), responder.requests.front().customButtons);
    }
}

TEST(AlertBoxTest, AnAnswerNamingNoButtonGivesNoButton)
{
    // The box has only an Ok button. An unmatched text must not fall back to it: the result is
    // NoButton and clickedButton() is null.
    RecordingResponder responder(ModalAnswer::ByButtonText("Nonexistent"));
    AlertBox box(AlertBox::Error, QString(), "text", QMessageBox::Ok, nullptr);
    EXPECT_EQ(QMessageBox::NoButton, box.Exec());
    EXPECT_EQ(nullptr, box.clickedButton());
}

// What runs inside a box's loop (a hotkey, a queued call) may destroy its parent, and the box with
// it, even after a button was clicked: the box answers NoButton and reads nothing of itself after.
TEST(AlertBoxTest, ABoxDestroyedWithItsParentInsideItsLoopAnswersNoButton)
{
    for (const bool clickedFirst : {false, true})
    {
        SCOPED_TRACE(clickedFirst ? "clicked, then destroyed" : "destroyed");
        auto* parent = new QWidget;
        // The box is a child of parent, so deleting parent deletes it too. QPointer then turns
        // null by itself, which lets the test look at the box afterwards without touching freed
        // memory.
        const QPointer<AlertBox> box =
            new AlertBox(AlertBox::Question, QString(), "Going", QMessageBox::Ok | QMessageBox::Cancel, parent);
        // Set up before the box runs, because ExecAndDelete does not return until the box's loop
        // has ended.
        const auto step = Lumetra::Testing::WhenModal(Lumetra::Testing::BoxWithText("Going"), [&](QWidget* shown) {
            if (clickedFirst)
                Lumetra::Testing::Click(shown, QMessageBox::Ok);
            delete parent;
        });
        // In the clicked case Ok was already chosen when the parent went away, and the result must
        // still be NoButton. ExecAndDelete must also cope with the box being gone and not delete
        // it a second time.
        EXPECT_EQ(Korvel::Util::ExecAndDelete(box.data()), QMessageBox::NoButton);
        EXPECT_TRUE(step->Ran());
        EXPECT_FALSE(box);
    }
}

TEST(AlertBoxTest, NullParentMeansTheSpontaneousDialogMainWindow)
{
    QWidget mainWindow;
    Korvel::Util::SpontaneousDialog::SetMainWindow(&mainWindow);
    // The parent is taken at construction: the main window is cleared below, and the box still
    // reports it as its parent. The boxes are declared after their parents, so they are destroyed
    // first and no parent deletes a box that lives on the stack.
    AlertBox orphan(AlertBox::Warning, QString(), "text", QMessageBox::Ok, nullptr);
    QWidget other;
    AlertBox parented(0, QString(), "text", QMessageBox::Ok, &other);
    Korvel::Util::SpontaneousDialog::SetMainWindow(nullptr);

    EXPECT_EQ(&mainWindow, orphan.parentWidget());
    EXPECT_EQ(&other, parented.parentWidget());
    EXPECT_EQ(QMessageBox::Warning, orphan.icon());
}

// Scopes nest like a stack: the inner one answers "Cancel", its end brings back "OK", and the end
// of the outer one leaves no responder set.
TEST(AlertBoxTest, ScopedResponderRestoresThePreviousOne)
{
    {
        ScopedModalResponder outer(Korvel::Util::ModalResponder::AnswerByButtonText("OK"));
        {
            ScopedModalResponder inner(Korvel::Util::ModalResponder::AnswerByButtonText("Cancel"));
            EXPECT_EQ("Cancel", Korvel::Util::ModalResponder::Ask(ModalRequest())->buttonText);
        }
        EXPECT_EQ("OK", Korvel::Util::ModalResponder::Ask(ModalRequest())->buttonText);
    }
    EXPECT_FALSE(Korvel::Util::ModalResponder::IsSet());
}

TEST(StripMnemonicsTest, RemovesMarkersAndKeepsEscapedAmpersands)
{
    EXPECT_EQ("Save", Korvel::Util::StripMnemonics("&Save"));
    // A doubled ampersand stands for a literal one and a single one is dropped, so "Save && &Quit"
    // becomes "Save & Quit".
    EXPECT_EQ("Save & Quit", Korvel::Util::StripMnemonics("Save && &Quit"));
}

class ConfirmationAlertBoxTest : public testing::Test
{
protected:
    // Each call builds a new box with the same confirmation id over the same settings, so anything
    // a second box knows about an earlier answer must have come through the settings.
    std::unique_ptr<Korvel::App::ConfirmationAlertBox> MakeBox(QMessageBox::StandardButtons buttons)
    {
        auto box = std::make_unique<Korvel::App::ConfirmationAlertBox>(settings, AlertBox::Question, QString(),
                                                                       "The recording will be deleted.", buttons,
                                                                       nullptr);
        box->SetConfirmationId("remove_current_recording");
        box->SetConfirmationText("Always delete");
        return box;
    }

    std::shared_ptr<Korvel::App::MemorySettingsManager> settings =
        std::make_shared<Korvel::App::MemorySettingsManager>();
};

TEST_F(ConfirmationAlertBoxTest, ATickedAffirmativeAnswerIsRememberedAndReturnedWithoutAsking)
{
    // The answer carries two things: the button to press and the state of the check box.
    ModalAnswer answer = ModalAnswer::Button(QMessageBox::Ok);
    answer.checkBoxChecked = true;
    {
        RecordingResponder responder(answer);
        EXPECT_EQ(QMessageBox::Ok, MakeBox(QMessageBox::Ok | QMessageBox::Cancel)->Exec());
        EXPECT_EQ("ConfirmationAlertBox", responder.requests.front().kind);
        EXPECT_EQ("Always delete", responder.requests.front().checkBoxText);
    }
    // The choice is stored as the button's integer value under "Confirmation/" plus the id. The
    // default 0 equals NoButton, so a missing entry cannot pass for Ok.
    EXPECT_EQ(QMessageBox::Ok, settings->GetInt("Confirmation/remove_current_recording", 0));

    // This responder would answer Cancel, so an Ok result can only come from the stored choice.
    // The empty request list shows it was not consulted at all.
    RecordingResponder later(ModalAnswer::Button(QMessageBox::Cancel));
    EXPECT_EQ(QMessageBox::Ok, MakeBox(QMessageBox::Ok | QMessageBox::Cancel)->Exec());
    EXPECT_TRUE(later.requests.empty());
}

TEST_F(ConfirmationAlertBoxTest, NothingIsRememberedUnlessTickedAndAllowed)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool ticked;
        QMessageBox::StandardButtons rememberOnly;
    };
    // One reason for not remembering per row: Ok without the tick, Cancel with the tick but not
    // affirmative, and No with the tick while only Yes may be remembered.
    const Case cases[] = {
        {QMessageBox::Ok, false, QMessageBox::NoButton},
        {QMessageBox::Cancel, true, QMessageBox::NoButton},
        {QMessageBox::No, true, QMessageBox::Yes},
    };
    for (const Case& c : cases)
    {
        ModalAnswer answer = ModalAnswer::Button(c.answer);
        answer.checkBoxChecked = c.ticked;
        RecordingResponder responder(answer);
        auto box = MakeBox(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        // NoButton in the table means the box keeps its default rule on what may be remembered.
        if (c.rememberOnly != QMessageBox::NoButton)
            box->SetRememberOnly(c.rememberOnly);
        EXPECT_EQ(c.answer, box->Exec());
        EXPECT_FALSE(settings->Contains("Confirmation/remove_current_recording")) << c.answer;
    }
}
