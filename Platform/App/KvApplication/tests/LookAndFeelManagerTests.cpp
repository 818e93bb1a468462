#include "Korvel/App/LookAndFeelManager.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;

class RecordingObserver : public App::ILookAndFeelObserver
{
public:
    void OnLocaleChanged(const std::string& locale) override { calls.push_back("locale " + locale); }
    void OnThemeChanged(const std::string& theme) override { calls.push_back("theme " + theme); }
    std::vector<std::string> calls;
};

class LookAndFeel : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_resources = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/laf-" + info->name();
        QDir().mkpath(m_resources + "/themes/Plain");
        QDir().mkpath(m_resources + "/translations");
        Write("themes/Plain/style.qss", "QWidget { color: red; }");
    }

    void Write(const QString& relative, const QByteArray& content)
    {
        QFile file(m_resources + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    App::LookAndFeelManager Make(std::list<std::string> catalogues = {"qt", "Vistrel", "Missing"})
    {
        return App::LookAndFeelManager(m_resources.toStdString(), "ThemeKey", std::move(catalogues), {});
    }

    QString m_resources;
};

TEST_F(LookAndFeel, LoadsTheThemesStyleSheetAndToleratesMissingCatalogues)
{
    auto manager = Make();
    manager.SetLocaleAndTheme("xx_YY", "Plain");
    EXPECT_EQ(manager.GetCurrentLocale(), "xx_YY");
    EXPECT_EQ(manager.GetCurrentTheme(), "Plain");
    EXPECT_EQ(manager.GetCurrentLookName(), "Plain");
    EXPECT_EQ(manager.GetStyleSheet(), "QWidget { color: red; }");
    EXPECT_EQ(manager.GetInstalledTranslatorCount(), 0u);

    manager.SetLocaleAndTheme("xx_YY", "NoSuchTheme");
    EXPECT_EQ(manager.GetStyleSheet(), "");
}

TEST_F(LookAndFeel, AnEmptyLocaleMeansTheDefaultOne)
{
    auto manager = Make();
    manager.SetLocaleAndTheme("", "Plain");
    EXPECT_EQ(manager.GetCurrentLocale(), manager.GetDefaultLocale());
    EXPECT_EQ(manager.GetDefaultLocale(), "en_US");
}

TEST_F(LookAndFeel, AvailableLocalesAreThoseWithAMainCatalogue)
{
    Write("translations/Vistrel_de_DE.qm", "");
    Write("translations/Other_fr_FR.qm", "");
    auto manager = Make();
    EXPECT_EQ(manager.GetAvailableLocales(), (std::list<std::string>{"de_DE", "en_US"}));
}

TEST_F(LookAndFeel, ObserversHearOnlyWhatChanged)
{
    auto manager = Make();
    RecordingObserver observer;
    manager.RegisterEventHandler(&observer);
    manager.SetLocaleAndTheme("en_US", "Plain");
    manager.SetLocaleAndTheme("en_US", "Plain");
    manager.SetLocale("de_DE");
    manager.UnregisterEventHandler(&observer);
    manager.SetLocale("fr_FR");
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"locale en_US", "theme Plain", "locale de_DE"}));
}

// A catalogue made with lrelease at test time: installed for its locale, removed for another.
TEST_F(LookAndFeel, InstallsTheCataloguesOfTheLocaleAndRemovesThemAgain)
{
    const QString lrelease = QStandardPaths::findExecutable("lrelease");
    if (lrelease.isEmpty())
        GTEST_SKIP() << "lrelease is not installed";
    Write("translations/Vistrel_de_DE.ts",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de_DE\">\n"
          "<context><name>Probe</name><message><source>Hello</source><translation>Hallo</translation></message>"
          "</context>\n</TS>\n");
    ASSERT_EQ(QProcess::execute(lrelease, {"-silent", m_resources + "/translations/Vistrel_de_DE.ts"}), 0);

    auto manager = Make();
    manager.SetLocaleAndTheme("de_DE", "Plain");
    EXPECT_EQ(manager.GetInstalledTranslatorCount(), 1u);
    EXPECT_EQ(QCoreApplication::translate("Probe", "Hello"), "Hallo");

    manager.SetLocale("en_US");
    EXPECT_EQ(manager.GetInstalledTranslatorCount(), 0u);
    EXPECT_EQ(QCoreApplication::translate("Probe", "Hello"), "Hello");
}
}
