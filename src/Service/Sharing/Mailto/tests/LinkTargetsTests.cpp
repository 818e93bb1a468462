// The mail, Telegram and WhatsApp targets as the program runs them: a screenshot or a recording
// is uploaded to the fake cloud exactly as by the Korvel Cloud target, and the desktop is asked to
// open the target's share address with the cloud link as one whole, percent-encoded value.

#include "CloudSharingRig.h"

#include <Korvel/Rv/Sharing/Mailto/MailtoSharing.h>
#include <Korvel/Rv/Sharing/Telegram/TelegramSharing.h>
#include <Korvel/Rv/Sharing/WhatsApp/WhatsAppSharing.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

namespace
{
using namespace CloudSharingTesting;
namespace Sharing = Rv::Service::Sharing;

// A link whose "&", "#", "?" and "%" would cut a share address or add to it if sent as it is.
const QString LINK = QStringLiteral("https://cloud.example/f/a%20b?x=1&y=2#top");

class LinkTargets : public CloudSharingRig
{
protected:
    void SetUp() override
    {
        CloudSharingRig::SetUp();
        AddTarget<Sharing::Mailto::MailtoSharingManager, Sharing::MailtoResultBehaviour>();
        AddTarget<Sharing::Telegram::TelegramSharingManager, Sharing::TelegramResultBehaviour>();
        AddTarget<Sharing::WhatsApp::WhatsAppSharingManager, Sharing::WhatsAppResultBehaviour>();
        fake.Uploads().SetCloudLink(LINK);
    }
};

TEST_F(LinkTargets, EachTargetOpensItsShareAddressWithTheWholeLink)
{
    struct Case
    {
        Type type;
        const char* name;
        QString prefix;
        const char* key;
        bool video;
    };
    const Case cases[] = {
        {Type::Mailto, "Mailto", "mailto:?body=", "body", false},
        {Type::Telegram, "Telegram", "https://telegram.me/share/?url=", "url", false},
        {Type::WhatsApp, "WhatsApp", "https://api.whatsapp.com/send?text=", "text", false},
        {Type::Mailto, "Mailto", "mailto:?body=", "body", true},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.video ? " video" : " screenshot"));
        ends.clear();
        addresses.opened.clear();
        const std::string file = c.video ? ShortClip() : Still();
        manager->ShareFile(ioPath(file), c.type);
        ASSERT_TRUE(WaitForEnds(1, 120000));
        ASSERT_TRUE(SpinUntil([&] { return !addresses.opened.isEmpty(); }, 20000));

        EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, c.type}}));
        ASSERT_EQ(addresses.opened.size(), 1);
        const QString address = addresses.opened[0].toString(QUrl::FullyEncoded);
        ASSERT_TRUE(address.startsWith(c.prefix)) << address.toStdString();
        const QString value = address.mid(c.prefix.size());
        EXPECT_FALSE(value.contains('&') || value.contains('#') || value.contains('?')) << address.toStdString();
        EXPECT_EQ(QUrlQuery(addresses.opened[0]).queryItemValue(c.key, QUrl::FullyDecoded), LINK);
        EXPECT_EQ(QUrlQuery(addresses.opened[0]).queryItems().size(), 1) << "no recipient, no subject";
        EXPECT_TRUE(FilesIn(folder + "/screenshots").empty());
        EXPECT_TRUE(FilesIn(folder + "/results").empty());
        EXPECT_TRUE(fs::exists(file));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "before");
    EXPECT_TRUE(notifications.recorder->shown.empty());
    EXPECT_TRUE(modals.requests.empty());
    QStringList names;
    for (const auto& target : targets)
        names << QStringLiteral("%1 %2").arg(Number(target->GetType())).arg(target->GetSharingName());
    EXPECT_EQ(names, (QStringList{"3 Mailto", "2 Telegram", "1 WhatsApp"}));
}

// Only a web link is sent: anything else ends in the error alert and opens nothing.
TEST_F(LinkTargets, AResultWithoutAWebLinkOpensNothing)
{
    const QStringList notWeb{"", "javascript:alert(1)", "file:///etc/passwd", "mailto:someone@example.com"};
    Sharing::MailtoResultBehaviour behaviour(bundle.ui, parents, player, files, links, customization);
    for (const QString& link : notWeb)
    {
        SCOPED_TRACE(link.toStdString());
        modals.requests.clear();
        Sharing::SharingResultContext result;
        result.context.photo.emplace();
        result.link = QUrl(link);
        behaviour.Process(result, Social::RequestResult::Done);
        EXPECT_TRUE(addresses.opened.isEmpty());
        ASSERT_EQ(modals.requests.size(), 1u);
        EXPECT_EQ(modals.requests[0].kind, "AlertBox");
    }
}
}
