/*
 * Defines the abstract set of product answers, so that callers can ask for names, ids and switches
 * without knowing whether a file or a compiled table supplies them. Everything is read through
 * const getters; setting the locale is the one non-const operation. The values are returned as
 * copies, or as shared ownership in the case of the reader, so they do not depend on the life of
 * the implementation.
 */
#pragma once

#include "Korvel/Core/Version.h"

#include <memory>
#include <string>

// Only a pointer to it is used here, which keeps Qt headers out of this interface.
class QObject;

namespace Korvel::App
{
// A caller that reads through GetReader() must include ConfigFile.h itself.
class ConfigFile;

// Product-wide answers: names, identifiers of the settings stores, feature switches and the
// product version. Texts are UTF-8.
class ICustomizationManager
{
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ICustomizationManager() = default;

    virtual void SetCurrentLocale(const std::string& locale) = 0;
    // The customization file as read, or null when the compiled defaults are in use.
    virtual std::shared_ptr<const ConfigFile> GetReader() const = 0;
    // Marks the object tree with the product ("Customization" property) and polishes it again.
    virtual void UpdateControls(QObject* root) const = 0;
    // The id and the name are separate values: the compiled ones are "korvel" and "Korvel".
    virtual std::string GetOrganizationId() const = 0;
    virtual std::string GetOrganizationName() const = 0;
    // May be empty, as it is in the compiled defaults, and so may the build name.
    virtual std::string GetPartnerName() const = 0;
    virtual std::string GetBuildName() const = 0;
    virtual std::string GetProductFullVersion() const = 0;
    virtual std::string GetProductId() const = 0;
    virtual std::string GetProductName() const = 0;
    virtual std::string GetProductNameVersioned() const = 0;
    virtual std::string GetProductNonLocalizedName() const = 0;
    virtual std::string GetProductNameWithOrganization() const = 0;
    virtual std::string GetProductNameAbout() const = 0;
    virtual std::string GetProductNameWithOrgVersioned() const = 0;
    // The application, auto-launch, interaction and single-instance ids share one compiled value
    // but are looked up separately, so a customization can change one and leave the others.
    virtual std::string GetApplicationId() const = 0;
    virtual std::string GetApplicationName() const = 0;
    virtual std::string GetApplicationTitle() const = 0;
    virtual std::string GetApplicationBaseTitle() const = 0;
    virtual std::string GetApplicationIconFilename() const = 0;
    virtual std::string GetApplicationAutoLaunchId() const = 0;
    virtual std::string GetApplicationInteractionId() const = 0;
    virtual std::string GetModuleName() const = 0;
    // Differs from the application settings id in the compiled defaults ("LumetraProduct" against
    // "Lumetra"), so the two must not be interchanged.
    virtual std::string GetProductSettingsId() const = 0;
    virtual std::string GetApplicationSettingsId() const = 0;
    virtual bool AlwaysCheckForUpdates() const = 0;
    virtual bool BuildIsSE() const = 0;
    virtual bool IsStandalone() const = 0;
    virtual std::string GetSupportEmailAddress() const = 0;
    virtual std::string GetTrackerInitializerString() const = 0;
    virtual std::string GetCustomAboutCaption() const = 0;
    virtual bool IsDevelopersListConfigured() const = 0;
    virtual int GetStoreType() const = 0;
    virtual bool IsStatisticsDisabled() const = 0;
    virtual bool IsUpdatesDisabled() const = 0;
    virtual std::string GetUrlOnFirstStart() const = 0;
    virtual bool RegisterEmailOnFirstStart() const = 0;
    // The compiled value includes the leading dot.
    virtual std::string GetProjectFileExtension() const = 0;
    virtual std::string GetSingleInstanceId() const = 0;
    virtual std::string GetProjectDefaultRootFolderName() const = 0;
    // Comma-separated plug-in names.
    virtual std::string GetSOPluginsList() const = 0;
    virtual bool GetSOHideHomepage() const = 0;
    virtual bool GetSOEnableUpdate() const = 0;
    // CustomizationManager looks this switch up under exactly this spelling, so customization
    // files depend on it.
    virtual bool GetSOEnableStaticstic() const = 0;
    virtual bool GetSMStandalone() const = 0;
    // The version as a value; GetProductFullVersion() gives it as text.
    virtual Core::Version GetProductVersion() const = 0;
};
}
