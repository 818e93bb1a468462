// The feature-request window.

#include "LauncherTestSupport.h"

#include "Korvel/Rv/UI/FeatureRequestWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace
{
using namespace LauncherTesting;
using Rv::UI::FeatureRequestWindow;

class FeatureRequestWindowTest : public LauncherFixture
{
protected:
    QTextEdit* Form() const { return window.findChild<QTextEdit*>("featureRequestForm"); }
    QPushButton* Send() const { return window.findChild<QPushButton*>("sendButton"); }

    // Built with the fixture object, so before SetUp runs, and new for each test.
    FeatureRequestWindow window{nullptr};
};

TEST_F(FeatureRequestWindowTest, SendIsEnabledForOneToTwoThousandCodeUnitsAndTheTextIsNeverCut)
{
    ASSERT_NE(Form(), nullptr);
    EXPECT_FALSE(Send()->isEnabled()) << "disabled when opened";
    EXPECT_EQ(window.focusWidget(), Form()) << "typing goes to the text, not to the close button";
    EXPECT_EQ(Form()->placeholderText(), "What do you miss?!");
    // The limit counts UTF-16 code units, as QString::size does: 1001 emoji make 2002 units and
    // disable the button. A single space is enough, so blanks are not trimmed before the check.
    const std::pair<QString, bool> cases[] = {
        {" ", true},
        {QString(2000, 'a'), true},
        {QString(2001, 'a'), false},
        {QString(1000, QChar(0x1F600)).left(2000), true},  // surrogate pairs count as two units
        {QString::fromUtf8("\xF0\x9F\x98\x80").repeated(1001), false},
        {QString(), false},
    };
    for (const auto& [text, enabled] : cases)
    {
        Form()->setPlainText(text);
        EXPECT_EQ(Send()->isEnabled(), enabled) << text.size();
        // Checked for the overlong texts too: they disable the button but stay whole.
        EXPECT_EQ(window.GetFeatureDetails(), text);
    }
}

TEST_F(FeatureRequestWindowTest, SendAcceptsAndCloseOrEscapeReject)
{
    const auto run = [&](const std::function<void()>& act) {
        // exec blocks, so the typing and the action are queued first and run inside its event
        // loop. The same window is run three times, with the text set anew each time.
        QTimer::singleShot(0, [&] {
            Form()->setPlainText("  more cats  ");
            act();
        });
        return window.exec();
    };
    EXPECT_EQ(run([&] { Send()->click(); }), QDialog::Accepted);
    // The outer blanks come back unchanged.
    EXPECT_EQ(window.GetFeatureDetails(), "  more cats  ");
    EXPECT_EQ(run([&] { window.findChild<QPushButton*>("closeButton")->click(); }), QDialog::Rejected);
    EXPECT_EQ(run([&] { QTest::keyClick(&window, Qt::Key_Escape); }), QDialog::Rejected);
}

TEST_F(FeatureRequestWindowTest, TheStyleSheetsLineHeightIsInTheDescriptionAndALanguageChangeKeepsTheText)
{
    // A qproperty- value is applied when a widget is polished, so the test makes a new window
    // after extending the sheet instead of using the fixture's.
    qApp->setStyleSheet(qApp->styleSheet() + "\n#FeatureRequestWindow { qproperty-lineHeight: 150; }");
    FeatureRequestWindow styled(nullptr);
    auto* description = styled.findChild<QLabel*>("whatDoYouWantDescriptionLabel");
    EXPECT_TRUE(description->text().startsWith("<p style=\"line-height:150%\">")) << description->text().toStdString();
    EXPECT_EQ(styled.findChild<QLabel*>("whatDoYouWantLabel")->text(), "What do you WANT ?!");

    styled.findChild<QTextEdit*>("featureRequestForm")->setPlainText("typed");
    styled.setProperty("lineHeight", 110);
    QEvent change(QEvent::LanguageChange);
    // The event makes the window rebuild its texts: the description now carries 110 instead of
    // 150, while the typed text has to survive.
    QApplication::sendEvent(&styled, &change);
    EXPECT_TRUE(description->text().startsWith("<p style=\"line-height:110%\">"));
    EXPECT_EQ(styled.GetFeatureDetails(), "typed");
    EXPECT_EQ(styled.findChild<QPushButton*>("sendButton")->text(), "Send");
}
}
