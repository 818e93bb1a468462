/*
 * Keeps one translation function per domain behind a mutex and runs texts through it. A domain
 * object holds just its domain's name: it turns a key into a source text and asks the singleton on
 * each call, so a function set later also applies to objects handed out earlier.
 */
#include "Korvel/Core/LocalizationManager.h"

#include "DomainKeyTexts.h"

#include <glog/logging.h>

#include <exception>

namespace Korvel::Core
{
namespace
{
class DomainLocalization : public IDomainLocalization
{
public:
    explicit DomainLocalization(std::string domain)
        : m_domain(std::move(domain))
    {
    }

    std::string Lookup(const std::string& key, const std::string& text) const override
    {
        const char* english = EnglishTextOfKey(m_domain, key);
        // The table's text wins over the caller's; the key is the last resort, so an unknown key
        // still shows something.
        const std::string source = english ? std::string(english) : (text.empty() ? key : text);
        return LocalizationManager::Instance().Translate(m_domain, source);
    }

private:
    std::string m_domain;
};
}

LocalizationManager& LocalizationManager::Instance()
{
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::SetTranslationFunction(const std::vector<std::string>& domains,
                                                 TranslationFunction function)
{
    // All listed domains share one function object. An empty function becomes a null pointer,
    // which erases the entries below, so the map never holds a function that Translate could not
    // call.
    const auto shared = function ? std::make_shared<const TranslationFunction>(std::move(function)) : nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& domain : domains)
    {
        if (shared)
            m_functions[domain] = shared;
        else
            m_functions.erase(domain);
    }
}

std::string LocalizationManager::Translate(const std::string& domain, const std::string& text) const
{
    // The copied pointer keeps the function alive if another thread replaces it meanwhile. Calling
    // it outside the lock lets it use this manager itself without a deadlock.
    std::shared_ptr<const TranslationFunction> function;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_functions.find(domain);
        if (found == m_functions.end())
            return text;
        function = found->second;
    }
    try
    {
        return (*function)(text, domain);
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the translation of \"" << text << "\" (" << domain
                   << ") failed: " << error.what();
        return text;
    }
}

std::shared_ptr<const IDomainLocalization> GetLocalizationManagerForDomain(const std::string& domain)
{
    return std::make_shared<DomainLocalization>(domain);
}
}
