#pragma once

// The configuring state's tests: the recording module on the test's X server, fixed-area presets
// for the state alone, and what a test needs to tell the state's windows apart.

#include "Configuring/ConfiguringRig.h"

#include "Preset/IPresetHandler.h"
#include "Preset/Preset.h"
#include "States/Configuring.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Native/Testing/XServerFixture.h"

#include <QAction>
#include <QWindow>

#include <gtest/gtest.h>

namespace Korvel::Testing
{
using Rv::Module::Capturing::Configuring;
using Rv::Module::Capturing::Preset;

inline const QRect AREA(400, 300, 640, 360);
constexpr int WAIT_MS = RecordingModuleRig::WAIT_MS;

inline bool WindowManagerRuns()
{
    return qEnvironmentVariable("LUMETRA_TEST_WM") == "openbox";
}

class NoHandler : public Rv::Module::Capturing::IPresetHandler
{
public:
    bool Handle(const Preset&) override { return false; }
};

// A configuring preset of the repeat kind: a fixed area, hidden or shown.
inline std::shared_ptr<Preset> FixedConfiguration(const QRect& rect, bool hidden = false)
{
    auto preset = std::make_shared<Preset>("Fixed", std::map<std::string, std::function<std::string()>>{},
                                           std::make_shared<NoHandler>());
    preset->SetAct(Preset::Configure);
    preset->SetArea(Preset::Area{Preset::FixedRect, rect});
    preset->SetHidden(hidden);
    return preset;
}

class ConfiguringState : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        rig = std::make_unique<ConfiguringRig>();
    }

    QAction* Action(const QString& id) const { return rig->factory->GetActionsController()->GetActionById(id); }

    std::shared_ptr<Rv::CaptureCursorSettings> Cursor() const
    {
        return rig->container->resolve<Rv::ICaptureSettingsController>()->GetCursorSettings();
    }
    std::shared_ptr<Rv::CaptureKeyboardSettings> Keyboard() const
    {
        return rig->container->resolve<Rv::ICaptureSettingsController>()->GetKeyboardSettings();
    }

    // The main configuration of the launcher's record button, up to the selector on the screen.
    bool OpenMainConfiguration() const
    {
        rig->module->Activate();
        return rig->module->IsActivated() && QTest::qWaitFor([this] { return rig->Selector().IsVisible(); }, 5000);
    }

    // A window of the selector's canvas that stays above the others.
    static bool CanvasStaysOnTop()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->flags().testFlag(Qt::WindowStaysOnTopHint)
                && window->geometry().contains(AREA))
                return true;
        return false;
    }

    std::unique_ptr<ConfiguringRig> rig;
};

}
