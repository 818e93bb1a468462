/*
 * Adapts the observer interface to two replaceable function members, so that a handler can be
 * assigned to an instance instead of written as a subclass.
 */
#pragma once

#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"

#include <functional>
#include <string>

namespace Korvel::Rv::Module::Editing
{
// Passes the two hotkey changes the editor's actions show on to functions; ignores the others.
class HotkeySettingsObserver : public IHotkeySettingsObserver
{
public:
    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& text) override { onStartStopCaptureChanged(text); }
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string&) override {}
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string&) override {}
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string& text) override { onTakeScreenshotChanged(text); }
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string&) override {}
    void OnHotkeyForFastPresetChanged(const std::string&, const std::string&) override {}
    void OnHotkeyEnableStateChanged(bool) override {}

    // Both members start as lambdas that do nothing, because calling an empty std::function throws
    // std::bad_function_call. To stop listening, assign such a lambda again, not nullptr.
    std::function<void(const std::string&)> onTakeScreenshotChanged = [](const std::string&) {};
    std::function<void(const std::string&)> onStartStopCaptureChanged = [](const std::string&) {};
};
}
