/*
 * Keeps a protocol's product name in step with the interface language. The constructor sets the
 * name once itself and then registers for look-and-feel events; a locale change reads the name
 * anew, a theme change does nothing. Registration is by raw pointer, so the destructor has to end
 * it.
 */
#include "Korvel/Rv/Sharing/RetranslateProtocolWrapper.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILookAndFeelManager.h>
#include <Korvel/Social/BaseProtocol.h>

namespace Korvel::Rv::Service::Sharing
{
RetranslateProtocolWrapper::RetranslateProtocolWrapper(
    const std::shared_ptr<App::ICustomizationManager>& customization,
    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<Social::BaseProtocol>& protocol)
    : m_customization(customization), m_lookAndFeel(lookAndFeel), m_protocol(protocol)
{
    OnLocaleChanged(std::string());
    m_lookAndFeel->RegisterEventHandler(this);
}

RetranslateProtocolWrapper::~RetranslateProtocolWrapper()
{
    m_lookAndFeel->UnregisterEventHandler(this);
}

void RetranslateProtocolWrapper::OnLocaleChanged(const std::string&)
{
    m_protocol->SetProductName(QString::fromStdString(m_customization->GetProductNameWithOrganization()));
}

void RetranslateProtocolWrapper::OnThemeChanged(const std::string&)
{
}
}
