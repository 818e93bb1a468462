#pragma once

// A usage tracker over a fake analytics service on 127.0.0.1: the customization names the
// service and the token, the product settings hold the user's statistics choice, and the queue
// is a file in the test's home.

#include "MixpanelTracker/MixpanelDatabaseHelper.h"
#include "MixpanelTracker/MixpanelTracker.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Lumetra/Testing/FakeHttpEndpoint.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <memory>

namespace TrackerTesting
{
using namespace Korvel;

const char HARDWARE_ID[] = "machine-of-the-test";
const char TOKEN[] = "0123456789abcdef0123456789abcdef";

class FixedHardwareId : public App::IHardwareIdSource
{
public:
    std::string GetHardwareID() const override { return HARDWARE_ID; }
};

class FixedSession : public Rv::ISessionId
{
public:
    std::string SessionId() const override { return "session-1"; }
};

// A customization read from an INI text of the test's own.
inline std::shared_ptr<App::ICustomizationManager> Customization(const QString& iniText)
{
    static int count = 0;
    const QString folder = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + QStringLiteral("/custom-%1").arg(++count);
    QDir().mkpath(folder);
    QFile file(folder + "/TrackerTest.ini");
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(iniText.toUtf8());
    file.close();
    setenv("KORVEL_RESOURCES_DIR", folder.toLocal8Bit().constData(), 1);
    auto customization = std::make_shared<App::CustomizationManager>("TrackerTest.ini");
    unsetenv("KORVEL_RESOURCES_DIR");
    return customization;
}

// The JSON text inside a track request's target ("/track/?data=<percent-encoded Base64>").
inline QByteArray DecodedEvent(const QByteArray& target)
{
    const QByteArray prefix = "/track/?data=";
    if (!target.startsWith(prefix))
        return QByteArray();
    return QByteArray::fromBase64(QByteArray::fromPercentEncoding(target.mid(prefix.size())),
                                  QByteArray::AbortOnBase64DecodingErrors);
}

inline QJsonObject Properties(const QByteArray& target)
{
    return QJsonDocument::fromJson(DecodedEvent(target)).object().value("properties").toObject();
}

// Lets the event loop run until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The [Mixpanel] section of the customization; "{service}" stands for the fake's address.
const char SERVICE_AND_TOKEN[] = "TrackAddress={service}\nToken=0123456789abcdef0123456789abcdef\n";

struct TrackerEnvironment
{
    explicit TrackerEnvironment(const QString& extraCustomization = QString(),
                                const QString& mixpanelSection = SERVICE_AND_TOKEN)
        : customization(Customization(QStringLiteral("[Customization]\nGetProductVersion=2.5.1.7\nGetModuleName=Lumetra\n") +
                                      extraCustomization + QStringLiteral("\n[Mixpanel]\n") +
                                      QString(mixpanelSection).replace("{service}", endpoint.Address())))
    {
        product->SetAllowSendStatistics(true);
    }

    std::unique_ptr<Rv::Service::MixpanelTracker::MixpanelTracker> MakeTracker()
    {
        return std::make_unique<Rv::Service::MixpanelTracker::MixpanelTracker>(
            customization, std::make_shared<FixedHardwareId>(), product, std::make_shared<FixedSession>(), databasePath);
    }

    QStringList StoredUrls() const
    {
        return Rv::Service::MixpanelTracker::MixpanelDatabaseHelper(databasePath).GetExistedEventUrls();
    }

    Lumetra::Testing::FakeHttpEndpoint endpoint;
    Testing::SettingsStores stores;
    std::shared_ptr<Rv::ProductSettings> product = std::make_shared<Rv::ProductSettings>(
        stores.application, stores.product, std::make_shared<Testing::FakeLookAndFeel>());
    std::shared_ptr<App::ICustomizationManager> customization;
    QString databasePath = [] {
        static int count = 0;
        return QString::fromStdString(Lumetra::Testing::TemporaryHome()) +
               QStringLiteral("/cache-%1/deeper/Mixpanel/MixpanelDatabase.db").arg(++count);
    }();
};
}
