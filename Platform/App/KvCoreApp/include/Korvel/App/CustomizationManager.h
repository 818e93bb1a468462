/*
 * Declares the file-backed implementation of the customization interface. The file is looked for
 * once, during construction, and its content stays fixed for the object's life; the locale is the
 * only state that changes later. Most getters return a text or switch looked up under their own
 * name, while the versioned names and the full version are put together from other getters when
 * the file does not give them.
 */
#pragma once

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/PropagateConstPtr.h"

#include <string>

namespace Korvel::App
{
// The product's customization: reads the named INI file from the resources folder
// (GetPathToResources()), else the Qt resource ":/<fileName>". Section [Customization] holds
// one key per getter, named like the getter; a missing key, or a missing or unreadable file,
// gives the compiled default.
class CustomizationManager : public virtual ICustomizationManager
{
public:
    // Does not throw OpenFileError when neither place has the file; GetReader() then returns null.
    // Later edits of the file are seen only by a new object.
    explicit CustomizationManager(const std::string& fileName);
    // Defined in the source file, where Impl is a complete type, as deleting it requires.
    ~CustomizationManager() override;

    // Only stores the value for GetCurrentLocale(); no other getter's answer depends on it.
    void SetCurrentLocale(const std::string& locale) override;
    // Shares ownership, so the reader stays valid after the manager is gone.
    std::shared_ptr<const ConfigFile> GetReader() const override;
    // A null root is ignored. Because it repolishes widgets, call it on the GUI thread.
    void UpdateControls(QObject* root) const override;
    std::string GetOrganizationId() const override;
    std::string GetOrganizationName() const override;
    std::string GetPartnerName() const override;
    std::string GetBuildName() const override;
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
    // The switches are true for "true", "1", "yes" or "on" in any letter case and false for any
    // other text.
    bool AlwaysCheckForUpdates() const override;
    bool BuildIsSE() const override;
    bool IsStandalone() const override;
    std::string GetSupportEmailAddress() const override;
    std::string GetTrackerInitializerString() const override;
    std::string GetCustomAboutCaption() const override;
    bool IsDevelopersListConfigured() const override;
    // A text that is not a whole number gives 0.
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
    // Falls back to the compiled version when no version part can be read from the file's text.
    Core::Version GetProductVersion() const override;

    // The interface language last set (empty until SetCurrentLocale is called).
    std::string GetCurrentLocale() const;

private:
    // Kept out of the header so that its fields can change without recompiling the users of this
    // class.
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
