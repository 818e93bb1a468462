#include "Vistrel/IoCBuilder.h"

#include "AreaSelector/Registrator.h"
#include "AudioProvider/CompositeAudioProvider.h"
#include "DesktopCanvas/Registrator.h"
#include "Feedback/IFeedbackController.h"
#include "Feedback/Registrator.h"
#include "MixpanelTracker/Registrator.h"
#include "ScreenPainting/Registrator.h"
#include "Korvel/AudIO/IAudioReader.h"
#include "Korvel/Rv/IAudioProvider.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Sharing/Registrator.h"
#include "Tutorial/ITutorialManager.h"
#include "Tutorial/Registrator.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
using Service::AgentInformerController::IAgentInformerController;
using Service::ScreenPrompt::IScreenPromptManager;
using Service::Feedback::IFeedbackController;
using Service::Tutorial::ITutorialManager;
using Service::Tutorial::ITutorialObserver;

// No feedback form is ever offered and nothing is sent; a feature request is only reported
// as not sent (by its tag, never by its text).
class StubFeedbackController : public IFeedbackController
{
public:
    void ShouldShowFeedbackDialog() override {}
    void ExecFeedbackDialog() override {}
    void SendFeatureRequest(const QString&, const QString& tag) override
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no feedback service; the feature request (" << tag.toStdString()
                     << ") was not sent";
    }
};

// No tutorial is available; showing one only reports it done.
class StubTutorialManager : public ITutorialManager
{
public:
    void RegisterEventHandler(ITutorialObserver*) override {}
    void UnregisterEventHandler(ITutorialObserver*) override {}
    bool IsAvailable(TutorialType) const override { return false; }
    bool WasShownEarlier(TutorialType) const override { return false; }
    void Show(TutorialType, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    void Hide(TutorialType) override {}
};

class StubScreenPromptManager : public IScreenPromptManager
{
public:
    bool IsEnabled(ScreenPromptType) const override { return false; }
    void Show(ScreenPromptType, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    void Hide() override {}
};

// No system sound: nothing can be installed, started or read.
class StubAudioProvider : public IAudioProvider
{
public:
    bool IsInstallable() const override { return false; }
    bool IsInstalled() const override { return false; }
    bool CanInstall() const override { return false; }
    bool Install() override { return false; }
    bool CanUninstall() const override { return false; }
    bool Uninstall() override { return false; }
    bool CanGrab() override { return false; }
    bool IsGrabbing() const override { return false; }
    bool Start() override { return false; }
    void Stop() override {}
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality,
                                                      const std::shared_ptr<const Time::IChronometer>&) override
    {
        return nullptr;
    }
};

class StubAgentInformerController : public IAgentInformerController
{
public:
    void AddAgentAction(AgentAction) override {}
    void RemoveAgentAction(AgentAction) override {}
};
}

// The service libraries' own registrations, in the order feedback, sharing, analytics endpoint,
// screen painting, area selector, desktop canvas, tutorial, system-audio provider.
void RegisterServices(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.addRegistrations(Service::Feedback::Register());
    builder.addRegistrations(Service::Sharing::Register());
    builder.addRegistrations(Service::MixpanelTracker::Register());
    builder.addRegistrations(Service::ScreenPainting::Register());
    builder.addRegistrations(Service::AreaSelector::Register());
    builder.addRegistrations(Service::DesktopCanvas::Register());
    builder.addRegistrations(Service::Tutorial::Register());
    builder.addRegistrations(Service::CompositeAudioProvider::Register());
}

// Stand-bys of optional services: used only while no library registers the interface.
void ConfigureServices(Hypodermic::ContainerBuilder& builder, const ContainerContext& context)
{
    RegisterServices(builder, context);
    builder.registerType<StubFeedbackController>().as<IFeedbackController>().singleInstance().useIfNone();
    builder.registerType<StubAudioProvider>().as<IAudioProvider>().singleInstance().useIfNone();
    builder.registerType<StubTutorialManager>().as<ITutorialManager>().singleInstance().useIfNone();
    builder.registerType<StubScreenPromptManager>().as<IScreenPromptManager>().singleInstance().useIfNone();
    builder.registerType<StubAgentInformerController>().as<IAgentInformerController>().singleInstance().useIfNone();
}
}
