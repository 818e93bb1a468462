/*
 * Wraps a customization manager for test runs: one answer can be replaced from a file, the rest
 * pass through to the wrapped object. The constructor tries to open the file and keeps the result
 * in a private Impl next to the shared product manager. From then on GetProductVersion chooses
 * between the two sources, and the other methods go to the product. Because the product is shared,
 * not copied, changes made through this class are seen by its other holders.
 */
#pragma once

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/ioPath.h"

#include <memory>

namespace Korvel::QA
{
// Customization for test runs: the product version comes from the test file's key
// "GetProductVersion" when it holds one; every other answer is the wrapped manager's.
// A test file that cannot be opened is logged once and then ignored.
class CustomizationManager : public virtual Korvel::App::ICustomizationManager
{
public:
    // `product` must not be null, since the forwarding methods dereference it without a check. An
    // unopenable `testFile` does not make construction fail.
    CustomizationManager(const Korvel::ioPath& testFile,
                         const std::shared_ptr<Korvel::App::ICustomizationManager>& product);
    ~CustomizationManager() override;

    // Changes the locale of the wrapped manager itself, so whoever else holds that object sees the
    // new locale too.
    void SetCurrentLocale(const std::string& locale) override;
    std::shared_ptr<const Korvel::App::ConfigFile> GetReader() const override;
    void UpdateControls(QObject* root) const override;
    std::string GetOrganizationId() const override;
    std::string GetOrganizationName() const override;
    std::string GetPartnerName() const override;
    std::string GetBuildName() const override;
    // Forwarded like the rest: a version set in the test file does not show up in this string.
    std::string GetProductFullVersion() const override;
    std::string GetProductId() const override;
    std::string GetProductName() const override;
    std::string GetProductNameVersioned() const override;
    std::string GetProductNonLocalizedName() const override;
    std::string GetProductNameWithOrganization() const override;
    std::string GetProductNameAbout() const override;
    std::string GetProductNameWithOrgVersioned() const override;
    std::string GetApplicationId() const override;
    std::string GetApplicationName() const override;
    std::string GetApplicationTitle() const override;
    std::string GetApplicationBaseTitle() const override;
    std::string GetApplicationIconFilename() const override;
    std::string GetApplicationAutoLaunchId() const override;
    std::string GetApplicationInteractionId() const override;
    std::string GetModuleName() const override;
    std::string GetProductSettingsId() const override;
    std::string GetApplicationSettingsId() const override;
    bool AlwaysCheckForUpdates() const override;
    bool BuildIsSE() const override;
    bool IsStandalone() const override;
    std::string GetSupportEmailAddress() const override;
    std::string GetTrackerInitializerString() const override;
    std::string GetCustomAboutCaption() const override;
    bool IsDevelopersListConfigured() const override;
    int GetStoreType() const override;
    bool IsStatisticsDisabled() const override;
    bool IsUpdatesDisabled() const override;
    std::string GetUrlOnFirstStart() const override;
    bool RegisterEmailOnFirstStart() const override;
    std::string GetProjectFileExtension() const override;
    std::string GetSingleInstanceId() const override;
    std::string GetProjectDefaultRootFolderName() const override;
    std::string GetSOPluginsList() const override;
    bool GetSOHideHomepage() const override;
    bool GetSOEnableUpdate() const override;
    bool GetSOEnableStaticstic() const override;
    bool GetSMStandalone() const override;
    // The one answer that can differ from the product's.
    Core::Version GetProductVersion() const override;

private:
    // Defined in the source file, which keeps ConfigFile and the members out of this header.
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
