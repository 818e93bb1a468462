// A second Lumetra-like process for the restart test: opens the product store named on the
// command line, builds the YouTube client the way the program does and tells on its standard
// output whether it is signed in, the account's name and whether it opened a browser.
//
//     KvSocialProtocolProbe <application store> <product store>

#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Social/SocialProtocolFactory.h"
#include "Korvel/Social/YoutubeProtocol.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <glog/logging.h>

#include <iostream>

namespace
{
class CountingBrowser : public Korvel::Social::IBrowserOpener
{
public:
    bool Open(const QUrl&) override
    {
        ++opened;
        return true;
    }
    int opened = 0;
};
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    FLAGS_v = 100;
    if (argc != 3)
        return 2;

    using namespace Korvel;
    const Testing::SettingsStores stores(argv[1], argv[2]);
    const auto browser = std::make_shared<CountingBrowser>();
    Rv::SocialSettings social(stores.product,
                              std::make_shared<Social::SocialProtocolFactory>(
                                  Social::SocialProtocolFactory::AccountsFolder(QString::fromUtf8(argv[2])), browser));
    const std::shared_ptr<Social::YoutubeProtocol> youTube = social.YouTubeProtocol();
    const bool signedIn = youTube->IsAuthenticated();
    std::cout << "authenticated=" << signedIn << std::endl;
    if (signedIn)
    {
        QEventLoop loop;
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        youTube->RequestUserName([&loop](Social::Ability::Auth::RequestId, Social::RequestResult result,
                                         const QString& name) {
            std::cout << "name-result=" << int(result) << std::endl << "name=" << name.toStdString() << std::endl;
            loop.quit();
        });
        loop.exec();
    }
    std::cout << "browser-opened=" << browser->opened << std::endl;
    return 0;
}
