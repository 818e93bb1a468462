// The feedback service through its container registration, against a fake feedback service on
// 127.0.0.1: when the form is offered, what arrives at the service, the tray while the form is
// open, and what the user is told when a message could not be delivered.

#include "FeedbackTestSupport.h"
#include "UI/FeedbackDialog.h"

#include "Feedback/FeedbackController.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Util/ModalResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace FeedbackTesting;
using Rv::Service::Feedback::FeedbackController;
using Rv::Service::Feedback::FeedbackDialog;
using Util::ModalAnswer;
using Util::ModalRequest;

const char FIRST_TIME_KEY[] = "Rv/Feedback/feedback_was_shown_first_time";
const char SECOND_TIME_KEY[] = "Rv/Feedback/feedback_was_shown_second_time";
const char SENT_KEY[] = "Rv/Feedback/feedback_sent";
const char MESSAGE[] = "The trim button is hard to find & a + sign vanished";
const char EMAIL[] = "user@mail.example";

QString Md5(const char* text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

// Answers the modal runs: the feedback form (filled in and sent, or closed) and the alert about
// an undelivered message (copy or close); notes what it saw.
class User
{
public:
    explicit User(std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> blocker)
        : m_responder([this](const ModalRequest& request) { return Answer(request); })
        , m_blocker(std::move(blocker))
    {
    }

    bool sendsForm = false;
    const char* target = "developersRadioButton";
    bool copiesUndelivered = false;

    int formsShown = 0;
    long long trayBlocksWhileOpen = -1;
    QStringList alerts;

private:
    std::optional<ModalAnswer> Answer(const ModalRequest& request)
    {
        if (request.objectName == "FeedbackNotSentAlertBox")
        {
            alerts << request.text;
            return copiesUndelivered ? ModalAnswer::ByButtonText("Copy message") : ModalAnswer::Button(QMessageBox::Close);
        }
        if (request.objectName != "FeedbackDialog")
            return std::nullopt;
        ++formsShown;
        trayBlocksWhileOpen = m_blocker->GetBlockCount();
        FeedbackDialog* form = OpenForm();
        if (!form || !sendsForm)
            return ModalAnswer::Button(QDialog::Rejected);
        form->findChild<QRadioButton*>(target)->click();
        QTest::keyClicks(form->findChild<QLineEdit*>("emailLineEdit"), EMAIL);
        form->findChild<QPlainTextEdit*>("messageTextEdit")->setPlainText(MESSAGE);
        form->findChild<QCheckBox*>("privacyPolicyCheckBox")->setChecked(true);
        EXPECT_TRUE(form->findChild<QPushButton*>("sendButton")->isEnabled());
        form->findChild<QPushButton*>("sendButton")->click();
        return ModalAnswer::Button(QDialog::Accepted);
    }

    static FeedbackDialog* OpenForm()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* form = qobject_cast<FeedbackDialog*>(widget);
            if (form && !form->property("answered").isValid())
            {
                form->setProperty("answered", true);
                return form;
            }
        }
        return nullptr;
    }

    Util::ScopedModalResponder m_responder;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> m_blocker;
};

class FeedbackService : public testing::Test
{
protected:
    // Lets the event loop run until `done` holds or the time is up.
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs)
            QTest::qWait(5);
        return done();
    }

    FeedbackEnvironment env;
    User user{env.trayBlocker};
};

TEST_F(FeedbackService, TheContainerBuildsOneControllerWhileHeld)
{
    auto first = env.Controller();
    EXPECT_NE(std::dynamic_pointer_cast<FeedbackController>(first), nullptr);
    EXPECT_EQ(first, env.Controller());
}

// Successful captures at each call, and whether the form is offered then.
TEST_F(FeedbackService, OffersAfterTheFirstAndTheFifthSuccessfulCaptureAndNeverMore)
{
    const struct
    {
        int captures;
        bool offered;
        bool firstFlag;
        bool secondFlag;
    } steps[] = {
        {0, false, false, false}, {1, true, true, false}, {1, false, true, false}, {4, false, true, false},
        {5, true, true, true},    {6, false, true, true}, {50, false, true, true},
    };
    auto controller = env.Controller();
    int offers = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.captures << " captures");
        env.SetSuccessfulCaptures(step.captures);
        controller->ShouldShowFeedbackDialog();
        offers += step.offered ? 1 : 0;
        EXPECT_EQ(user.formsShown, offers);
        EXPECT_EQ(env.Flag(FIRST_TIME_KEY), step.firstFlag);
        EXPECT_EQ(env.Flag(SECOND_TIME_KEY), step.secondFlag);
    }
    EXPECT_EQ(env.trayBlocker->GetBlockCount(), 0);
    EXPECT_EQ(user.trayBlocksWhileOpen, 1) << "the tray is disabled while the form is open";
    EXPECT_TRUE(env.endpoint.Requests().isEmpty()) << "closing the form sends nothing";
}

TEST_F(FeedbackService, ALateFirstOfferLeavesTheSecondForALaterCallAndNothingFollowsADelivery)
{
    auto controller = env.Controller();
    env.SetSuccessfulCaptures(7);
    controller->ShouldShowFeedbackDialog();
    EXPECT_EQ(user.formsShown, 1);
    EXPECT_FALSE(env.Flag(SECOND_TIME_KEY));

    env.stores.application->SetBool(SENT_KEY, true);
    controller->ShouldShowFeedbackDialog();
    EXPECT_EQ(user.formsShown, 1);
    EXPECT_FALSE(env.Flag(SECOND_TIME_KEY));
}

// What the service receives for each target; a delivery sets the sent flag, which ends the offers.
TEST_F(FeedbackService, TheSentFormArrivesWithTheDigestAndTheRecipientsOfItsTarget)
{
    const struct
    {
        const char* target;
        const char* recipients;
        const char* tag;
    } cases[] = {
        {"developersRadioButton", "lumetra-developers@korvel.example", "FeedbackSentToDevelopers"},
        {"supportRadioButton", "NoEmail", "FeedbackSentToSupport"},
    };
    user.sendsForm = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        env.endpoint.ClearRequests();
        user.target = c.target;
        env.Controller()->ExecFeedbackDialog();
        ASSERT_EQ(env.endpoint.Requests().size(), 1);
        const auto& request = env.endpoint.Requests().front();
        EXPECT_EQ(request.FormField("email"), EMAIL);
        EXPECT_EQ(request.FormField("message"), MESSAGE);
        EXPECT_EQ(request.FormField("tag"), c.tag);
        EXPECT_EQ(request.FormField("hardware_id"), Md5(HARDWARE_ID));
        EXPECT_EQ(request.FormField("recipients"), c.recipients);
        EXPECT_EQ(request.FormField("type"), "3");
        EXPECT_TRUE(env.Flag(SENT_KEY));
        EXPECT_TRUE(user.alerts.isEmpty());
    }
    EXPECT_EQ(env.trayBlocker->GetBlockCount(), 0);

    env.SetSuccessfulCaptures(5);
    env.Controller()->ShouldShowFeedbackDialog();
    EXPECT_EQ(user.formsShown, 2) << "no offer after a delivered message";
}

// Refused, dropped, rejected with "0" and an error status, or no answer within the wait: the user
// is told within the wait and may copy the message; nothing counts as sent.
TEST_F(FeedbackService, AnUndeliveredMessageIsReportedWithinTheWaitAndCanBeCopied)
{
    using Lumetra::Testing::FakeHttpEndpoint;
    const struct
    {
        const char* name;
        std::function<void(FakeHttpEndpoint&)> service;
    } cases[] = {
        {"service down", [](FakeHttpEndpoint& endpoint) { endpoint.Close(); }},
        {"connection dropped", [](FakeHttpEndpoint& endpoint) { endpoint.DropConnections(); }},
        {"error status", [](FakeHttpEndpoint& endpoint) { endpoint.Respond(500, "0"); }},
        {"no answer", [](FakeHttpEndpoint& endpoint) { endpoint.KeepSilent(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FeedbackEnvironment fresh;
        User freshUser(fresh.trayBlocker);
        freshUser.sendsForm = true;
        freshUser.copiesUndelivered = true;
        c.service(fresh.endpoint);
        QApplication::clipboard()->clear();
        QElapsedTimer clock;
        clock.start();
        fresh.Controller()->ExecFeedbackDialog();
        EXPECT_LT(clock.elapsed(), FeedbackController::WAIT_MS + 1500);
        ASSERT_EQ(freshUser.alerts.size(), 1);
        EXPECT_TRUE(freshUser.alerts.front().contains("could not be sent"));
        EXPECT_EQ(QApplication::clipboard()->text(), MESSAGE);
        EXPECT_FALSE(fresh.Flag(SENT_KEY));
        EXPECT_EQ(fresh.trayBlocker->GetBlockCount(), 0);
    }
}

// A message the form reports as not sent is given up on by then: its request is closed, and an
// answer the service would still give reaches nobody and counts for nothing.
TEST_F(FeedbackService, AMessageReportedAsNotSentDoesNotArriveLater)
{
    user.sendsForm = true;
    env.endpoint.HoldWhen([](const Lumetra::Testing::ReceivedRequest& request) {
        return request.FormField("tag").startsWith("FeedbackSentTo");
    });
    const auto controller = env.Controller();
    controller->ExecFeedbackDialog();
    ASSERT_EQ(user.alerts.size(), 1);
    EXPECT_TRUE(user.alerts.front().contains("could not be sent"));
    ASSERT_EQ(env.endpoint.HeldCount(), 1);
    EXPECT_TRUE(WaitFor([this] { return env.endpoint.HeldClientsGone(); }))
        << "the message reported as not sent is still on its way";
    env.endpoint.AnswerHeld(200, "1");
    QTest::qWait(200);
    EXPECT_FALSE(env.Flag(SENT_KEY));
}

// The form's wait ends with the answer to its own message: neither the answer to a feature
// request sent meanwhile nor the time limit left over from an earlier form ends it early and
// reports a message as lost that is still on its way.
TEST_F(FeedbackService, TheFormWaitsForTheAnswerToItsOwnMessageOnly)
{
    const struct
    {
        const char* name;
        bool earlierForm;
        bool featureRequestMeanwhile;
        int answerAfterMs;
    } cases[] = {
        {"a feature request answered meanwhile", false, true, 1000},
        {"the time limit of an earlier form", true, false, 3000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FeedbackEnvironment fresh;
        User freshUser(fresh.trayBlocker);
        freshUser.sendsForm = true;
        auto controller = fresh.Controller();
        if (c.earlierForm)
        {
            controller->ExecFeedbackDialog();
            ASSERT_TRUE(freshUser.alerts.isEmpty());
            // The earlier wait ended at once; its time limit would run out 2.5 s into the next.
            QTest::qWait(1500);
        }

        fresh.endpoint.HoldWhen([](const Lumetra::Testing::ReceivedRequest& request) {
            return request.FormField("tag").startsWith("FeedbackSentTo");
        });
        QTimer arrival;
        arrival.setInterval(5);
        QObject::connect(&arrival, &QTimer::timeout, [&] {
            if (fresh.endpoint.HeldCount() == 0)
                return;
            arrival.stop();
            if (c.featureRequestMeanwhile)
                controller->SendFeatureRequest("Please add a countdown", "RequestFeatureFromSidebar");
            // Precise: a coarse timer of seconds may fire up to 5 % early.
            QTimer::singleShot(c.answerAfterMs, Qt::PreciseTimer, &arrival, [&] { fresh.endpoint.AnswerHeld(200, "1"); });
        });
        arrival.start();
        fresh.endpoint.ClearRequests();
        QElapsedTimer clock;
        clock.start();
        controller->ExecFeedbackDialog();

        EXPECT_TRUE(freshUser.alerts.isEmpty()) << "reported as not sent after " << clock.elapsed() << " ms";
        EXPECT_GE(clock.elapsed(), c.answerAfterMs - 100);
        EXPECT_EQ(fresh.endpoint.Requests().size(), c.featureRequestMeanwhile ? 2 : 1);
        EXPECT_TRUE(fresh.Flag(SENT_KEY));
        EXPECT_EQ(fresh.trayBlocker->GetBlockCount(), 0);
    }
}

TEST_F(FeedbackService, AFeatureRequestGoesOutAtOnceWithoutEmailOrRecipients)
{
    // The feature-request window holds the service while the request is on its way.
    auto controller = env.Controller();
    controller->SendFeatureRequest("Please add a countdown", "RequestFeatureFromSidebar");
    EXPECT_EQ(user.formsShown, 0);
    ASSERT_TRUE(WaitFor([this] { return env.Flag(SENT_KEY); }));
    ASSERT_EQ(env.endpoint.Requests().size(), 1);
    const auto& request = env.endpoint.Requests().front();
    EXPECT_EQ(request.FormField("email"), "NoEmail");
    EXPECT_EQ(request.FormField("recipients"), "NoEmail");
    EXPECT_EQ(request.FormField("message"), "Please add a countdown");
    EXPECT_EQ(request.FormField("tag"), "RequestFeatureFromSidebar");
    EXPECT_EQ(request.FormField("type"), "3");
    EXPECT_EQ(request.FormField("hardware_id"), Md5(HARDWARE_ID));

    env.SetSuccessfulCaptures(1);
    controller->ShouldShowFeedbackDialog();
    EXPECT_EQ(user.formsShown, 0) << "a delivered feature request ends the offers too";
}

TEST_F(FeedbackService, AnUndeliveredFeatureRequestIsReportedAndCanBeCopied)
{
    user.copiesUndelivered = true;
    env.endpoint.Close();
    QApplication::clipboard()->clear();
    auto controller = env.Controller();
    controller->SendFeatureRequest("Please add a countdown", "RequestFeatureFromSidebar");
    ASSERT_TRUE(WaitFor([this] { return !user.alerts.isEmpty(); }));
    EXPECT_EQ(QApplication::clipboard()->text(), "Please add a countdown");
    EXPECT_FALSE(env.Flag(SENT_KEY));
}

// The service may be let go while a feature request is on its way: the request still arrives,
// counts as sent, and a failure is still offered for copying.
TEST_F(FeedbackService, AFeatureRequestOutlivesTheServiceThatSentIt)
{
    env.Controller()->SendFeatureRequest("Delivered anyway", "RequestFeatureFromSidebar");
    ASSERT_TRUE(WaitFor([this] { return env.Flag(SENT_KEY); }));
    ASSERT_EQ(env.endpoint.Requests().size(), 1);
    EXPECT_EQ(env.endpoint.Requests().front().FormField("message"), "Delivered anyway");

    FeedbackEnvironment down;
    User downUser(down.trayBlocker);
    downUser.copiesUndelivered = true;
    down.endpoint.Close();
    down.Controller()->SendFeatureRequest("Not lost", "RequestFeatureFromSidebar");
    ASSERT_TRUE(WaitFor([&] { return !downUser.alerts.isEmpty(); }));
    EXPECT_EQ(QApplication::clipboard()->text(), "Not lost");
}

TEST_F(FeedbackService, WithoutAHardwareIdThePacketGoesOutWithoutDigestAndRecipients)
{
    Testing::LogCapture log;
    env.hardwareId->id.clear();
    user.sendsForm = true;
    env.Controller()->ExecFeedbackDialog();
    ASSERT_EQ(env.endpoint.Requests().size(), 1);
    EXPECT_EQ(env.endpoint.Requests().front().FormField("hardware_id"), "");
    EXPECT_EQ(env.endpoint.Requests().front().FormField("recipients"), "");
    EXPECT_EQ(log.Count("HardwareID is empty"), 1);
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("trim button"), std::string::npos) << line;
}
}
