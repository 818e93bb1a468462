// A whole export as the user sees it: the progress dialog with its texts, the success page with
// "View in folder" and the success sound; cancelling by a click on Cancel and by Escape, with
// the question's answers; an unusable destination folder.

#include "BehaviourFixture.h"

#include <Capture/Messages.h>
#include <Korvel/App/ConfirmationAlertBox.h>
#include <Korvel/Util/ModalResponder.h>
#include <Korvel/Util/WidgetStyle.h>

#include <QCheckBox>
#include <QTest>

#include <filesystem>

namespace
{
using namespace BehaviourTesting;
namespace fs = std::filesystem;

TEST_F(BehaviourFixture, AnExportShowsItsProgressThenTheSuccessPage)
{
    MakeRegistry(std::make_shared<SlowedRealFactory>(std::chrono::milliseconds(150)));
    const auto preset = Preset("mp4_h_264");
    QString saveAs, acceleration;
    std::vector<int> values;
    QStringList elapsed;
    Script script;
    // The texts are copied while the dialog is up, because it is closed by the time they are
    // compared.
    script.Then("progress dialog", [] { return VisibleConvertationDialog() != nullptr; }, [&] {
        saveAs = LabelText(VisibleConvertationDialog(), "saveFormatLabel");
        acceleration = LabelText(VisibleConvertationDialog(), "accelerationLabel");
    });
    // The condition doubles as a sampler: the script calls it every 20 ms until the success button
    // shows. Script reports a failure after 500 unmet checks, so the export has about ten seconds
    // to get through this step.
    script.Then("progress to 100 or the success page", [&] {
        auto* dialog = VisibleConvertationDialog();
        if (auto* bar = Child<QProgressBar>(dialog, "progressBar"); bar && bar->isVisible())
        {
            // Repeats are dropped: readings of 0, 0, 40, 40, 100 are kept as 0, 40, 100. The size
            // therefore counts distinct steps of the bar.
            if (values.empty() || values.back() != bar->value())
                values.push_back(bar->value());
            elapsed << LabelText(dialog, "elapsedTimeLabel");
            if (values.size() == 3)
                SaveScreenshot(dialog, "ConvertationDialog-progress");
        }
        // Child returns null for a missing dialog, so this stays false, without a crash, when no
        // dialog is visible.
        return Child<QPushButton>(dialog, "successButton") && Child<QPushButton>(dialog, "successButton")->isVisible();
    }, [] {});
    // The button can be visible before the window is active, so the real click waits for a step of
    // its own.
    script.Then("success page", [] {
        auto* dialog = VisibleConvertationDialog();
        return dialog && dialog->isActiveWindow();
    }, [&] {
        auto* dialog = VisibleConvertationDialog();
        EXPECT_EQ(LabelText(dialog, "successText"), "Your video was succesfully saved");
        EXPECT_EQ(Korvel::Util::GetWidgetStyle(dialog, "mode"), "success");
        SaveScreenshot(dialog, "ConvertationDialog-success");
        Click(Child<QPushButton>(dialog, "successButton"));
    });
    script.Then("success page closed", [] { return VisibleConvertationDialog() == nullptr; }, [] {});

    registry->ConvertFile(VideoRequest(source, In("Video.mp4")));
    RunScript(script);
    // The dialog may close before the finishing signal arrives, so the test waits for the reason
    // before reading it.
    ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }));

    EXPECT_EQ(saveAs.toStdString(), "Save as: " + preset->GetName());
    EXPECT_EQ(acceleration, "No acceleration");
    EXPECT_GE(values.size(), 2u) << "the bar did not rise";
    // Together with the check above: at least two distinct values, and the bar never went back.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    ASSERT_FALSE(elapsed.isEmpty());
    // Hours and minutes are pinned to zero and the seconds left open, so the check does not depend
    // on the machine's speed within the first minute.
    EXPECT_TRUE(elapsed.last().startsWith("Time Elapsed: 00:00:")) << elapsed.last().toStdString();
    EXPECT_EQ(reasons[0], IConverterObserver::Finished);
    // The button must hand the exported file's own path to the file manager, and do so once.
    EXPECT_EQ(files->explored, std::vector<std::string>{In("Video.mp4")});
    ASSERT_EQ(player->played.size(), 1u) << "the success sound must play once";
    EXPECT_EQ(fs::path(player->played[0]).filename(), "success.wav");
    EXPECT_TRUE(fs::exists(player->played[0])) << "no sound file where the settings look";
}

TEST_F(BehaviourFixture, WithSoundsOffTheSuccessPassesSilentlyAndEscapeClosesIt)
{
    uiSettings->SetSoundNotificationEnabled(false);
    MakeRegistry(std::make_shared<SlowedRealFactory>());
    Script script;
    // Progress and success share one dialog class, so the mode is checked as well. Escape sent
    // during progress would raise the cancel question instead of closing the page.
    script.Then("success page", [] {
        auto* dialog = VisibleConvertationDialog();
        return dialog && Korvel::Util::GetWidgetStyle(dialog, "mode") == "success" && dialog->isActiveWindow();
    }, [&] { PressKey(XK_Escape); });
    script.Then("closed", [] { return VisibleConvertationDialog() == nullptr; }, [] {});

    registry->ConvertFile(VideoRequest(source, In("Video.mp4")));
    RunScript(script);
    ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons[0], IConverterObserver::Finished);
    EXPECT_TRUE(player->played.empty());
    // Closing by Escape differs from the button here: the folder is not opened.
    EXPECT_TRUE(files->explored.empty());
}

// The cancel question, asked after a real click on Cancel or Escape in the progress dialog. The
// export is held at its start until a test lets it go: on a busy machine it would otherwise end
// before the click reaches the dialog.
class CancelTest : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        // The hold is set before any test can call ConvertFile, so the export cannot get ahead of
        // the first click.
        BehaviourFixture::SetUp();
        factory->Hold();
        MakeRegistry(factory);
    }

    // The registry is given this same object, so a test can release an export that is already
    // running.
    std::shared_ptr<SlowedRealFactory> factory = std::make_shared<SlowedRealFactory>(std::chrono::milliseconds(300));

    // Waits for the progress dialog, asks to cancel in the given way, then waits for the question.
    void AskToCancel(Script& script, bool byEscape)
    {
        // This function merely queues steps, which run after it has returned; byEscape is
        // therefore captured by value. The dialog must be active because XTest keys go to the
        // window with the focus.
        script.Then("progress dialog", [] {
            auto* dialog = VisibleConvertationDialog();
            return dialog && dialog->isActiveWindow();
        }, [this, byEscape] {
            if (byEscape)
                PressKey(XK_Escape);
            else
                Click(Child<QPushButton>(VisibleConvertationDialog(), "cancelButton"));
        });
        script.Then("question", [] { return VisibleMessageBox() != nullptr; }, [] {});
    }
};

// The order is Cancel, No, Escape, Yes. The second request can be made only if No brought the
// progress dialog back. The export is never released, so no success page can take the dialog's
// place in between.
TEST_F(CancelTest, NoContinuesAndYesStopsWithoutAFile)
{
    Script script;
    AskToCancel(script, false);
    script.Then("answer No", [] { return VisibleMessageBox() && VisibleMessageBox()->isActiveWindow(); }, [this] {
        QMessageBox* box = VisibleMessageBox();
        EXPECT_EQ(box->text(), "Are you sure you want to cancel conversion");
        // With No as the default, a stray Enter continues the export and does not throw it away.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(Korvel::Util::GetWidgetStyle(box->button(QMessageBox::No)), "Ok");
        SaveScreenshot(box, "ConvertationDialog-cancel-question");
        Click(box->button(QMessageBox::No));
    });
    AskToCancel(script, true);
    script.Then("answer Yes", [] { return VisibleMessageBox() && VisibleMessageBox()->isActiveWindow(); },
                [this] { Click(VisibleMessageBox()->button(QMessageBox::Yes)); });

    registry->ConvertFile(VideoRequest(source, In("Video.mp4")));
    RunScript(script);
    ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons[0], IConverterObserver::StoppedByUser);
    EXPECT_FALSE(fs::exists(In("Video.mp4"))) << "a cancelled export left its file";
    // Gives late events a moment to run, so that a success page opened after the stop would be
    // caught by the next check.
    SpinFor(50);
    EXPECT_EQ(VisibleConvertationDialog(), nullptr);
}

TEST_F(CancelTest, AQuestionClosedWithoutAnAnswerContinues)
{
    Script script;
    AskToCancel(script, true);
    // Being visible is enough here, as the box is closed by a call and not by injected input. The
    // export is released while the question is open, so it can run to its end once resumed.
    // NoButton stands for closing without a choice, which must count as carrying on.
    script.Then("close the question", [] { return VisibleMessageBox() != nullptr; }, [this] {
        factory->Release();
        VisibleMessageBox()->done(QMessageBox::NoButton);
    });
    script.Then("success page", [] {
        auto* dialog = VisibleConvertationDialog();
        return dialog && Korvel::Util::GetWidgetStyle(dialog, "mode") == "success" && dialog->isActiveWindow();
    }, [this] { PressKey(XK_Escape); });

    registry->ConvertFile(VideoRequest(source, In("Video.mp4")));
    RunScript(script);
    // A question that left the export paused would give no reason at all, so this wait is what
    // detects it.
    ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }, 60000)) << "the export stayed paused";
    EXPECT_EQ(reasons[0], IConverterObserver::Finished);
}

TEST_F(CancelTest, AlwaysCancelIsRememberedAndStopsTheNextExportWithoutAsking)
{
    Script script;
    AskToCancel(script, false);
    script.Then("tick and answer Yes", [] { return VisibleMessageBox() && VisibleMessageBox()->isActiveWindow(); },
                [this] {
                    QMessageBox* box = VisibleMessageBox();
                    auto* tick = box->findChild<QCheckBox*>();
                    ASSERT_TRUE(tick);
                    EXPECT_EQ(tick->text(), "Always cancel");
                    Click(tick);
                    // Click returns before the widget has handled the input, so Yes must wait
                    // until the tick has registered. qWaitFor runs the event loop meanwhile, and
                    // the script's m_acting flag keeps its timer from starting the next step
                    // inside it.
                    EXPECT_TRUE(QTest::qWaitFor([tick] { return tick->isChecked(); }, 30000)) << "the tick took";
                    Click(box->button(QMessageBox::Yes));
                });
    registry->ConvertFile(VideoRequest(source, In("first.mp4")));
    RunScript(script);
    ASSERT_TRUE(SpinUntil([&] { return reasons.size() == 1; }));
    EXPECT_EQ(reasons[0], IConverterObserver::StoppedByUser);
    // The default of 0 differs from Yes, so a missing entry fails the check.
    EXPECT_EQ(settings->GetInt(App::ConfirmationAlertBox::KeyOf("always_cancel_convertation"), 0), QMessageBox::Yes);

    // The settings object stays the same across the reset, which is how the remembered answer
    // reaches the second export.
    registry->Reset();
    bool asked = false;
    Script second;
    second.Then("progress dialog", [] {
        auto* dialog = VisibleConvertationDialog();
        return dialog && dialog->isActiveWindow();
    }, [this] { Click(Child<QPushButton>(VisibleConvertationDialog(), "cancelButton")); });
    // The question's absence has to be watched for, since it could come and go between two script
    // steps. A timer keeps firing inside a dialog's own loop, so polling every 5 ms would also
    // notice a question that blocks the call.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { asked = asked || VisibleMessageBox() != nullptr; });
    watch.start(5);
    registry->ConvertFile(VideoRequest(source, In("second.mp4")));
    RunScript(second);
    // Reasons add up over both exports, so the second one is at index 1.
    ASSERT_TRUE(SpinUntil([&] { return reasons.size() == 2; }));
    EXPECT_EQ(reasons[1], IConverterObserver::StoppedByUser);
    EXPECT_FALSE(asked) << "the remembered answer was asked again";
}

TEST_F(BehaviourFixture, ADestinationUnderAFileShowsTheFolderAlertAndNeverStarts)
{
    auto scripted = std::make_shared<ScriptedFactory>();
    MakeRegistry(scripted);
    // A regular file named "file" stands where the target needs a folder, so the folder cannot be
    // created.
    Touch(In("file"));
    std::vector<Korvel::Util::ModalRequest> asked;
    Korvel::Util::ScopedModalResponder responder([&](const Korvel::Util::ModalRequest& request) {
        asked.push_back(request);
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer{QMessageBox::Ok});
    });
    registry->ConvertFile(VideoRequest(source, In("file/out.mp4")));

    // Checked with no waiting: the refusal must be reported before ConvertFile returns.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], IConverterObserver::DestinationDirError);
    // No converter was ever asked for, so the destination is checked before one is created.
    EXPECT_EQ(scripted->created, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].level, 1);
    EXPECT_EQ(asked[0].text, Korvel::Rv::Messages::GetInvalidDestinationPathMessage());
    // Sounds are on here, yet this alert stays silent, unlike a failed conversion.
    EXPECT_TRUE(player->played.empty());
}

// The export ends while its cancel question is open (the pause came too late to hold it): the
// question goes with the progress dialog, before the success page, and nothing is stopped or
// resumed by it afterwards.
TEST_F(BehaviourFixture, TheEndOfTheExportClosesAnOpenCancelQuestion)
{
    // The strategy is driven by hand, without a registry, so that the test itself picks the moment
    // at which the export ends.
    progress = std::make_shared<Rv::ConvertationProgressStrategy>(settings, parents);
    std::vector<Rv::IProgressStrategy::UserAction> actions;
    QObject::connect(progress.get(), &Rv::IProgressStrategy::UserSelectedAction,
                     [&](Rv::IProgressStrategy::UserAction action) { actions.push_back(action); });
    ConvertationContext context;
    context.source = source;
    context.target = In("Video.mp4");
    progress->OnStart(context);

    bool endedInsideTheQuestion = false;
    QTimer end;
    // OnPause below does not return while the question is open, so the end has to come from a
    // timer running inside the question's loop. Until the box shows, each tick does nothing.
    QObject::connect(&end, &QTimer::timeout, [&] {
        if (!VisibleMessageBox())
            return;
        // Stopped first, so that OnStop is called once even if it runs events of its own.
        end.stop();
        endedInsideTheQuestion = true;
        progress->OnStop();
    });
    end.start(20);
    // Should the question stay, it is closed after a while so that the test can report it.
    bool leftOpen = false;
    QTimer::singleShot(5000, [&] {
        if (QMessageBox* box = VisibleMessageBox())
        {
            leftOpen = true;
            box->done(QMessageBox::No);
        }
    });
    // Asks the question and returns once it has closed; the timers set up above must already be
    // running by then.
    progress->OnPause();

    EXPECT_TRUE(endedInsideTheQuestion);
    EXPECT_FALSE(leftOpen) << "the cancel question stayed open after the export ended";
    // Covers both outcomes: closing the question from outside must count neither as Yes nor as No.
    EXPECT_TRUE(actions.empty()) << "the ended export was told to stop or resume";
    EXPECT_EQ(VisibleMessageBox(), nullptr);
}
}
