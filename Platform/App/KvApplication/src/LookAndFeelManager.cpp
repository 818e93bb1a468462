#include "Korvel/App/LookAndFeelManager.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ISettingsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <glog/logging.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Korvel::App
{
namespace
{
const char DEFAULT_LOCALE[] = "en_US";
const char MAIN_CATALOGUE[] = "Vistrel";

QString ReadText(const QStringList& candidates)
{
    for (const QString& candidate : candidates)
    {
        QFile file(candidate);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return QString();
}
}

struct LookAndFeelManager::Impl
{
    QString resources;
    std::string themeKey;
    std::list<std::string> catalogues;
    std::string locale;
    std::string theme;
    std::string styleSheet;
    std::vector<std::unique_ptr<QTranslator>> translators;
    // The catalogues are the installation's, which does not change while the program runs: the
    // folders are listed once, not again for every menu bar (one is made on each recording's way
    // to the engine).
    mutable std::optional<std::list<std::string>> availableLocales;

    QStringList TranslationFolders(const std::string& catalogue) const
    {
        QStringList folders{resources + "/translations", ":/translations"};
        if (catalogue == "qt")
            folders << QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        return folders;
    }

    void RemoveTranslators()
    {
        for (const auto& translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        translators.clear();
    }

    void LoadTranslators(const std::string& newLocale)
    {
        RemoveTranslators();
        for (const std::string& catalogue : catalogues)
        {
            const QString fileName = QString::fromStdString(catalogue + "_" + newLocale);
            auto translator = std::make_unique<QTranslator>();
            bool loaded = false;
            for (const QString& folder : TranslationFolders(catalogue))
                if ((loaded = translator->load(fileName, folder)))
                    break;
            if (!loaded)
            {
                VLOG(30) << __PRETTY_FUNCTION__ << ": no translation " << fileName.toStdString();
                continue;
            }
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }

    void LoadStyleSheet(const std::string& newTheme)
    {
        const QString relative = QString::fromStdString("themes/" + newTheme + "/style.qss");
        const QString text = ReadText({resources + "/" + relative, ":/" + relative});
        if (text.isEmpty())
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": no style sheet for the theme " << newTheme;
        styleSheet = text.toStdString();
    }

    void StoreTheme() const
    {
        Application* application = Application::Instance();
        const std::shared_ptr<ISettingsManager> store = application ? application->GetProductSettingsManager() : nullptr;
        if (store && !themeKey.empty())
            store->SetString(themeKey, theme);
    }

    bool HasMainCatalogue(const QString& localeName) const
    {
        for (const QString& folder : {resources + "/translations", QString(":/translations")})
            if (QFile::exists(folder + "/" + MAIN_CATALOGUE + "_" + localeName + ".qm"))
                return true;
        return false;
    }
};

LookAndFeelManager::LookAndFeelManager(Korvel::ioPath resources, std::string themeKey,
                                       std::list<std::string> catalogues, std::list<std::string> second)
    : m_impl(new Impl)
{
    m_impl->resources = QString::fromStdString(resources.utf8string());
    m_impl->themeKey = std::move(themeKey);
    m_impl->catalogues = std::move(catalogues);
    m_impl->catalogues.splice(m_impl->catalogues.end(), second);
}

LookAndFeelManager::~LookAndFeelManager()
{
    m_impl->RemoveTranslators();
}

void LookAndFeelManager::RegisterEventHandler(ILookAndFeelObserver* observer)
{
    EventHandlerList::RegisterEventHandler(observer);
}

void LookAndFeelManager::UnregisterEventHandler(ILookAndFeelObserver* observer)
{
    EventHandlerList::UnregisterEventHandler(observer);
}

void LookAndFeelManager::SetLocaleAndTheme(const std::string& locale, const std::string& theme)
{
    const std::string newLocale = locale.empty() ? GetDefaultLocale() : locale;
    const bool localeChanged = newLocale != m_impl->locale;
    const bool themeChanged = theme != m_impl->theme;

    m_impl->LoadTranslators(newLocale);
    m_impl->LoadStyleSheet(theme);
    m_impl->locale = newLocale;
    m_impl->theme = theme;
    m_impl->StoreTheme();

    if (localeChanged)
        PerformAll(&ILookAndFeelObserver::OnLocaleChanged, newLocale);
    if (themeChanged)
        PerformAll(&ILookAndFeelObserver::OnThemeChanged, theme);
}

void LookAndFeelManager::SetLocale(const std::string& locale)
{
    SetLocaleAndTheme(locale, m_impl->theme);
}

const std::string& LookAndFeelManager::GetCurrentLocale() const
{
    return m_impl->locale;
}

std::string LookAndFeelManager::GetLocale() const
{
    return m_impl->locale;
}

const std::string& LookAndFeelManager::GetCurrentTheme() const
{
    return m_impl->theme;
}

std::string LookAndFeelManager::GetCurrentLookName() const
{
    return m_impl->theme;
}

std::string LookAndFeelManager::GetStyleSheet() const
{
    return m_impl->styleSheet;
}

std::string LookAndFeelManager::GetDefaultLocale() const
{
    const QString system = QLocale::system().name();
    return m_impl->HasMainCatalogue(system) ? system.toStdString() : std::string(DEFAULT_LOCALE);
}

std::list<std::string> LookAndFeelManager::GetAvailableLocales() const
{
    if (m_impl->availableLocales)
        return *m_impl->availableLocales;
    std::set<std::string> locales{DEFAULT_LOCALE};
    const QString prefix = QString(MAIN_CATALOGUE) + "_";
    for (const QString& folder : {m_impl->resources + "/translations", QString(":/translations")})
        for (const QString& file : QDir(folder).entryList({prefix + "*.qm"}, QDir::Files))
            locales.insert(file.mid(prefix.size(), file.size() - prefix.size() - 3).toStdString());
    m_impl->availableLocales.emplace(locales.begin(), locales.end());
    return *m_impl->availableLocales;
}

std::size_t LookAndFeelManager::GetInstalledTranslatorCount() const
{
    return m_impl->translators.size();
}
}
