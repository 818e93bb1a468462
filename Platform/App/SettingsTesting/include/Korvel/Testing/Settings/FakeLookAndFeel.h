/*
 * Gives settings code a look and feel manager that works in memory only. The setters overwrite two
 * strings that the getters hand back, and observers are accepted but neither kept nor called, so a
 * test that waits for a notification from it gets none.
 */
#pragma once

#include "Korvel/App/ILookAndFeelManager.h"

#include <string>
#include <vector>

namespace Korvel::Testing
{
// Remembers the locales it was given; its default locale is "en_US".
class FakeLookAndFeel : public App::ILookAndFeelManager
{
public:
    void RegisterEventHandler(App::ILookAndFeelObserver*) override {}
    void UnregisterEventHandler(App::ILookAndFeelObserver*) override {}
    void SetLocaleAndTheme(const std::string& locale, const std::string& theme) override
    {
        m_locale = locale;
        m_theme = theme;
    }
    void SetLocale(const std::string& locale) override
    {
        // Equal locales are recorded too, so a repeated set shows up as a second entry.
        // SetLocaleAndTheme changes the locale without adding one.
        m_locale = locale;
        setLocales.push_back(locale);
    }
    const std::string& GetCurrentLocale() const override { return m_locale; }
    std::string GetLocale() const override { return m_locale; }
    const std::string& GetCurrentTheme() const override { return m_theme; }
    std::string GetCurrentLookName() const override { return m_theme; }
    std::string GetStyleSheet() const override { return {}; }
    std::string GetDefaultLocale() const override { return "en_US"; }
    std::list<std::string> GetAvailableLocales() const override { return {"en_US", "de_DE"}; }

    std::vector<std::string> setLocales;

private:
    std::string m_locale = "en_US";
    std::string m_theme = "DarkRv";
};
}
