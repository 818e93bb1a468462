/*
 * Answers the product questions from one customization file, with a compiled table behind it. The
 * constructor picks the file; each getter then asks Impl for the text under its own name, and the
 * switches and the store type convert that text. The file and the table do not change afterwards
 * and are read without a lock, while the locale can be set at any time and has a mutex.
 */
#include "Korvel/App/CustomizationManager.h"

#include "Korvel/App/ConfigFile.h"
#include "Korvel/App/ResourcesPath.h"

#include <QApplication>
#include <QString>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <glog/logging.h>

#include <map>
#include <mutex>

namespace Korvel::App
{
namespace
{
// Shared by the table row and both lookups in GetProductVersion(), so the fallback there cannot
// miss its row.
const char* const PRODUCT_VERSION_KEY = "GetProductVersion";

// Compiled answers, used for every key the customization file does not hold.
const std::map<std::string, std::string>& Defaults()
{
    // Built on the first call and kept until the program ends. Each key handed to Impl::Text()
    // needs a row here, because the lookup uses at() and throws std::out_of_range otherwise. The
    // three getters that compose their answer have no row and must not go through Text().
    static const std::map<std::string, std::string> defaults = {
        {"GetOrganizationId", "korvel"},
        {"GetOrganizationName", "Korvel"},
        {"GetPartnerName", ""},
        {"GetBuildName", ""},
        {"GetProductId", "lumetra"},
        {"GetProductName", "Lumetra"},
        {"GetProductNonLocalizedName", "Lumetra"},
        {"GetProductNameWithOrganization", "Korvel Lumetra"},
        {"GetProductNameAbout", "Korvel Lumetra"},
        {"GetApplicationId", "com.korvel.lumetra"},
        {"GetApplicationName", "Lumetra"},
        {"GetApplicationTitle", "Lumetra"},
        {"GetApplicationBaseTitle", "Lumetra"},
        {"GetApplicationIconFilename", "icons/app.png"},
        {"GetApplicationAutoLaunchId", "com.korvel.lumetra"},
        {"GetApplicationInteractionId", "com.korvel.lumetra"},
        {"GetModuleName", "Lumetra"},
        {"GetProductSettingsId", "LumetraProduct"},
        {"GetApplicationSettingsId", "Lumetra"},
        {"AlwaysCheckForUpdates", "false"},
        {"BuildIsSE", "false"},
        {"IsStandalone", "true"},
        {"GetSupportEmailAddress", "support@korvel.example"},
        {"GetTrackerInitializerString", ""},
        {"GetCustomAboutCaption", ""},
        {"IsDevelopersListConfigured", "false"},
        {"GetStoreType", "0"},
        {"IsStatisticsDisabled", "false"},
        {"IsUpdatesDisabled", "false"},
        {"GetUrlOnFirstStart", ""},
        {"RegisterEmailOnFirstStart", "false"},
        {"GetProjectFileExtension", ".rvproj"},
        {"GetSingleInstanceId", "com.korvel.lumetra"},
        {"GetProjectDefaultRootFolderName", "Lumetra"},
        {"GetSOPluginsList", ""},
        {"GetSOHideHomepage", "false"},
        {"GetSOEnableUpdate", "true"},
        {"GetSOEnableStaticstic", "true"},
        {"GetSMStandalone", "false"},
        {PRODUCT_VERSION_KEY, "1.0.0.0"},
    };
    return defaults;
}

// Blanks and letter case do not matter, so " Yes " is true. Any other text is false, the empty one
// included: a file holding "IsStandalone=" turns off a switch whose compiled value is true.
bool ToBool(const std::string& text)
{
    const QString value = QString::fromStdString(text).trimmed().toLower();
    return value == "true" || value == "1" || value == "yes" || value == "on";
}

// The installed file comes first, so it can replace the one built into the program. The first that
// opens is used alone: a key it lacks comes from the compiled table, not from the embedded file.
std::shared_ptr<const ConfigFile> OpenCustomization(const std::string& fileName)
{
    const Korvel::ioPath installed = GetPathToResources() / fileName;
    const Korvel::ioPath candidates[] = {installed, Korvel::ioPath(":/" + fileName)};
    for (const Korvel::ioPath& candidate : candidates)
    {
        try
        {
            auto file = std::make_shared<const ConfigFile>(candidate);
            LOG(INFO) << __PRETTY_FUNCTION__ << ": customization read from " << candidate.utf8string();
            return file;
        }
        catch (const ConfigFile::OpenFileError&)
        {
            VLOG(30) << __PRETTY_FUNCTION__ << ": no customization at " << candidate.utf8string();
        }
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << fileName << " not found, compiled customization in use";
    return nullptr;
}

// Visits the object before its children and covers the whole tree. Objects that are not widgets
// get the property too but have no style to refresh.
void MarkTree(QObject* object, const QVariant& product)
{
    // Set before polishing, because style sheet rules that select on the property are matched when
    // the widget is polished.
    object->setProperty("Customization", product);
    if (auto* widget = qobject_cast<QWidget*>(object))
    {
        // Qt does not apply such rules again by itself when a property changes; unpolish followed
        // by polish makes it do so.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    for (QObject* child : object->children())
        MarkTree(child, product);
}
}

struct CustomizationManager::Impl
{
    // Null when no file was found. Not reassigned after construction.
    std::shared_ptr<const ConfigFile> file;
    // Guards locale only; mutable so that the const GetCurrentLocale() can lock it.
    mutable std::mutex localeMutex;
    std::string locale;

    std::string Text(const char* key) const
    {
        // Tests for presence, not for a non-empty value, so a file with "GetSupportEmailAddress="
        // gives an empty address instead of the compiled one.
        if (file && file->Contains(key))
            return file->GetString(key);
        return Defaults().at(key);
    }

    bool Flag(const char* key) const { return ToBool(Text(key)); }
};

// The initializers follow the order of Impl's fields: file, mutex, locale.
CustomizationManager::CustomizationManager(const std::string& fileName)
    : m_impl(new Impl{OpenCustomization(fileName), {}, {}})
{
}

CustomizationManager::~CustomizationManager() = default;

void CustomizationManager::SetCurrentLocale(const std::string& locale)
{
    std::lock_guard<std::mutex> lock(m_impl->localeMutex);
    m_impl->locale = locale;
}

std::string CustomizationManager::GetCurrentLocale() const
{
    std::lock_guard<std::mutex> lock(m_impl->localeMutex);
    // The copy is made while the lock is held; a returned reference would be read after its
    // release.
    return m_impl->locale;
}

std::shared_ptr<const ConfigFile> CustomizationManager::GetReader() const
{
    return m_impl->file;
}

// Marks the tree with the product id, for instance "lumetra", so a style sheet has to select on
// the id and not on the displayed name.
void CustomizationManager::UpdateControls(QObject* root) const
{
    if (root)
        MarkTree(root, QString::fromStdString(GetProductId()));
}

std::string CustomizationManager::GetOrganizationId() const { return m_impl->Text("GetOrganizationId"); }
std::string CustomizationManager::GetOrganizationName() const { return m_impl->Text("GetOrganizationName"); }
std::string CustomizationManager::GetPartnerName() const { return m_impl->Text("GetPartnerName"); }
std::string CustomizationManager::GetBuildName() const { return m_impl->Text("GetBuildName"); }

std::string CustomizationManager::GetProductFullVersion() const
{
    // Asks the file directly, since this key has no compiled row. Without it, four parts of the
    // product version make the text, so a file that sets only GetProductVersion changes this
    // answer as well.
    if (m_impl->file && m_impl->file->Contains("GetProductFullVersion"))
        return m_impl->file->GetString("GetProductFullVersion");
    return Core::Util::VersionToString(GetProductVersion(), 4);
}

std::string CustomizationManager::GetProductId() const { return m_impl->Text("GetProductId"); }
std::string CustomizationManager::GetProductName() const { return m_impl->Text("GetProductName"); }

std::string CustomizationManager::GetProductNameVersioned() const
{
    if (m_impl->file && m_impl->file->Contains("GetProductNameVersioned"))
        return m_impl->file->GetString("GetProductNameVersioned");
    // Uses the getter and not the compiled name, so a file that sets only GetProductName to
    // "Vistrel" gets "Vistrel", a blank and two parts of the version.
    return GetProductName() + " " + Core::Util::VersionToString(GetProductVersion(), 2);
}

std::string CustomizationManager::GetProductNonLocalizedName() const { return m_impl->Text("GetProductNonLocalizedName"); }
std::string CustomizationManager::GetProductNameWithOrganization() const { return m_impl->Text("GetProductNameWithOrganization"); }
std::string CustomizationManager::GetProductNameAbout() const { return m_impl->Text("GetProductNameAbout"); }

std::string CustomizationManager::GetProductNameWithOrgVersioned() const
{
    if (m_impl->file && m_impl->file->Contains("GetProductNameWithOrgVersioned"))
        return m_impl->file->GetString("GetProductNameWithOrgVersioned");
    // The name with organisation is a text of its own, not made from the two names. A file that
    // changes only GetProductName leaves this answer as it was.
    return GetProductNameWithOrganization() + " " + Core::Util::VersionToString(GetProductVersion(), 2);
}

std::string CustomizationManager::GetApplicationId() const { return m_impl->Text("GetApplicationId"); }
std::string CustomizationManager::GetApplicationName() const { return m_impl->Text("GetApplicationName"); }
std::string CustomizationManager::GetApplicationTitle() const { return m_impl->Text("GetApplicationTitle"); }
std::string CustomizationManager::GetApplicationBaseTitle() const { return m_impl->Text("GetApplicationBaseTitle"); }
std::string CustomizationManager::GetApplicationIconFilename() const { return m_impl->Text("GetApplicationIconFilename"); }
// Looked up apart from GetApplicationId(); changing one in the file does not change the other.
std::string CustomizationManager::GetApplicationAutoLaunchId() const { return m_impl->Text("GetApplicationAutoLaunchId"); }
std::string CustomizationManager::GetApplicationInteractionId() const { return m_impl->Text("GetApplicationInteractionId"); }
std::string CustomizationManager::GetModuleName() const { return m_impl->Text("GetModuleName"); }
std::string CustomizationManager::GetProductSettingsId() const { return m_impl->Text("GetProductSettingsId"); }
std::string CustomizationManager::GetApplicationSettingsId() const { return m_impl->Text("GetApplicationSettingsId"); }
bool CustomizationManager::AlwaysCheckForUpdates() const { return m_impl->Flag("AlwaysCheckForUpdates"); }
bool CustomizationManager::BuildIsSE() const { return m_impl->Flag("BuildIsSE"); }
bool CustomizationManager::IsStandalone() const { return m_impl->Flag("IsStandalone"); }
std::string CustomizationManager::GetSupportEmailAddress() const { return m_impl->Text("GetSupportEmailAddress"); }
std::string CustomizationManager::GetTrackerInitializerString() const { return m_impl->Text("GetTrackerInitializerString"); }
std::string CustomizationManager::GetCustomAboutCaption() const { return m_impl->Text("GetCustomAboutCaption"); }
bool CustomizationManager::IsDevelopersListConfigured() const { return m_impl->Flag("IsDevelopersListConfigured"); }

int CustomizationManager::GetStoreType() const
{
    bool ok = false;
    // " 3 " gives 3, while an empty text, "abc" or a number too large for int gives 0.
    const int value = QString::fromStdString(m_impl->Text("GetStoreType")).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Independent of GetSOEnableStaticstic(): neither switch reads the other, so a file meant to
// change both must hold both keys. The same goes for IsUpdatesDisabled() and GetSOEnableUpdate().
bool CustomizationManager::IsStatisticsDisabled() const { return m_impl->Flag("IsStatisticsDisabled"); }
bool CustomizationManager::IsUpdatesDisabled() const { return m_impl->Flag("IsUpdatesDisabled"); }
std::string CustomizationManager::GetUrlOnFirstStart() const { return m_impl->Text("GetUrlOnFirstStart"); }
bool CustomizationManager::RegisterEmailOnFirstStart() const { return m_impl->Flag("RegisterEmailOnFirstStart"); }
std::string CustomizationManager::GetProjectFileExtension() const { return m_impl->Text("GetProjectFileExtension"); }
std::string CustomizationManager::GetSingleInstanceId() const { return m_impl->Text("GetSingleInstanceId"); }
std::string CustomizationManager::GetProjectDefaultRootFolderName() const { return m_impl->Text("GetProjectDefaultRootFolderName"); }
// Returned as one text; splitting it at the commas is left to the caller.
std::string CustomizationManager::GetSOPluginsList() const { return m_impl->Text("GetSOPluginsList"); }
bool CustomizationManager::GetSOHideHomepage() const { return m_impl->Flag("GetSOHideHomepage"); }
bool CustomizationManager::GetSOEnableUpdate() const { return m_impl->Flag("GetSOEnableUpdate"); }
bool CustomizationManager::GetSOEnableStaticstic() const { return m_impl->Flag("GetSOEnableStaticstic"); }
bool CustomizationManager::GetSMStandalone() const { return m_impl->Flag("GetSMStandalone"); }

Core::Version CustomizationManager::GetProductVersion() const
{
    const Core::Version version = Core::Util::VersionFromString(m_impl->Text(PRODUCT_VERSION_KEY), ".");
    if (version.GetPresentPartCount() == 0)
        return Core::Util::VersionFromString(Defaults().at(PRODUCT_VERSION_KEY), ".");
    return version;
}
}
