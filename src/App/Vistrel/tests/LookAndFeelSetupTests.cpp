#include "Vistrel/IoCBuilder.h"
#include "Vistrel/LookAndFeelObserver.h"
#include "Vistrel/StyleSheet.h"

#include "IoC/IoCUtils.h"
#include "Korvel/ClientAPI/PresetStorage.h"
#include "Korvel/Core/LocalizationManager.h"
#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace Korvel;

// A resources folder of the test's own, with a theme whose style sheet is not plain ASCII.
class LookAndFeelSetup : public testing::Test
{
protected:
    void SetUp() override
    {
        m_resources = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/resources";
        QDir().mkpath(m_resources + "/themes/DarkRv");
        QFile sheet(m_resources + "/themes/DarkRv/style.qss");
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write(StyleSheet().toUtf8());
        setenv("KORVEL_RESOURCES_DIR", m_resources.toUtf8().constData(), 1);
    }

    void TearDown() override { unsetenv("KORVEL_RESOURCES_DIR"); }

    static QString StyleSheet() { return QString::fromUtf8("QLabel#ümlaut { qproperty-text: \"Größe – 10 €\"; }"); }

    std::shared_ptr<Hypodermic::Container> NewContainerWithStoredLocale(const std::string& locale)
    {
        auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
        auto productStore = container->resolve<Rv::IProductSettingsManager>();
        if (locale.empty())
            productStore->Remove(App::ILookAndFeelManager::locale);
        else
            productStore->SetString(App::ILookAndFeelManager::locale, locale);
        return container;
    }

    QString m_resources;
};

TEST_F(LookAndFeelSetup, AppliesTheStoredLocaleAndTheThemeOnceAndStoresTheLocale)
{
    const auto container = NewContainerWithStoredLocale("de_DE");
    Testing::LogCapture log;

    const auto manager = container->resolve<App::ILookAndFeelManager>();
    EXPECT_EQ(manager, container->resolve<App::ILookAndFeelManager>());

    EXPECT_EQ(manager->GetCurrentLocale(), "de_DE");
    EXPECT_EQ(manager->GetCurrentTheme(), "DarkRv");
    EXPECT_EQ(container->resolve<Rv::IProductSettingsManager>()->GetString("locale", ""), "de_DE");
    const auto customization = std::dynamic_pointer_cast<App::CustomizationManager>(
        container->resolve<App::ICustomizationManager>());
    ASSERT_NE(customization, nullptr);
    EXPECT_EQ(customization->GetCurrentLocale(), "de_DE");
    EXPECT_EQ(log.Count("Current theme="), 1);
    EXPECT_EQ(log.Count("Current theme=DarkRv, current locale=de_DE"), 1);
    const QString styleSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    EXPECT_TRUE(QApplication::style()->inherits("Korvel::Rv::UI::RvStyle"));
    qApp->setStyleSheet(styleSheet);
}

TEST_F(LookAndFeelSetup, WithoutAStoredLocaleTheDefaultLocaleIsAppliedAndStored)
{
    const auto container = NewContainerWithStoredLocale("");
    const auto manager = container->resolve<App::ILookAndFeelManager>();
    EXPECT_EQ(manager->GetCurrentLocale(), manager->GetDefaultLocale());
    EXPECT_EQ(container->resolve<Rv::IProductSettingsManager>()->GetString("locale", ""), manager->GetDefaultLocale());
}

// A catalogue of the program's language that knows one preset name and one core text.
class GermanCatalogue : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString key = QString::fromUtf8(context) + "|" + QString::fromUtf8(source);
        if (key == "presets|MP4 (H.264, AAC)")
            return QString::fromUtf8("MP4 (H.264, AAC) für das Web");
        if (key == "core|Stereo")
            return QString::fromUtf8("Stereo (zweikanalig)");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// After the set-up the media framework's texts follow the program's catalogues: preset names
// through the "presets" domain, the core's keys through the "core" domain.
TEST_F(LookAndFeelSetup, MediaFrameworkTextsFollowTheProgramsLanguage)
{
    const auto container = NewContainerWithStoredLocale("de_DE");
    container->resolve<App::ILookAndFeelManager>();
    GermanCatalogue catalogue;
    QCoreApplication::installTranslator(&catalogue);

    const auto presets = ClientAPI::PresetStorage::Create();
    presets->LoadPresets(ioPath(Lumetra::Testing::TemporaryHome() + "/no-resources/Presets-utf8-vistrel.json"), ioPath());
    EXPECT_EQ(presets->LocalizedName("mp4_h_264"), "MP4 (H.264, AAC) für das Web");
    EXPECT_EQ(presets->LocalizedName("mkv_h_264"), "MKV (H.264, AAC)");
    EXPECT_EQ(Core::GetLocalizationManagerForDomain("core")->Lookup("stereo", ""), "Stereo (zweikanalig)");
    EXPECT_EQ(Core::GetLocalizationManagerForDomain("core")->Lookup("mono", ""), "Mono");
    QCoreApplication::removeTranslator(&catalogue);
}

// The style sheet reaches the application as UTF-8, at set-up and when start-up applies it again.
TEST_F(LookAndFeelSetup, StyleSheetIsReadAsUtf8)
{
    const auto container = NewContainerWithStoredLocale("en_US");
    const auto manager = container->resolve<App::ILookAndFeelManager>();
    EXPECT_EQ(qApp->styleSheet(), StyleSheet());

    qApp->setStyleSheet(QString());
    Rv::ApplyStyleSheet(*qApp, *manager);
    EXPECT_EQ(qApp->styleSheet(), StyleSheet());
    qApp->setStyleSheet(QString());
}

// The set-up runs inside a container resolution and must not run other pending work there.
TEST_F(LookAndFeelSetup, PendingEventsDoNotRunDuringTheSetUp)
{
    const auto container = NewContainerWithStoredLocale("en_US");
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    container->resolve<App::ILookAndFeelManager>();
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// Why the set-up does not process events: an event handler that resolves a weak singleton whose
// creation is still running re-enters that creation. The container refuses it (a circular
// dependency thrown into the event handler, that is through Qt's event loop); without that
// check a second object of the "single" type would be built.
struct SlowSingleton
{
    SlowSingleton()
    {
        ++constructed;
        QCoreApplication::processEvents();
    }
    static int constructed;
};
int SlowSingleton::constructed = 0;

TEST(WeakSingletonReentry, ProcessingEventsInsideACreationReentersIt)
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(
        Rv::WeakSingletonAutowireableFactory<Rv::AutowireableTypeWrapper<SlowSingleton>, SlowSingleton>());
    const auto container = builder.build();
    bool reentered = false;
    std::string failure;
    QTimer::singleShot(0, qApp, [&] {
        reentered = SlowSingleton::constructed == 1;
        try
        {
            container->resolve<SlowSingleton>();
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
    });
    const auto first = container->resolve<SlowSingleton>();
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(reentered);
    EXPECT_NE(failure.find("Circular dependency"), std::string::npos) << failure;
}

TEST(LookAndFeelObserver, PassesLocaleChangesToTheCustomizationWhileItLives)
{
    auto customization = std::make_shared<App::CustomizationManager>("none.ini");
    Rv::LookAndFeelObserver observer{std::weak_ptr<App::ICustomizationManager>(customization)};
    observer.OnLocaleChanged("fr_FR");
    EXPECT_EQ(customization->GetCurrentLocale(), "fr_FR");
    observer.OnThemeChanged("Light");
    EXPECT_EQ(customization->GetCurrentLocale(), "fr_FR");
    customization.reset();
    observer.OnLocaleChanged("it_IT");
}
}
