/*
 * Runs real notices through the helper and examines the dialog's texts and links directly.
 * ShowInfoMessage blocks in a modal loop, so whatever must happen to an open notice is scheduled
 * by timer beforehand: an answerer clicks a button, or a single shot acts inside the loop. Fakes
 * record the opened links and supply the support address.
 */
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodDialog.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"

#include "Korvel/App/ILinksOpener.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "ParentProvider/ParentProvider.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Korvel;
using Rv::UI::AutoSwitchCaptureMethodDialog;
using Rv::UI::AutoSwitchCaptureMethodHelper;

// Keeps keys and addresses in separate lists, so a test can tell which of the two calls a widget
// led to.
class RecordingLinksOpener : public App::ILinksOpener
{
public:
    bool OpenLink(URLKeys id) override
    {
        links.push_back(id);
        return true;
    }
    bool OpenUrl(const QString& url) override
    {
        urls.push_back(url);
        return true;
    }
    std::vector<URLKeys> links;
    std::vector<QString> urls;
};

class SupportCustomization : public Testing::TestCustomization
{
public:
    explicit SupportCustomization(std::string address = "mailto:help@example.com")
        : TestCustomization("Application", "Product")
        , m_address(std::move(address))
    {
    }
    std::string GetSupportEmailAddress() const override { return m_address; }

private:
    std::string m_address;
};

// While it lives, clicks the named button of every notice that comes up modally.
class NoticeAnswerer
{
public:
    // The timer fires inside the notice's own event loop, where the blocked test cannot act. The
    // name is captured as a pointer and must outlive this object, as a string literal does.
    explicit NoticeAnswerer(const char* button)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            auto* notice = qobject_cast<AutoSwitchCaptureMethodDialog*>(QApplication::activeModalWidget());
            // A closed notice may still be around at the next tick and must not count twice. The
            // guarded pointer becomes null with the notice, so a later one at the same address is
            // still answered.
            if (!notice || notice == m_answered)
                return;
            m_answered = notice;
            ++shown;
            notice->findChild<QPushButton*>(button)->click();
        });
        m_timer.start(10);
    }
    int shown = 0;

private:
    QTimer m_timer;
    QPointer<AutoSwitchCaptureMethodDialog> m_answered;
};

class AutoSwitchNotice : public testing::Test
{
protected:
    std::shared_ptr<RecordingLinksOpener> links = std::make_shared<RecordingLinksOpener>();
    std::shared_ptr<SupportCustomization> customization = std::make_shared<SupportCustomization>();
    std::shared_ptr<Testing::FakeLookAndFeel> lookAndFeel = std::make_shared<Testing::FakeLookAndFeel>();
    // Built from the three members above, which must stay declared before it. Its parent provider
    // has had no parent pushed.
    AutoSwitchCaptureMethodHelper helper{links, customization, lookAndFeel, std::make_shared<Rv::UI::ParentProvider>()};
};

TEST_F(AutoSwitchNotice, ShowsOncePerArmingAndNeverWhileBlocked)
{
    NoticeAnswerer answerer("closeButton");
    // Never armed so far, so nothing may appear.
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 0);

    helper.BlockDisplayMessage();
    helper.BlockDisplayMessage();
    // Armed under two blocks. The first unblock lowers the count from 2 to 1, so the second
    // request is refused as well.
    helper.SetAutoSwitchEnabled(true);
    helper.ShowInfoMessage();
    helper.UnblockDisplayMessage();
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 0);

    // The count goes from 1 to 0 and the surplus call leaves it there. The arming has survived
    // both refused requests, so one notice appears and uses it up.
    helper.UnblockDisplayMessage();
    helper.UnblockDisplayMessage();
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 1);
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 1);

    // A surplus unblock above left no debt: one block blocks again.
    helper.SetAutoSwitchEnabled(true);
    helper.BlockDisplayMessage();
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 1);
}

TEST_F(AutoSwitchNotice, VideoPreferencesClosesTheNoticeAndAsksForTheSettingsBeforeShowReturns)
{
    QSignalSpy settingsRequests(&helper, &AutoSwitchCaptureMethodHelper::OpenSettingsGeneralTab);
    NoticeAnswerer answerer("videoSettingsButton");
    helper.SetAutoSwitchEnabled(true);
    helper.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 1);
    // Checked without running the event loop again, so the signal must have come during the call
    // above.
    EXPECT_EQ(settingsRequests.count(), 1);
}

// A notice asked for while one is open (another module activated meanwhile) does not stack on
// the open one.
TEST_F(AutoSwitchNotice, ANoticeAskedForWhileOneIsOpenDoesNotStackOnIt)
{
    std::unique_ptr<NoticeAnswerer> answerer;
    helper.SetAutoSwitchEnabled(true);
    // Fires in the loop of the first notice. The answerer is created only here, so that notice is
    // certainly open when the second request comes. The request must return at once; a stacked
    // notice would be answered too and raise the count to 2.
    QTimer::singleShot(0, [&] {
        answerer = std::make_unique<NoticeAnswerer>("closeButton");
        helper.ShowInfoMessage();
    });
    helper.ShowInfoMessage();
    ASSERT_NE(answerer, nullptr);
    EXPECT_EQ(answerer->shown, 1);
}

// The window the notice belongs to may close while the notice is open: it takes the notice
// along, and the helper does not touch the notice afterwards.
TEST_F(AutoSwitchNotice, AParentThatGoesWhileTheNoticeIsOpenTakesItAlong)
{
    auto parents = std::make_shared<Rv::UI::ParentProvider>();
    auto* window = new QWidget;
    parents->PushParent(window);
    AutoSwitchCaptureMethodHelper owned{links, customization, lookAndFeel, parents};
    owned.SetAutoSwitchEnabled(true);
    QPointer<AutoSwitchCaptureMethodDialog> notice;
    QTimer::singleShot(0, [&] {
        notice = qobject_cast<AutoSwitchCaptureMethodDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->parentWidget(), window);
        // Deletes the notice as a child of the window, in the middle of its exec, which then
        // returns to the helper.
        delete window;
    });
    owned.ShowInfoMessage();
    // Carries out deferred deletions now, so that one posted by the helper would take effect
    // within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
    // Disarmed all the same.
    NoticeAnswerer answerer("closeButton");
    owned.ShowInfoMessage();
    EXPECT_EQ(answerer.shown, 0);
}

TEST_F(AutoSwitchNotice, ShowsTheSupportAddressWithoutTheSchemeAndOpensItWithIt)
{
    // Never shown: the constructor already fills in the texts, and the connections work without a
    // modal loop.
    AutoSwitchCaptureMethodDialog notice(links, customization, lookAndFeel, nullptr);
    auto* support = notice.findChild<QLabel*>("supportLinkLabel");
    ASSERT_NE(support, nullptr);
    EXPECT_TRUE(support->text().contains("href=\"mailto:help@example.com\""));
    EXPECT_TRUE(support->text().contains(">help@example.com</a>"));

    // Stands in for a click on the link; the label emits the same signal with the address from its
    // href.
    emit support->linkActivated("mailto:help@example.com");
    notice.findChild<QPushButton*>("instructionButton")->click();
    EXPECT_EQ(links->urls, std::vector<QString>{"mailto:help@example.com"});
    EXPECT_EQ(links->links, std::vector<URLKeys>{URLKeys::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip});
}

// The link of a rich-text label as Qt reads it: its shown text and its address.
std::pair<QString, QString> ShownLink(const QLabel& label)
{
    // Parsing the text tests the escaping by its result, not by its spelling. The first anchor
    // fragment is returned, or two empty strings when there is no link.
    QTextDocument document;
    document.setHtml(label.text());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
        {
            if (fragment.fragment().charFormat().isAnchor())
                return {fragment.fragment().text(), fragment.fragment().charFormat().anchorHref()};
        }
    }
    return {};
}

TEST_F(AutoSwitchNotice, ASupportAddressWithMarkupCharactersIsShownAndLinkedAsWritten)
{
    // The quotes could end the href attribute, the tags could become markup, and the ampersand
    // could start an entity. Shown text and address must keep them all, differing by the scheme
    // alone.
    const std::string address = "mailto:\"help\"<i>x</i>@example.com?subject=A&B";
    AutoSwitchCaptureMethodDialog notice(links, std::make_shared<SupportCustomization>(address), lookAndFeel, nullptr);

    const auto [shown, href] = ShownLink(*notice.findChild<QLabel*>("supportLinkLabel"));
    EXPECT_EQ(shown, "\"help\"<i>x</i>@example.com?subject=A&B");
    EXPECT_EQ(href, QString::fromStdString(address));
}

TEST(AutoSwitchNoticeHelper, RefusesANullCollaborator)
{
    // The other three collaborators are valid, so the exception can be put down to the null links
    // opener.
    EXPECT_THROW(AutoSwitchCaptureMethodHelper(nullptr, std::make_shared<SupportCustomization>(),
                                               std::make_shared<Testing::FakeLookAndFeel>(),
                                               std::make_shared<Rv::UI::ParentProvider>()),
                 std::logic_error);
}
}
