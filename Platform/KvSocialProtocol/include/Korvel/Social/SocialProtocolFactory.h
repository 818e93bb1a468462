/*
 * Declares the factory for the YouTube, Google Drive and Korvel Cloud clients, where the service
 * configuration comes with each create call while the accounts folder and browser are set once at
 * construction.
 */
#pragma once

#include "Korvel/Rv/UserSettings/ISocialProtocolFactory.h"
#include "Korvel/Social/IBrowserOpener.h"

#include <QString>

#include <memory>

namespace Korvel::Social
{
// Builds the online services' clients over one accounts folder and one browser.
class SocialProtocolFactory : public Rv::ISocialProtocolFactory
{
public:
    // "$XDG_DATA_HOME/Korvel/<storeName>/accounts".
    static QString AccountsFolder(const QString& storeName);

    explicit SocialProtocolFactory(QString accountsFolder,
                                   std::shared_ptr<IBrowserOpener> browser = std::make_shared<DesktopBrowserOpener>());

    std::shared_ptr<YoutubeProtocol> CreateYouTubeProtocol(const Rv::SocialServiceConfig& config) override;
    std::shared_ptr<GoogleDriveProtocol> CreateGoogleDriveProtocol(const Rv::SocialServiceConfig& config) override;
    std::shared_ptr<KorvelCloudProtocol> CreateKorvelCloudProtocol(const Rv::SocialServiceConfig& config) override;

private:
    QString m_accountsFolder;
    // ProtocolSetup holds the opener by shared_ptr as well, so it can outlive this factory.
    std::shared_ptr<IBrowserOpener> m_browser;
};
}
