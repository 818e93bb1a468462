#include "Vistrel/LookAndFeelObserver.h"

#include "Korvel/App/ICustomizationManager.h"

namespace Korvel::Rv
{
LookAndFeelObserver::LookAndFeelObserver(std::weak_ptr<App::ICustomizationManager> customization)
    : m_customization(std::move(customization))
{
}

LookAndFeelObserver::~LookAndFeelObserver() = default;

void LookAndFeelObserver::OnLocaleChanged(const std::string& locale)
{
    if (auto customization = m_customization.lock())
        customization->SetCurrentLocale(locale);
}

void LookAndFeelObserver::OnThemeChanged(const std::string&)
{
}
}
