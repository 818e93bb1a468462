#pragma once

// The recording module as the program builds it (the real composition root, the media core, the
// test script's X server), with a handler that notes the runner's requests, an answerer for every
// alert and a note of the inputs each recording started with.

#include "Module/Module.h"
#include "Support/RunnerRequests.h"
#include "ModuleFactory/Factory.h"
#include "Preset/Preset.h"

#include "Support/AlertRecorder.h"

#include "Capture/ICaptureController.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Vistrel/InitializeCoreManager.h"
#include "ModuleRunner/RegisterModuleIoC.h"
#include "SettingsRegistrations/IoCCaptureSettings.h"
#include "SettingsRegistrations/IoCSettingsStandIns.h"
#include "SettingsRegistrations/IoCUserSettigns.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// The inputs of every recording the engine started, on the thread that started it (the GUI
// thread).
class EngineStarts : public Rv::ICaptureControllerObserver
{
public:
    void BeforeCaptureStarted(const std::shared_ptr<Rv::IProject>&, const Rv::CaptureSettings&,
                              const std::vector<Rv::Provider>&) override
    {
    }
    void BeforeCapturePaused(Rv::CapturePauseReason) override {}
    void BeforeCaptureResumed() override {}
    void BeforeCaptureStopped(const std::shared_ptr<Rv::IProject>&, const std::vector<Rv::Provider>&,
                              Rv::CaptureStopReason) override
    {
    }
    void AfterCaptureStarted(const std::shared_ptr<Rv::IProject>&, const Rv::CaptureSettings&,
                             const std::vector<Rv::Provider>& inputs) override
    {
        starts.push_back(inputs);
    }
    void AfterCapturePaused(Rv::CapturePauseReason) override {}
    void AfterCaptureResumed() override {}
    void AfterCaptureStopped(const std::shared_ptr<Rv::IProject>&) override {}
    void OnCaptureError(const std::exception_ptr&) override {}

    // Whether the last start recorded an input of the type.
    bool LastHad(Rv::DeviceTypeId type) const
    {
        return !starts.empty() && std::any_of(starts.back().begin(), starts.back().end(),
                                              [type](const Rv::Provider& input) { return input.type == type; });
    }

    std::vector<std::vector<Rv::Provider>> starts;
};

class RecordingModuleRig
{
public:
    static constexpr int WAIT_MS = 20000;

    using Overrides = std::function<void(Hypodermic::ContainerBuilder&)>;

    // `overrides` adds registrations after the program's own (the last registration wins).
    explicit RecordingModuleRig(const Overrides& overrides = {})
    {
        // Once per program, as the program does it.
        static const bool coreReady = (Rv::InitializeCoreManager(nullptr, nullptr), true);
        (void)coreReady;
        container = overrides ? BuildContainer(overrides) : Rv::CreateIoCContainer(Rv::ContainerContext());
        container->resolve<Rv::IUiSettings>()->SetShowCountdownWindow(false);
        // No global key grabs: other tests on the same X server press the real hotkeys. Without
        // hotkeys, keys that another program of the test run holds are no collision either.
        const auto hotkeys = container->resolve<Rv::HotkeySettings>();
        hotkeys->EnableHotkeys(false);
        hotkeys->SetGlobalHotkeyStartStopCapture("");
        hotkeys->SetGlobalHotkeyPauseResumeCapture("");
        hotkeys->SetGlobalHotkeyTakeScreenshot("");
        hotkeys->SetGlobalHotkeyStartStopStreaming("");
        hotkeys->SetGlobalHotkeyShowHideOvelays("");
        container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(results.path());
        // The settings store outlives the rig: a camera a test switched on stays on otherwise.
        const auto capture = container->resolve<Rv::ICaptureSettingsController>();
        capture->GetWebCameraSettings()->SetWebCameraEnabled(false);
        capture->GetAudioSettings()->SetMicrophoneEnabled(false);
        capture->GetAudioSettings()->SetSystemAudioEnabled(false);
        capture->GetVideoSettings()->SetSelectedVideoCodec(Rv::VideoCodecH264);
        capture->GetVideoSettings()->SetVideoCodecSettings(Rv::CodecSettingsH264());
        controller = container->resolve<Rv::ICaptureControllerEx>();
        controller->RegisterEventHandler(&engine);
        guard = container->resolve<Rv::GlobalHotkeyGuard>();
        counters = container->resolve<Rv::ICounterSettings>();
        factory = container->resolve<Rv::Module::Capturing::Factory>();
        module = std::make_shared<Rv::Module::Capturing::Module>(
            factory, container->resolve<Rv::IExternalStimulusHandler>(),
            container->resolve<Rv::Tracking::IStatisticsManager>());
        module->SetHandler(&handler);
        module->RegisterCapturePresets(storage);
    }

    ~RecordingModuleRig()
    {
        module->Deactivate();
        controller->UnregisterEventHandler(&engine);
        // The states the module let go are deleted later; with them go the program's process-wide
        // services (the device monitor with the cameras it listed), so the next rig starts afresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program's container as CreateIoCContainer builds it, with the test's registrations last.
    static std::shared_ptr<Hypodermic::Container> BuildContainer(const Overrides& overrides)
    {
        Hypodermic::ContainerBuilder builder;
        const Rv::ContainerContext context;
        Rv::ConfigureCoreTime(builder, context);
        Rv::ConfigureCaptureSettings(builder, context);
        Rv::ConfigureUserSettings(builder, context);
        Rv::ConfigureSettingsStandIns(builder, context);
        Rv::ConfigureRvCore(builder, context);
        Rv::ConfigureScheduler(builder, context);
        Rv::ConfigureKorvelApp(builder, context);
        Rv::ConfigureApplicationControllers(builder, context);
        Rv::ConfigureGuiWidgets(builder, context);
        Rv::ConfigureTracking(builder, context);
        Rv::ConfigureServices(builder, context);
        Rv::ConfigureMenu(builder, context);
        Rv::ConfigureExtensions(builder, context);
        Rv::RegisterModuleIoC(builder);
        overrides(builder);
        return builder.build();
    }

    bool Activate(const std::string& presetId) const
    {
        return std::dynamic_pointer_cast<Rv::Module::Capturing::Preset>(storage.Get(presetId))->TryActivate();
    }

    // Until the stop controls work (the hotkeys are unlocked 1.3 s into the recording).
    bool WaitUntilRecordingControllable() const
    {
        return QTest::qWaitFor([this] { return controller->IsCapturing() && !guard->IsLocked(); }, WAIT_MS);
    }

    bool WaitForRequest() const
    {
        return QTest::qWaitFor([this] { return !handler.requests.empty(); }, WAIT_MS);
    }

    // Recordings in a folder (the results folder unless given).
    QStringList Files(const QString& folder = QString()) const
    {
        return QDir(folder.isEmpty() ? results.path() : folder).entryList({"*.mkv"}, QDir::Files);
    }

    QStringList AlertTexts() const
    {
        QStringList texts;
        for (const Util::ModalRequest& alert : alerts.alerts)
            texts << alert.text;
        return texts;
    }

    // Every alert is answered (and noted), so that none can block a test.
    AlertRecorder alerts{QStringList{"Cancel"}};
    QTemporaryDir results;
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Rv::ICaptureControllerEx> controller;
    EngineStarts engine;
    std::shared_ptr<Rv::GlobalHotkeyGuard> guard;
    std::shared_ptr<Rv::ICounterSettings> counters;
    std::shared_ptr<Rv::Module::Capturing::Factory> factory;
    RunnerRequests handler;
    std::shared_ptr<Rv::Module::Capturing::Module> module;
    Rv::CapturePreset::Storage storage;
};
}
