#pragma once

#include <Korvel/App/ILookAndFeelObserver.h>
#include <Korvel/NotNull.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}

namespace Korvel::Social
{
class BaseProtocol;
}

namespace Korvel::Rv::Service::Sharing
{
// Keeps a protocol object told of the product name: once when built and after every change of
// language. Observes the look-and-feel manager while it lives.
class RetranslateProtocolWrapper : public App::ILookAndFeelObserver
{
public:
    // A null collaborator throws std::logic_error.
    RetranslateProtocolWrapper(const std::shared_ptr<App::ICustomizationManager>& customization,
                               const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                               const std::shared_ptr<Social::BaseProtocol>& protocol);
    ~RetranslateProtocolWrapper() override;

    void OnLocaleChanged(const std::string& locale) override;
    void OnThemeChanged(const std::string& theme) override;

private:
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> m_customization;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> m_lookAndFeel;
    Korvel::NotNull<std::shared_ptr<Social::BaseProtocol>> m_protocol;
};
}
