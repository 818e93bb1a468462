// Starts that cannot go ahead, answered through the modal responder as a user would answer the
// alerts: the module shows why and brings the configuring state back, with the default area when
// the user never selected one. The program's real composition root, under the test's own X server.

#include "Module/Module.h"
#include "ModuleFactory/Factory.h"

#include "AreaSelector/ISelector.h"
#include "Capture/Messages.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/ModalResponder.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;

// Sets up a results folder that cannot be made, activates the fullscreen preset and then reads the
// outcome from three places: the alerts the responder collected, the close requests this handler
// counted and the area selector. The handler ignores every other request, so the module can call
// it freely during the start. The folder and the responder must both be in place before the preset
// is activated, because the checks follow directly, with no wait for events.
class LauncherRequests : public Rv::Module::Capturing::IHandler, public Rv::Module::AbstractHandler
{
public:
    // The comma operator counts the request first and then returns true, so a close is accepted as
    // well as counted.
    bool CloseRequest() override { return ++closeRequests, true; }
    void OnCapturingStopped() override {}
    void OnCapturingStopped(const std::shared_ptr<Rv::IProject>&, std::function<void()>, std::function<void()>) override {}
    void OnCapturingCanceled() override {}
    void ShowSettingsDialogPage(SettingsDialogPage) override {}
    void OpenProjectRequest(const ioPath&) override {}
    void OnExternalStimulusRecordSchedule() override {}
    void ScreenshotRequest() override {}
    void ProcessAction(const std::string&) override {}
    int closeRequests = 0;
};

TEST(FailedStart, AnUnwritableResultsFolderIsShownAndTheDefaultAreaIsConfiguredAgain)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    // A results folder below a plain file can never be made, whoever runs the test.
    QTemporaryDir home;
    // Opening for writing creates the file; it stays empty, as only its being a file rather than a
    // folder matters.
    QFile plain(home.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(home.filePath("plain/Videos"));

    LauncherRequests handler;
    const auto factory = container->resolve<Rv::Module::Capturing::Factory>();
    auto module = std::make_shared<Rv::Module::Capturing::Module>(
        factory, container->resolve<Rv::IExternalStimulusHandler>(),
        container->resolve<Rv::Tracking::IStatisticsManager>());
    // The handler is passed as a raw pointer; it is declared before the module so that it is
    // destroyed after it.
    module->SetHandler(&handler);
    Rv::CapturePreset::Storage storage;
    module->RegisterCapturePresets(storage);

    std::vector<Util::ModalRequest> alerts;
    // Each alert is recorded and answered with Cancel. The list is captured by reference, so it is
    // declared before the responder and outlives it.
    Util::ScopedModalResponder responder([&alerts](const Util::ModalRequest& request) {
        alerts.push_back(request);
        return Util::ModalAnswer::Button(QMessageBox::Cancel);
    });
    storage.Get("Capture-FullscreenCapture")->Activate();

    // Searched by text, so other alerts before or after this one do not fail the test.
    const auto shown = std::find_if(alerts.begin(), alerts.end(), [](const Util::ModalRequest& alert) {
        return alert.text == Rv::Messages::GetInvalidDestinationPathMessage();
    });
    // Has to be fatal: the next line dereferences the iterator.
    ASSERT_NE(shown, alerts.end()) << alerts.size() << " alerts, none about the results folder";
    EXPECT_TRUE(shown->buttonTexts.contains("File Preferences")) << shown->buttonTexts.join(", ").toStdString();
    EXPECT_EQ(handler.closeRequests, 0) << "the module stays, to be configured again";
    EXPECT_TRUE(module->IsActivated());
    const auto selector = factory->GetAreaSelector();
    EXPECT_TRUE(selector->IsVisible()) << "the configuring state shows its area";
    // Only the size is compared; the position of the area is left open.
    EXPECT_EQ(selector->GetSelectedArea().rect.size(), QSize(640, 360)) << "no area was ever selected";
}
}
