#pragma once

#include "Korvel/App/ILookAndFeelObserver.h"
#include "Korvel/Core/EventPublisher.h"

#include <list>
#include <string>

namespace Korvel::App
{
// Interface language and visual theme of the application: translation catalogues, the theme's
// style sheet and the observers of both.
class ILookAndFeelManager : public virtual Core::EventPublisher<ILookAndFeelObserver>
{
public:
    // Product-store key of the interface language.
    static constexpr char locale[] = "locale";

    ~ILookAndFeelManager() override = default;

    virtual void SetLocaleAndTheme(const std::string& locale, const std::string& theme) = 0;
    virtual void SetLocale(const std::string& locale) = 0;
    virtual const std::string& GetCurrentLocale() const = 0;
    virtual std::string GetLocale() const = 0;
    virtual const std::string& GetCurrentTheme() const = 0;
    virtual std::string GetCurrentLookName() const = 0;
    // The loaded style sheet of the current theme (UTF-8).
    virtual std::string GetStyleSheet() const = 0;
    virtual std::string GetDefaultLocale() const = 0;
    virtual std::list<std::string> GetAvailableLocales() const = 0;
};
}
