#pragma once

#include "Korvel/App/ILookAndFeelObserver.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
// Passes interface-language changes on to the customization manager while that still exists;
// it never keeps the customization manager alive.
class LookAndFeelObserver : public App::ILookAndFeelObserver
{
public:
    explicit LookAndFeelObserver(std::weak_ptr<App::ICustomizationManager> customization);
    ~LookAndFeelObserver() override;

    void OnLocaleChanged(const std::string& locale) override;
    void OnThemeChanged(const std::string& theme) override;

private:
    std::weak_ptr<App::ICustomizationManager> m_customization;
};
}
