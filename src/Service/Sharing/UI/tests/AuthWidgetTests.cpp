// The sign-in strip of an online account against a scripted protocol object: signing in and out,
// the signed-in text as the user sees it, and answers that arrive after the strip is gone.

#include <Korvel/Rv/Sharing/AuthWidget.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ModalResponder.h>
#include <Lumetra/Testing/ModalLoop.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using Korvel::Rv::UI::AuthWidget;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;
using SharingTesting::ScriptedSocialProtocol;

// What a rich text shows, and the address of its first link.
struct Shown
{
    QString text;
    // Stays empty when the text holds no link.
    QString href;
};

// Lets QTextDocument parse the markup, so a test compares what the user reads and not the HTML.
// Markup that was not escaped would vanish from the plain text and so fail the comparison. Links
// are found fragment by fragment; once one address is stored, later links are passed over.
Shown ShownText(const QString& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    Shown shown{document.toPlainText(), QString()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor() && shown.href.isEmpty())
                shown.href = it.fragment().charFormat().anchorHref();
    return shown;
}

// Holds one visible strip and one scripted protocol object. SetUp does not join them: a test first
// sets the state it needs on the protocol and then calls SetAuthorizer.
class AccountRow : public testing::Test
{
protected:
    void SetUp() override
    {
        protocol->autoAnswer = true;
        // The width matters to the elision test: 300 letters W must not fit, while the short names
        // of the other tests must show whole.
        row.resize(700, 40);
        row.show();
    }

    QWidget* CurrentPage() { return row.findChild<QStackedWidget*>("stackedWidget")->currentWidget(); }
    QLabel* Status() { return row.findChild<QLabel*>("statusLabel"); }
    void Click(const char* button) { row.findChild<QToolButton*>(button)->click(); }

    // Runs the event loop for up to five seconds until the sign-out page is current and the label
    // has text. The page alone is not enough, as callers read the label straight afterwards.
    bool ShowsSignedIn()
    {
        return QTest::qWaitFor([&] { return CurrentPage()->objectName() == "logoutPage" && !Status()->text().isEmpty(); },
                               5000);
    }

    // Declared before the strip, so the strip is destroyed first.
    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    AuthWidget row;
};

TEST_F(AccountRow, SignInShowsTheNameAndSignOutHappensOnlyAfterTheQuestionIsAccepted)
{
    row.SetAuthorizer(protocol);
    EXPECT_EQ(CurrentPage()->objectName(), "loginPage");
    EXPECT_EQ(row.findChild<QToolButton*>("loginButton")->text(), "Sign In...");

    Click("loginButton");
    ASSERT_TRUE(ShowsSignedIn());
    EXPECT_EQ(row.findChild<QToolButton*>("logoutButton")->text(), "Sign Out...");
    const Shown shown = ShownText(Status()->text());
    EXPECT_EQ(shown.text, "You are signed in as Ann Example");
    EXPECT_EQ(shown.href, "https://www.youtube.com/channel/UCann");
    // The first recorded sign-in carried no parameters.
    EXPECT_EQ(protocol->signInParameters.at(0).size(), 0);

    QList<ModalRequest> asked;
    // Cancel has to come first: the account must still be signed in afterwards for the second
    // click to ask again.
    for (const char* answer : {"Cancel", "Sign Out"})
    {
        // The responder lives for one turn of the loop, so each click meets just the answer of its
        // own turn.
        Korvel::Util::ScopedModalResponder responder([&](const ModalRequest& request) -> std::optional<ModalAnswer> {
            asked << request;
            return ModalAnswer::ByButtonText(answer);
        });
        Click("logoutButton");
    }
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].objectName, "logoutConfirmDialog");
    EXPECT_EQ(asked[0].text, "Sign out from this account?<br><br>You will need to sign in again to share files.");
    EXPECT_TRUE(asked[0].buttonTexts.contains("Sign Out") && asked[0].buttonTexts.contains("Cancel"));
    // Two questions but one SignOut: the cancelled one did not reach the protocol.
    EXPECT_EQ(protocol->calls.count("SignOut"), 1);
    EXPECT_FALSE(protocol->authenticated);
    EXPECT_EQ(CurrentPage()->objectName(), "loginPage");
    EXPECT_TRUE(Status()->text().isEmpty());
}

// Without a client id for the service nothing can be asked of it: "Sign In..." tells the user the
// cause and where it is set, asks the service nothing, and the strip stays signed out.
TEST_F(AccountRow, WithoutAClientIdSignInTellsTheCause)
{
    protocol->signInConfigured = false;
    row.SetAuthorizer(protocol);
    QString told;
    // Arranged before the click, because the box opens while the click is being handled and the
    // step has to be waiting to read and close it.
    const auto step = Lumetra::Testing::WhenModal(Lumetra::Testing::BoxNamed("signInNotSetUpAlert"), [&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        Lumetra::Testing::Click(box, QMessageBox::Ok);
    });
    Click("loginButton");
    // Shows that the box really appeared; the checks on its text depend on that.
    EXPECT_TRUE(step->Ran());
    EXPECT_TRUE(told.contains("no client id")) << told.toStdString();
    EXPECT_TRUE(told.contains("README")) << told.toStdString();
    EXPECT_TRUE(protocol->signInParameters.empty()) << "the service was asked";
    EXPECT_EQ(CurrentPage()->objectName(), "loginPage");
}

// Each case pairs an account with the text and link expected for it. Markup in a name must be read
// literally, and "%2 %1" must survive even if the sentence is built with placeholders. The
// javascript: and file: addresses must give no link, and a quote or angle bracket in an address
// must arrive percent-encoded, so that it cannot end the href attribute. In the last case the
// override link replaces the profile link.
TEST_F(AccountRow, TheNameShowsAsTypedAndOnlyWebAddressesBecomeLinks)
{
    const struct
    {
        QString name;
        QString profile;
        QString overrideLink;
        QString shownText;
        QString href;
    } cases[] = {
        {"<b>x</b>&amp;", "https://www.youtube.com/channel/UCx", "", "You are signed in as <b>x</b>&amp;",
         "https://www.youtube.com/channel/UCx"},
        {"%2 %1", "http://example.com/a?b=1&c=2", "", "You are signed in as %2 %1", "http://example.com/a?b=1&c=2"},
        {"Ann", "javascript:alert(1)", "", "You are signed in as Ann", ""},
        {"Ann", "file:///etc/passwd", "", "You are signed in as Ann", ""},
        {"Ann", "https://example.com/\"><img src=x>", "", "You are signed in as Ann",
         "https://example.com/%22%3E%3Cimg%20src=x%3E"},
        {"Ann", "https://www.youtube.com/channel/UCx", "https://studio.youtube.com/", "You are signed in as Ann",
         "https://studio.youtube.com/"},
    };
    for (const auto& row_ : cases)
    {
        SCOPED_TRACE(row_.name.toStdString() + " " + row_.profile.toStdString());
        auto account = std::make_shared<ScriptedSocialProtocol>();
        account->autoAnswer = true;
        account->authenticated = true;
        account->userName = row_.name;
        account->profile = QUrl(row_.profile);
        // Set in each turn, as one strip serves all the cases and would otherwise keep the link of
        // an earlier one.
        row.SetOverrideLink(row_.overrideLink);
        row.SetAuthorizer(account);
        ASSERT_TRUE(ShowsSignedIn());
        // ShowsSignedIn waits for the page and some text, not for the link, so events run a little
        // longer before the label is read.
        QTest::qWait(20);
        const Shown shown = ShownText(Status()->text());
        EXPECT_EQ(shown.text, row_.shownText);
        EXPECT_EQ(shown.href, row_.href);
        // The tool tip is rich text too, so the name has to come back from the parser unchanged.
        EXPECT_EQ(ShownText(Status()->toolTip()).text, row_.name);
    }
}

TEST_F(AccountRow, ALongNameIsElidedAndWholeInTheToolTip)
{
    protocol->authenticated = true;
    protocol->userName = QString(300, QChar('W'));
    row.SetAuthorizer(protocol);
    ASSERT_TRUE(ShowsSignedIn());
    const QString shown = ShownText(Status()->text()).text;
    // U+2026 is the ellipsis character that marks the cut.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), 300);
    EXPECT_EQ(ShownText(Status()->toolTip()).text, protocol->userName);
}

// With autoAnswer off, requests stay queued in the protocol until Deliver(), which lets the test
// destroy the strip between question and answer.
TEST_F(AccountRow, AnswersArrivingAfterTheStripIsGoneTouchNothing)
{
    protocol->autoAnswer = false;
    const int verbosity = FLAGS_v;
    // Lets verbose lines up to level 30 be written, so the zero count at the end covers them too.
    // The old level returns only after the late answers were delivered.
    FLAGS_v = 30;
    Korvel::Testing::LogCapture log;
    {
        AuthWidget gone;
        gone.SetAuthorizer(protocol);
        gone.findChild<QToolButton*>("loginButton")->click();
        // Signing in behind the strip's back and setting the authorizer again adds the name and
        // profile requests while the sign-in still waits, which makes three open requests.
        protocol->authenticated = true;
        gone.SetAuthorizer(protocol);
        ASSERT_EQ(protocol->Waiting(), (QStringList{"SignIn", "RequestUserName", "RequestUserProfile"}));
    }
    // One cancellation for each waiting request, made by the time the strip is destroyed.
    EXPECT_EQ(protocol->calls.count("CancelRequest"), 3);
    protocol->Deliver();
    FLAGS_v = verbosity;
    EXPECT_EQ(log.Count("AuthWidget/"), 0);
}

// SetUp gives no authorizer, so the clicks meet the strip as it was constructed, and the page must
// not change.
TEST_F(AccountRow, WithoutAnAuthorizerEveryActionOnlyLogs)
{
    Korvel::Testing::LogCapture log;
    Click("loginButton");
    Click("logoutButton");
    Click("networkLogoButton");
    EXPECT_EQ(log.Count("Authorizer is NULL"), 2);
    EXPECT_EQ(CurrentPage()->objectName(), "loginPage");
}
}
