#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/LinksGenerator.h"
#include "Korvel/App/LinksManager.h"
#include "Korvel/App/LookAndFeelManager.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/App/SimpleLinksOpener.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
using namespace Korvel;

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    std::vector<QString> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url.toString()); }
};

class Links : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = Lumetra::Testing::TemporaryHome() + "/links-resources";
        QDir().mkpath(QString::fromStdString(folder));
        std::ofstream(folder + "/VistrelCustom.ini")
            << "[Customization]\nGetProductId=lumetra\nGetProductVersion=2.1\n"
               "[Links]\nFAQ_URL_menu=https://example.test/{locale}/faq?p={product}&v={version}\n"
               "CONTACT_SUPPORT_menu=mailto:help@example.test?from={email}\n"
               "SIBLING_EDITOR_URL_editor=https://example.test/{locale}/editor\n";
        setenv("KORVEL_RESOURCES_DIR", folder.c_str(), 1);
        m_customization = std::make_shared<App::CustomizationManager>("VistrelCustom.ini");
        unsetenv("KORVEL_RESOURCES_DIR");
        m_lookAndFeel = std::make_shared<App::LookAndFeelManager>(folder, "", std::list<std::string>(),
                                                                  std::list<std::string>());
        m_lookAndFeel->SetLocaleAndTheme("de_DE", "None");
        m_mail->SetString("LastEmail", "me@example.test");
        m_generator = std::make_shared<App::LinksGenerator>(m_customization, m_lookAndFeel, m_mail);
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
    }

    void TearDown() override
    {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::shared_ptr<App::CustomizationManager> m_customization;
    std::shared_ptr<App::LookAndFeelManager> m_lookAndFeel;
    std::shared_ptr<App::MemorySettingsManager> m_mail = std::make_shared<App::MemorySettingsManager>();
    std::shared_ptr<App::LinksGenerator> m_generator;
    UrlRecorder m_recorder;
};

TEST_F(Links, AddressesComeFromTheLinksSectionWithPlaceholdersFilled)
{
    EXPECT_EQ(m_generator->GetLink(URLKeys::FAQ_URL_menu), "https://example.test/de_DE/faq?p=lumetra&v=2.1");
    EXPECT_EQ(m_generator->GetLink(URLKeys::CONTACT_SUPPORT_menu), "mailto:help@example.test?from=me@example.test");
    EXPECT_EQ(m_generator->GetLink(URLKeys::SIBLING_EDITOR_URL_editor), "https://example.test/de_DE/editor")
        << "the editor window's link has its key though the shared table holds no row for it";
    EXPECT_EQ(m_generator->GetLink(URLKeys::HOMEPAGE_URL), "");
    EXPECT_EQ(m_generator->GetLink(static_cast<URLKeys>(7)), "");
}

TEST_F(Links, TheManagerOpensLinksThroughTheDesktop)
{
    App::LinksManager manager(m_generator, std::make_shared<App::SimpleLinksOpener>(m_generator));
    EXPECT_TRUE(manager.OpenLink(URLKeys::FAQ_URL_menu));
    EXPECT_TRUE(manager.OpenUrl("https://example.test/direct"));
    EXPECT_EQ(m_recorder.opened, (std::vector<QString>{"https://example.test/de_DE/faq?p=lumetra&v=2.1",
                                                       "https://example.test/direct"}));
}

TEST_F(Links, ALinkWithoutAddressOpensNothingAndSaysSo)
{
    App::SimpleLinksOpener opener(m_generator);
    Testing::LogCapture log;
    EXPECT_FALSE(opener.OpenLink(URLKeys::HOMEPAGE_URL));
    EXPECT_FALSE(opener.OpenUrl("not a url"));
    EXPECT_EQ(log.Count("No address for link id 18"), 1);
    EXPECT_TRUE(m_recorder.opened.empty());
}

TEST(LinkKeys, TheTableHoldsTheListedIdsOnly)
{
    EXPECT_EQ(g_UrlKeysMap.size(), 57u);
    EXPECT_EQ(g_UrlKeysMap.count(URLKeys::SIBLING_EDITOR_URL_editor), 0u);
    EXPECT_EQ(g_UrlKeysMap.at(URLKeys::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip),
              "INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip");
    EXPECT_EQ(static_cast<int>(URLKeys::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip), 60);
    EXPECT_EQ(g_UrlKeysMap.count(static_cast<URLKeys>(62)), 0u);
}
}

#include "LinksTests.moc"
