#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Core
{
// Translates the media framework's own texts (UTF-8) through a function the program gives it per
// message domain. A domain without a function keeps its texts as they are. Thread-safe.
class LocalizationManager
{
public:
    // Receives a text and its domain, returns the text in the program's language.
    using TranslationFunction = std::function<std::string(const std::string& text, const std::string& domain)>;

    static LocalizationManager& Instance();

    // Uses `function` for each of `domains` from now on (an empty function removes them).
    void SetTranslationFunction(const std::vector<std::string>& domains, TranslationFunction function);

    // `text` in the program's language; `text` itself when the domain has no function or the
    // function throws.
    std::string Translate(const std::string& domain, const std::string& text) const;

    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

private:
    LocalizationManager() = default;

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const TranslationFunction>> m_functions;
};

// The display texts of one domain's keys (codec ids, frame-size modes, channel layouts, format
// groups, locale identifiers for the "core" domain).
class IDomainLocalization
{
public:
    virtual ~IDomainLocalization() = default;
    // The key's display text in the program's language: the domain's English text of the key,
    // else `text` when not empty, else the key itself, passed through the domain's function.
    virtual std::string Lookup(const std::string& key, const std::string& text) const = 0;
};

std::shared_ptr<const IDomainLocalization> GetLocalizationManagerForDomain(const std::string& domain);
}
