#pragma once

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/ioPath.h"

#include <list>
#include <string>

namespace Korvel::App
{
// Translations and theme of the application.
//
// SetLocaleAndTheme loads <resources>/translations/<catalogue>_<locale>.qm for every catalogue
// (Qt's own folder is also searched for "qt"; a missing file is skipped), replaces the installed
// translators with them, loads <resources>/themes/<theme>/style.qss (else the Qt resource
// ":/themes/<theme>/style.qss"), keeps the theme in the product store under the theme key, and
// then tells the observers what changed. GUI thread only.
class LookAndFeelManager : public ILookAndFeelManager, private Core::EventHandlerList<ILookAndFeelObserver>
{
public:
    LookAndFeelManager(Korvel::ioPath resources, std::string themeKey, std::list<std::string> catalogues,
                       std::list<std::string> second);
    ~LookAndFeelManager() override;

    void RegisterEventHandler(ILookAndFeelObserver* observer) override;
    void UnregisterEventHandler(ILookAndFeelObserver* observer) override;

    void SetLocaleAndTheme(const std::string& locale, const std::string& theme) override;
    void SetLocale(const std::string& locale) override;
    const std::string& GetCurrentLocale() const override;
    std::string GetLocale() const override;
    const std::string& GetCurrentTheme() const override;
    std::string GetCurrentLookName() const override;
    std::string GetStyleSheet() const override;
    std::string GetDefaultLocale() const override;
    std::list<std::string> GetAvailableLocales() const override;

    // Number of translators installed for the current locale.
    std::size_t GetInstalledTranslatorCount() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
