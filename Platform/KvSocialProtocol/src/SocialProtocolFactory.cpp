/*
 * Creates the protocol objects for the three services, each from its own configuration but with
 * the same accounts folder and the same browser opener, which they share with the factory.
 */
#include "Korvel/Social/SocialProtocolFactory.h"

#include "Korvel/Social/GoogleDriveProtocol.h"
#include "Korvel/Social/KorvelCloudProtocol.h"
#include "Korvel/Social/YoutubeProtocol.h"

#include <QStandardPaths>

namespace Korvel::Social
{
// Only composes the path and creates nothing: the store name "demo" gives "<data
// location>/Korvel/demo/accounts". Each store name thus has its own set of accounts.
QString SocialProtocolFactory::AccountsFolder(const QString& storeName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Korvel/") +
           storeName + QStringLiteral("/accounts");
}

// Takes the folder as given; it reaches the protocols unchanged and need not come from
// AccountsFolder.
SocialProtocolFactory::SocialProtocolFactory(QString accountsFolder, std::shared_ptr<IBrowserOpener> browser)
    : m_accountsFolder(std::move(accountsFolder)), m_browser(std::move(browser))
{
}

std::shared_ptr<YoutubeProtocol> SocialProtocolFactory::CreateYouTubeProtocol(const Rv::SocialServiceConfig& config)
{
    return std::make_shared<YoutubeProtocol>(ProtocolSetup{config, m_accountsFolder, m_browser});
}

std::shared_ptr<GoogleDriveProtocol>
SocialProtocolFactory::CreateGoogleDriveProtocol(const Rv::SocialServiceConfig& config)
{
    return std::make_shared<GoogleDriveProtocol>(ProtocolSetup{config, m_accountsFolder, m_browser});
}

std::shared_ptr<KorvelCloudProtocol>
SocialProtocolFactory::CreateKorvelCloudProtocol(const Rv::SocialServiceConfig& config)
{
    return std::make_shared<KorvelCloudProtocol>(ProtocolSetup{config, m_accountsFolder, m_browser});
}
}
