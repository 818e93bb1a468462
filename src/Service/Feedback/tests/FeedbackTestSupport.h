#pragma once

// The feedback service in a container of its own, with the program's settings store, tray
// blocker and parent provider, links that point at a fake feedback service on 127.0.0.1 and a
// fixed hardware identifier.

#include "Feedback/IFeedbackController.h"
#include "Feedback/Registrator.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Lumetra/Testing/FakeHttpEndpoint.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <Hypodermic/Container.h>
#include <Hypodermic/ContainerBuilder.h>

#include <map>
#include <memory>
#include <string>

namespace FeedbackTesting
{
using namespace Korvel;

const char HARDWARE_ID[] = "5f2c0d7e9a4b3c2d1e0f5f2c0d7e9a4b3c2d1e0f5f2c0d7e9a4b3c2d1e0f1234";
const char REVIEW_PAGE[] = "https://reviews.example/lumetra";
const char PRIVACY_PAGE[] = "https://lumetra.example/privacy?a=1&b=2";

class TestLinks : public App::ILinksGenerator, public App::ILinksOpener
{
public:
    QString GetLink(URLKeys id) const override
    {
        const auto found = links.find(id);
        return found == links.end() ? QString() : found->second;
    }
    bool OpenLink(URLKeys id) override { return OpenUrl(GetLink(id)); }
    bool OpenUrl(const QString& url) override
    {
        opened << url;
        return true;
    }

    std::map<URLKeys, QString> links;
    QStringList opened;
};

class FixedHardwareId : public App::IHardwareIdSource
{
public:
    std::string GetHardwareID() const override { return id; }
    std::string id = HARDWARE_ID;
};

// A customization whose product name needs escaping in rich text.
class MarkupNameCustomization : public Testing::TestCustomization
{
public:
    using TestCustomization::TestCustomization;
    std::string GetProductNameWithOrganization() const override { return "Korvel <b>Lumetra</b> & Co"; }
};

struct FeedbackEnvironment
{
    FeedbackEnvironment()
    {
        links->links[URLKeys::FEEDBACK_URL_POST] = endpoint.Address("/feedback");
        links->links[URLKeys::TRUSTPILOT_URL_feedback_dialog] = REVIEW_PAGE;
        links->links[URLKeys::PRIVACY_POLICY_URL] = PRIVACY_PAGE;

        Hypodermic::ContainerBuilder builder;
        builder.addRegistrations(Rv::Service::Feedback::Register());
        builder.registerInstance(std::static_pointer_cast<App::ICustomizationManager>(stores.customization));
        builder.registerInstance(std::static_pointer_cast<App::ILinksGenerator>(links));
        builder.registerInstance(std::static_pointer_cast<App::ILinksOpener>(links));
        builder.registerInstance(stores.application).as<Rv::IApplicationSettingsManager>();
        builder.registerInstance(std::static_pointer_cast<App::IHardwareIdSource>(hardwareId));
        builder.registerInstance(parentProvider);
        builder.registerInstance(std::static_pointer_cast<Rv::ICounterSettings>(counters));
        builder.registerInstance(trayBlocker);
        container = builder.build();
    }

    std::shared_ptr<Rv::Service::Feedback::IFeedbackController> Controller()
    {
        return container->resolve<Rv::Service::Feedback::IFeedbackController>();
    }

    void SetSuccessfulCaptures(int count)
    {
        while (counters->GetSuccessVideoCaptureCount() + counters->GetSuccessPhotoCaptureCount() < count)
        {
            if (counters->GetSuccessVideoCaptureCount() <= counters->GetSuccessPhotoCaptureCount())
                counters->IncrementSuccessVideoCaptureCount();
            else
                counters->IncrementSuccessPhotoCaptureCount();
        }
    }

    bool Flag(const char* key) const { return stores.application->GetBool(key, false); }

    Lumetra::Testing::FakeHttpEndpoint endpoint;
    Testing::SettingsStores stores;
    std::shared_ptr<TestLinks> links = std::make_shared<TestLinks>();
    std::shared_ptr<FixedHardwareId> hardwareId = std::make_shared<FixedHardwareId>();
    std::shared_ptr<Rv::CounterSettings> counters = std::make_shared<Rv::CounterSettings>(stores.application);
    std::shared_ptr<Rv::UI::ParentProvider> parentProvider = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<Rv::UI::CaptureTrayIcon> trayIcon = std::make_shared<Rv::UI::CaptureTrayIcon>(stores.customization);
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> trayBlocker =
        std::make_shared<Rv::UI::CaptureTrayIconBlocker>(trayIcon);
    std::shared_ptr<Hypodermic::Container> container;
};
}
