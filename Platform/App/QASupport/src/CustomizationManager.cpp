/*
 * Implements the test-run wrapper as a pair of sources: an optional config file and the product's
 * manager. The file is opened once, during construction, and an open failure is turned into a null
 * pointer there, so later code only has to test that pointer. GetProductVersion asks the file
 * first and falls back to the product; the remaining methods are plain one-line forwards that
 * never look at the file. A new method of the interface needs a forward here as well, or, if tests
 * are to control it, a lookup shaped like the one in GetProductVersion.
 */
#include "Korvel/QA/CustomizationManager.h"

#include "Korvel/App/ConfigFile.h"

#include <glog/logging.h>

namespace Korvel::QA
{
namespace
{
// Looked up without a section name; the tests write it under [Customization].
const char PRODUCT_VERSION_KEY[] = "GetProductVersion";

// Gives the opened file, or null when opening fails with OpenFileError. Only that exception is
// caught: another one thrown by the ConfigFile constructor leaves this function and the manager's
// constructor with it, so no manager comes into being.
std::unique_ptr<Korvel::App::ConfigFile> OpenTestFile(const Korvel::ioPath& path)
{
    try
    {
        return std::make_unique<Korvel::App::ConfigFile>(path);
    }
    catch (const Korvel::App::ConfigFile::OpenFileError&)
    {
        // The only place that reports the failure. It runs once for each manager constructed,
        // because nothing tries to open the file again later.
        LOG(ERROR) << "Cannot open testing customization config file: " << path.utf8string();
        return nullptr;
    }
}
}

// The state behind the manager. Neither member is replaced after construction, so the choice
// between file and product depends only on what the file holds.
struct CustomizationManager::Impl
{
    // Shared with the caller, which keeps the product's manager alive at least as long as this
    // wrapper.
    std::shared_ptr<Korvel::App::ICustomizationManager> product;
    // Null when the file could not be opened; test it before each use.
    std::unique_ptr<Korvel::App::ConfigFile> testFile;
};

// Impl is filled by position, so the order of the two initializers must follow the order of its
// members.
CustomizationManager::CustomizationManager(const Korvel::ioPath& testFile,
                                           const std::shared_ptr<Korvel::App::ICustomizationManager>& product)
    : m_impl(new Impl{product, OpenTestFile(testFile)})
{
}

// Defaulted here and not in the header, because destroying m_impl needs the complete Impl.
CustomizationManager::~CustomizationManager() = default;

// Two conditions lead to the file's value: the file was opened and it contains the key. With
// GetProductVersion=1.2.3 the text is split at "." and gives Version(1, 2, 3). With no file, or a
// file holding only Other=1, the product's version is returned.
Core::Version CustomizationManager::GetProductVersion() const
{
    // The pointer test has to come first, since testFile is null after a failed open. Contains
    // keeps GetString from being asked for a key that is not there.
    if (m_impl->testFile && m_impl->testFile->Contains(PRODUCT_VERSION_KEY))
        return Core::Util::VersionFromString(m_impl->testFile->GetString(PRODUCT_VERSION_KEY), ".");
    return m_impl->product->GetProductVersion();
}

void CustomizationManager::SetCurrentLocale(const std::string& locale) { m_impl->product->SetCurrentLocale(locale); }
// Hands out the product's reader, not the test file, so code that reads keys through it does not
// see the test file's entries.
std::shared_ptr<const Korvel::App::ConfigFile> CustomizationManager::GetReader() const { return m_impl->product->GetReader(); }
void CustomizationManager::UpdateControls(QObject* root) const { m_impl->product->UpdateControls(root); }
std::string CustomizationManager::GetOrganizationId() const { return m_impl->product->GetOrganizationId(); }
std::string CustomizationManager::GetOrganizationName() const { return m_impl->product->GetOrganizationName(); }
std::string CustomizationManager::GetPartnerName() const { return m_impl->product->GetPartnerName(); }
std::string CustomizationManager::GetBuildName() const { return m_impl->product->GetBuildName(); }
// Asks the product directly and does not go through the GetProductVersion above, so the two can
// disagree while a test version is in force.
std::string CustomizationManager::GetProductFullVersion() const { return m_impl->product->GetProductFullVersion(); }
std::string CustomizationManager::GetProductId() const { return m_impl->product->GetProductId(); }
std::string CustomizationManager::GetProductName() const { return m_impl->product->GetProductName(); }
std::string CustomizationManager::GetProductNameVersioned() const { return m_impl->product->GetProductNameVersioned(); }
std::string CustomizationManager::GetProductNonLocalizedName() const { return m_impl->product->GetProductNonLocalizedName(); }
std::string CustomizationManager::GetProductNameWithOrganization() const { return m_impl->product->GetProductNameWithOrganization(); }
std::string CustomizationManager::GetProductNameAbout() const { return m_impl->product->GetProductNameAbout(); }
std::string CustomizationManager::GetProductNameWithOrgVersioned() const { return m_impl->product->GetProductNameWithOrgVersioned(); }
std::string CustomizationManager::GetApplicationId() const { return m_impl->product->GetApplicationId(); }
std::string CustomizationManager::GetApplicationName() const { return m_impl->product->GetApplicationName(); }
std::string CustomizationManager::GetApplicationTitle() const { return m_impl->product->GetApplicationTitle(); }
std::string CustomizationManager::GetApplicationBaseTitle() const { return m_impl->product->GetApplicationBaseTitle(); }
std::string CustomizationManager::GetApplicationIconFilename() const { return m_impl->product->GetApplicationIconFilename(); }
std::string CustomizationManager::GetApplicationAutoLaunchId() const { return m_impl->product->GetApplicationAutoLaunchId(); }
std::string CustomizationManager::GetApplicationInteractionId() const { return m_impl->product->GetApplicationInteractionId(); }
std::string CustomizationManager::GetModuleName() const { return m_impl->product->GetModuleName(); }
std::string CustomizationManager::GetProductSettingsId() const { return m_impl->product->GetProductSettingsId(); }
std::string CustomizationManager::GetApplicationSettingsId() const { return m_impl->product->GetApplicationSettingsId(); }
bool CustomizationManager::AlwaysCheckForUpdates() const { return m_impl->product->AlwaysCheckForUpdates(); }
bool CustomizationManager::BuildIsSE() const { return m_impl->product->BuildIsSE(); }
bool CustomizationManager::IsStandalone() const { return m_impl->product->IsStandalone(); }
std::string CustomizationManager::GetSupportEmailAddress() const { return m_impl->product->GetSupportEmailAddress(); }
std::string CustomizationManager::GetTrackerInitializerString() const { return m_impl->product->GetTrackerInitializerString(); }
std::string CustomizationManager::GetCustomAboutCaption() const { return m_impl->product->GetCustomAboutCaption(); }
bool CustomizationManager::IsDevelopersListConfigured() const { return m_impl->product->IsDevelopersListConfigured(); }
int CustomizationManager::GetStoreType() const { return m_impl->product->GetStoreType(); }
bool CustomizationManager::IsStatisticsDisabled() const { return m_impl->product->IsStatisticsDisabled(); }
bool CustomizationManager::IsUpdatesDisabled() const { return m_impl->product->IsUpdatesDisabled(); }
std::string CustomizationManager::GetUrlOnFirstStart() const { return m_impl->product->GetUrlOnFirstStart(); }
bool CustomizationManager::RegisterEmailOnFirstStart() const { return m_impl->product->RegisterEmailOnFirstStart(); }
std::string CustomizationManager::GetProjectFileExtension() const { return m_impl->product->GetProjectFileExtension(); }
std::string CustomizationManager::GetSingleInstanceId() const { return m_impl->product->GetSingleInstanceId(); }
std::string CustomizationManager::GetProjectDefaultRootFolderName() const { return m_impl->product->GetProjectDefaultRootFolderName(); }
std::string CustomizationManager::GetSOPluginsList() const { return m_impl->product->GetSOPluginsList(); }
bool CustomizationManager::GetSOHideHomepage() const { return m_impl->product->GetSOHideHomepage(); }
bool CustomizationManager::GetSOEnableUpdate() const { return m_impl->product->GetSOEnableUpdate(); }
bool CustomizationManager::GetSOEnableStaticstic() const { return m_impl->product->GetSOEnableStaticstic(); }
bool CustomizationManager::GetSMStandalone() const { return m_impl->product->GetSMStandalone(); }
}
