#pragma once

#include "AlertRecorder.h"
#include "RecordingDoubles.h"
#include "SchedulerRig.h"

#include "DurationLimiter/CaptureLimitMonitor.h"
#include "Korvel/App/IPowerBackend.h"
#include "Korvel/Rv/Module/Capturing/SchedulingExtension.h"
#include "ParentProvider/ParentProvider.h"

#include <memory>

namespace Korvel::Testing
{
// The scheduling extension over the program's scheduler, settings and duration limiter, with a
// recording-module double, a capture-controller double and a power backend that only notes.
// Each activated preset starts a recording in the controller that the limiter watches.
struct ExtensionRig
{
    explicit ExtensionRig(std::shared_ptr<Time::IDurationTimer> limiterTimer = nullptr,
                          SchedulerRig* scheduling = nullptr)
        : scheduler(scheduling ? *scheduling : ownScheduler)
        , limiter(std::make_shared<Rv::CaptureLimitMonitor>(limiterTimer ? limiterTimer : limiterTick))
        , module(std::make_shared<FakeRecordingModule>(journal))
        , backend(std::make_shared<RecordingPowerBackend>(journal))
    {
        App::SetPowerBackendForTests(backend);
        module->onActivated = [this] {
            controller->Start(alreadyRecorded);
            limiter->StartMonitoring(controller);
        };
    }
    ~ExtensionRig()
    {
        extension.reset();
        App::SetPowerBackendForTests(nullptr);
    }

    void CreateExtension()
    {
        extension = std::make_shared<Rv::Module::Capturing::SchedulingExtension>(
            limiter, scheduler.scheduler, scheduler.settings.scheduler, scheduler.settings.finishAction,
            scheduler.settings.lookAndFeel, std::make_shared<Rv::UI::ParentProvider>(), controller, stopWait);
    }

    void CreateAttachedExtension()
    {
        CreateExtension();
        extension->AttchToModule(std::weak_ptr<Rv::Module::IModule>(module));
    }

    SchedulerRig ownScheduler;
    SchedulerRig& scheduler;
    Journal journal;
    std::shared_ptr<Time::Testing::FakeDurationTimer> limiterTick =
        std::make_shared<Time::Testing::FakeDurationTimer>();
    std::shared_ptr<Rv::CaptureLimitMonitor> limiter;
    std::shared_ptr<FakeCaptureController> controller = std::make_shared<FakeCaptureController>();
    std::shared_ptr<Time::Testing::FakeDurationTimer> stopWait = std::make_shared<Time::Testing::FakeDurationTimer>();
    std::shared_ptr<FakeRecordingModule> module;
    std::shared_ptr<RecordingPowerBackend> backend;
    // How long each recording the presets start has run already when it starts.
    std::chrono::microseconds alreadyRecorded{0};
    std::shared_ptr<Rv::Module::Capturing::SchedulingExtension> extension;
};
}
