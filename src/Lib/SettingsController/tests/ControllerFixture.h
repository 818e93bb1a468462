/*
 * Builds a settings controller over a bundle of settings and fake platform services. The recorder
 * and both fakes share one list of events, so a test can check the order of notifications and
 * service calls together. The controller is made with the fixture's members, before the
 * constructor body attaches the recorder and resets the OpenGL choice.
 */
#pragma once

#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "SettingsController/IAccelerationSwitch.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "SettingsController/SettingsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// Launch at login that records its calls among the settings notifications.
class FakeLaunchAtLogin : public Rv::ILaunchAtLogin
{
public:
    explicit FakeLaunchAtLogin(std::vector<std::string>& events) : events(events) {}
    bool IsInStartup() override { return registered; }
    bool AddToStartup() override
    {
        // Recorded before a failure is thrown, so a failed attempt still shows in the events while
        // registered keeps its value.
        events.push_back("AddToStartup");
        if (failure)
            throw std::runtime_error(failure);
        registered = true;
        return true;
    }
    bool RemoveFromStartup() override
    {
        events.push_back("RemoveFromStartup");
        registered = false;
        return true;
    }

    std::vector<std::string>& events;
    bool registered = false;
    // Null lets AddToStartup succeed; otherwise this is the text of the exception it throws.
    // RemoveFromStartup does not look at it.
    const char* failure = nullptr;
};

// The accelerator switch; records each call with the Intel flag in force at that moment.
class FakeAccelerationSwitch : public Rv::IAccelerationSwitch
{
public:
    FakeAccelerationSwitch(std::vector<std::string>& events, std::shared_ptr<Rv::ConvertationSettings> convertation)
        : events(events), convertation(std::move(convertation))
    {
    }
    void SetAccelerationEnabled(int type, bool enabled, App::ISettingsManager& store) override
    {
        // The flag is read during the call, which shows whether the Intel setting was applied
        // before the switch was reached.
        events.push_back("SetAccelerationEnabled(" + std::to_string(type) + "," + Text(enabled) +
                         ") intel=" + Text(convertation->IsIntelHWEnabled()));
        lastStore = &store;
    }

    std::vector<std::string>& events;
    std::shared_ptr<Rv::ConvertationSettings> convertation;
    App::ISettingsManager* lastStore = nullptr;
};

// A controller over a fresh bundle of settings, with every settings notification recorded.
class ControllerTest : public ::testing::Test
{
protected:
    ControllerTest()
    {
        bundle.Observe(recorder);
        // The OpenGL choice is not held by the fixture, so it is reset here and again in the
        // destructor to keep one test from affecting the next.
        App::OpenglSwitchHelper::requestImplementationSwitch(App::OpenglNone);
    }

    ~ControllerTest() override { App::OpenglSwitchHelper::requestImplementationSwitch(App::OpenglNone); }

    std::unique_ptr<Rv::SettingsController> MakeController(std::shared_ptr<Rv::WatermarkSettings> watermark = nullptr)
    {
        return std::make_unique<Rv::SettingsController>(
            bundle.product, bundle.ui, bundle.general, bundle.paths, bundle.finishAction, bundle.convertation,
            bundle.hotkeys, bundle.video, bundle.audio, stores.application, bundle.webCamera, bundle.streaming,
            bundle.cursor, bundle.keyboard, bundle.lookAndFeel, watermark ? watermark : bundle.watermark,
            bundle.scheduler, launchAtLogin, accelerationSwitch);
    }

    // The order of these members matters: the bundle is built from the stores, the fakes take the
    // recorder's list, and the controller needs them all.
    SettingsStores stores;
    SettingsBundle bundle{stores};
    SettingsRecorder recorder;
    std::shared_ptr<FakeLaunchAtLogin> launchAtLogin = std::make_shared<FakeLaunchAtLogin>(recorder.calls);
    std::shared_ptr<FakeAccelerationSwitch> accelerationSwitch =
        std::make_shared<FakeAccelerationSwitch>(recorder.calls, bundle.convertation);
    std::unique_ptr<Rv::SettingsController> controller = MakeController();
};
}
