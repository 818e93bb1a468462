#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Testing/Settings/StoreNames.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "SettingsManagers/ApplicationSettingsManager.h"
#include "SettingsManagers/MailSettingsManager.h"
#include "SettingsManagers/ProductSettingsManager.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Korvel;
using Korvel::Testing::StoreFilePath;
using Korvel::Testing::TestCustomization;
using Korvel::Testing::UniqueStoreName;

namespace
{
TEST(SettingsManagers, WithAnEmptyProductIdTheProductStoreIsTheApplicationStore)
{
    auto customization = std::make_shared<TestCustomization>(UniqueStoreName("App"), "");
    auto application = std::make_shared<Rv::ApplicationSettingsManager>(customization);
    Rv::ProductSettingsManager product(customization, application);

    product.SetString("locale", "de_DE");
    EXPECT_EQ(application->GetString("locale", ""), "de_DE");
    application->SetInt("shared", 3);
    EXPECT_EQ(product.GetInt("shared", 0), 3);
}

TEST(SettingsManagers, WithAProductIdTheTwoStoresAreSeparateFiles)
{
    const std::string applicationName = UniqueStoreName("App");
    const std::string productName = UniqueStoreName("Product");
    auto customization = std::make_shared<TestCustomization>(applicationName, productName);
    auto application = std::make_shared<Rv::ApplicationSettingsManager>(customization);
    Rv::ProductSettingsManager product(customization, application);

    product.SetString("locale", "de_DE");
    application->SetInt("count", 1);
    EXPECT_FALSE(application->Contains("locale"));
    EXPECT_FALSE(product.Contains("count"));
    EXPECT_NE(product.GetWrappedStore(), application->GetWrappedStore());
    EXPECT_TRUE(QFileInfo::exists(StoreFilePath(applicationName)));
    EXPECT_TRUE(QFileInfo::exists(StoreFilePath(productName)));
}

TEST(SettingsManagers, TheMailStoreIsNamedMailWhateverTheCustomization)
{
    EXPECT_EQ(App::ISettingsManager::NAME_EMAIL_SETTINGS, "Mail");
    Rv::MailSettingsManager mail;
    mail.SetString("LastEmail", "user@example.org");
    EXPECT_TRUE(QFileInfo::exists(StoreFilePath("Mail")));
    EXPECT_EQ(Rv::MailSettingsManager().GetString("LastEmail", ""), "user@example.org");
}

TEST(SettingsManagers, ANullCollaboratorIsRefused)
{
    auto customization = std::make_shared<TestCustomization>(UniqueStoreName("App"), "");
    EXPECT_THROW(Rv::ApplicationSettingsManager(nullptr), std::logic_error);
    EXPECT_THROW(Rv::ProductSettingsManager(customization, nullptr), std::logic_error);
}

// Forwards to whatever store it is given, as the three wrappers do.
class Wrapper : public Rv::AbstractSettingsManagerWrapper<Rv::IApplicationSettingsManager>
{
public:
    explicit Wrapper(std::shared_ptr<App::ISettingsManager> store) : AbstractSettingsManagerWrapper(std::move(store)) {}
};

class FailingStore : public App::MemorySettingsManager
{
public:
    void SetInt(const std::string&, int) override { throw std::runtime_error("store failed"); }
};

TEST(SettingsManagers, TheWrapperForwardsEveryOperationWithItsResultsAndExceptions)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    Wrapper wrapper(store);
    wrapper.SetBool("b", true);
    wrapper.SetInt("g/i", 2);
    wrapper.SetString("g/s", "x");
    wrapper.SetByteArray("y", {1});
    wrapper.SetInt64("l", 5);
    wrapper.SetDouble("d", 0.5);
    EXPECT_TRUE(store->GetBool("b", false));
    EXPECT_EQ(wrapper.GetInt("g/i", 0), 2);
    EXPECT_EQ(wrapper.GetString("g/s", ""), "x");
    EXPECT_EQ(wrapper.GetByteArray("y", {}), std::vector<std::uint8_t>{1});
    EXPECT_EQ(wrapper.GetInt64("l", 0), 5);
    EXPECT_EQ(wrapper.GetDouble("d", 0), 0.5);
    EXPECT_TRUE(wrapper.ContainsGroup("g"));
    EXPECT_EQ(wrapper.GetGroupKeys("g"), (std::vector<std::string>{"i", "s"}));
    wrapper.Remove("b");
    EXPECT_FALSE(store->Contains("b"));

    Wrapper failing(std::make_shared<FailingStore>());
    EXPECT_THROW(failing.SetInt("k", 1), std::runtime_error);
}
}
