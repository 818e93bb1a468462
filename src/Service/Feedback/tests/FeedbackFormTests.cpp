// The feedback form on its own: when Send is enabled, the review offer, the tag and type, what
// Send does, and the texts (escaped rich text, the corrected English of the catalogue).

#include "FeedbackTestSupport.h"
#include "UI/FeedbackDialog.h"

#include "KorvelWidget/KLabel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
using namespace FeedbackTesting;
using Rv::Service::Feedback::FeedbackDialog;

class FeedbackForm : public testing::Test
{
protected:
    template <class Widget>
    Widget* Child(const char* name)
    {
        auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void TypeEmail(const QString& email)
    {
        auto* edit = Child<QLineEdit>("emailLineEdit");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, email);
    }

    void ClickPoint(int index)
    {
        QTest::mouseClick(Child<QLabel>(QStringLiteral("ratingLabel_%1").arg(index).toLatin1()), Qt::LeftButton);
    }

    bool ReviewOffered() { return !Child<QWidget>("writeReviewFrame")->isHidden(); }

    Testing::SettingsStores stores;
    std::shared_ptr<TestLinks> links = [] {
        auto testLinks = std::make_shared<TestLinks>();
        testLinks->links[URLKeys::TRUSTPILOT_URL_feedback_dialog] = REVIEW_PAGE;
        testLinks->links[URLKeys::PRIVACY_POLICY_URL] = PRIVACY_PAGE;
        return testLinks;
    }();
    FeedbackDialog form{stores.customization, links, links, nullptr};
};

TEST_F(FeedbackForm, SendNeedsAnAcceptableEmailAMessageOf1To2000CharactersAndTheConsent)
{
    const struct
    {
        const char* email;
        int messageLength;
        bool consent;
        bool enabled;
    } cases[] = {
        {"user@mail.example", 1, true, true},
        {"user@mail.example", 2000, true, true},
        {"user@mail.example", 2001, true, false},
        {"user@mail.example", 0, true, false},
        {"user@mail.example", 10, false, false},
        {"", 10, true, false},
        {"user@", 10, true, false},
        {"not an address", 10, true, false},
    };
    EXPECT_FALSE(Child<QPushButton>("sendButton")->isEnabled()) << "disabled at start";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.email << ", " << c.messageLength << " characters, consent " << c.consent);
        Child<QCheckBox>("privacyPolicyCheckBox")->setChecked(c.consent);
        Child<QPlainTextEdit>("messageTextEdit")->setPlainText(QString(c.messageLength, QChar(0x00e9)));
        TypeEmail(QString::fromLatin1(c.email));
        EXPECT_EQ(Child<QPushButton>("sendButton")->isEnabled(), c.enabled);
    }
}

TEST_F(FeedbackForm, TheReviewIsOfferedForTheTopTwoRatingsToTheDevelopersOnly)
{
    EXPECT_EQ(form.GetFeedbackType(), 1);
    EXPECT_FALSE(ReviewOffered());
    ClickPoint(2);
    EXPECT_FALSE(ReviewOffered()) << "third point";
    ClickPoint(3);
    EXPECT_TRUE(ReviewOffered()) << "fourth point";
    Child<QCheckBox>("writeReviewCheckBox")->setChecked(true);
    EXPECT_EQ(form.GetTag(), "FeedbackSentToDevelopersTrustpilot");

    Child<QRadioButton>("supportRadioButton")->click();
    EXPECT_EQ(form.GetFeedbackType(), 2);
    EXPECT_FALSE(ReviewOffered());
    EXPECT_FALSE(Child<QCheckBox>("writeReviewCheckBox")->isChecked()) << "hiding the offer clears its box";
    EXPECT_EQ(form.GetTag(), "FeedbackSentToSupport");

    Child<QRadioButton>("developersRadioButton")->click();
    EXPECT_TRUE(ReviewOffered()) << "the rating is kept";
    EXPECT_EQ(form.GetTag(), "FeedbackSentToDevelopers");
    ClickPoint(0);
    EXPECT_FALSE(ReviewOffered());
}

TEST_F(FeedbackForm, HoverStylesThePointsUpToTheMouseAndLeavingRestoresTheClickedOnes)
{
    auto hints = [this] {
        QStringList list;
        for (int i = 0; i < 5; ++i)
            list << Child<QLabel>(QStringLiteral("ratingLabel_%1").arg(i).toLatin1())->property("styleHint").toString();
        return list;
    };
    auto* third = Child<QLabel>("ratingLabel_2");
    EXPECT_EQ(Child<QLabel>("ratingLabel_0")->property("positionHint").toString(), "firstRatingLabel");
    EXPECT_EQ(Child<QLabel>("ratingLabel_4")->property("positionHint").toString(), "lastRatingLabel");
    ClickPoint(1);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(third, &enter);
    EXPECT_EQ(hints(), QStringList({"hovered", "hovered", "hovered", "", ""}));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(third, &leave);
    EXPECT_EQ(hints(), QStringList({"checked", "checked", "", "", ""}));
}

TEST_F(FeedbackForm, SendOpensTheReviewPageWhenAskedAndAcceptsTheForm)
{
    for (const bool review : {false, true})
    {
        FeedbackDialog dialog(stores.customization, links, links, nullptr);
        links->opened.clear();
        dialog.findChild<QCheckBox*>("privacyPolicyCheckBox")->setChecked(true);
        dialog.findChild<QPlainTextEdit*>("messageTextEdit")->setPlainText("Nice");
        QTest::keyClicks(dialog.findChild<QLineEdit*>("emailLineEdit"), "user@mail.example");
        QTest::mouseClick(dialog.findChild<QLabel*>("ratingLabel_4"), Qt::LeftButton);
        dialog.findChild<QCheckBox*>("writeReviewCheckBox")->setChecked(review);
        dialog.findChild<QPushButton*>("sendButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(links->opened, review ? QStringList{REVIEW_PAGE} : QStringList());
        EXPECT_EQ(dialog.GetEmail(), "user@mail.example");
        EXPECT_EQ(dialog.GetDescription(), "Nice");
    }
}

// The link label opens what it links to: a configured privacy address other than a web address
// (a script, a local file) leads nowhere.
TEST(FeedbackFormPrivacyLink, OnlyAWebAddressBecomesTheLink)
{
    const struct
    {
        const char* configured;
        const char* href;
    } cases[] = {
        {PRIVACY_PAGE, "href=\"https://lumetra.example/privacy?a=1&amp;b=2\""},
        {"javascript:alert(document.cookie)", "href=\"\""},
        {"file:///etc/passwd", "href=\"\""},
    };
    Testing::SettingsStores stores;
    for (const auto& c : cases)
    {
        auto links = std::make_shared<TestLinks>();
        links->links[URLKeys::PRIVACY_POLICY_URL] = c.configured;
        FeedbackDialog form(stores.customization, links, links, nullptr);
        const QString label = form.findChild<QLabel*>("privacyPolicyLinkLabel")->text();
        EXPECT_TRUE(label.contains(c.href)) << c.configured << ": " << label.toStdString();
    }
}

// The product name and the texts go into rich text escaped; the catalogue's English mends the
// garbled sentence of the consent while its key stays as it was.
TEST_F(FeedbackForm, RichTextsAreEscapedAndTheCatalogueCorrectsTheConsentSentence)
{
    auto customization = std::make_shared<MarkupNameCustomization>(stores.applicationName, stores.productName);
    FeedbackDialog dialog(customization, links, links, nullptr);
    const QString header = dialog.findChild<QLabel*>("headerLabel")->text();
    EXPECT_TRUE(header.contains("Korvel &lt;b&gt;Lumetra&lt;/b&gt; &amp; Co development team")) << header.toStdString();
    EXPECT_EQ(dialog.windowTitle(), "Korvel <b>Lumetra</b> & Co");
    const QString link = dialog.findChild<QLabel*>("privacyPolicyLinkLabel")->text();
    EXPECT_TRUE(link.contains("href=\"https://lumetra.example/privacy?a=1&amp;b=2\"")) << link.toStdString();
    EXPECT_TRUE(dialog.findChild<MLabel*>("privacyPolicyLabel")->originalText().contains("Korvel sing"));

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/RvServiceFeedback_en.qm")));
    QCoreApplication::installTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QString consent = dialog.findChild<MLabel*>("privacyPolicyLabel")->originalText();
    const QString description = dialog.findChild<QLabel*>("descriptionLabel")->text();
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_TRUE(consent.contains("agree to Korvel using your personal data")) << consent.toStdString();
    EXPECT_TRUE(description.contains("all forms of criticism")) << description.toStdString();
}
}

namespace
{
// With the program's style sheet the form is laid out in one piece: every field fits inside it.
// LUMETRA_SCREENSHOT_DIR keeps a picture of it.
TEST(FeedbackFormLook, EveryFieldFitsInsideTheStyledForm)
{
    QFile sheet(QStringLiteral(":/themes/DarkRv/style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    Testing::SettingsStores stores;
    auto links = std::make_shared<TestLinks>();
    links->links[URLKeys::PRIVACY_POLICY_URL] = PRIVACY_PAGE;
    FeedbackDialog form(stores.customization, links, links, nullptr);
    form.show();
    QTest::mouseClick(form.findChild<QLabel*>("ratingLabel_3"), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (const char* name : {"headerLabel", "emailLineEdit", "messageTextEdit", "ratingScale", "privacyPolicyCheckBox",
                             "privacyPolicyLinkLabel", "sendButton", "writeReviewCheckBox"})
    {
        auto* widget = form.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        const QRect inForm(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(form.rect().contains(inForm)) << name;
        EXPECT_FALSE(inForm.isEmpty()) << name;
    }
    if (const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR"); !folder.isEmpty())
        form.grab().save(QString::fromLocal8Bit(folder) + "/FeedbackDialog.png");
    qApp->setStyleSheet(QString());
}
}
