/*
 * Joins sixteen settings observer interfaces and three reports of its own into one abstract type,
 * so that code which reports edits needs a single reference whatever kind of setting was changed.
 * It declares no data and decides nothing about when a change takes effect; that is left to the
 * implementer, such as SettingsController, which holds most reports until they are saved or
 * discarded.
 */
#pragma once

#include "Korvel/Rv/CaptureSettings/ICaptureAudioSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureCursorSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureGeneralSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureKeyboardSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureStreamingSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureVideoSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureWebCameraSettingsObserver.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettingsObserver.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettingsObserver.h"
#include "Korvel/Rv/UserSettings/ICaptureFinishActionSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IConvertationSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"
#include "Korvel/Rv/UserSettings/IPathsSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IProductSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IUiSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IWatermarkSettingsObserver.h"

#include <string>

namespace Korvel::Rv
{
// What the pages of the settings dialog report each edit to: every settings observer interface,
// plus the language, the OpenGL implementation and the hardware accelerators.
class ISettingsWatcher : public IUiSettingsObserver,
                         public IPathsSettingsObserver,
                         public ICaptureFinishActionSettingsObserver,
                         public IHotkeySettingsObserver,
                         public IProductSettingsObserver,
                         public ICaptureAudioSettingsObserver,
                         public IConvertationSettingsObserver,
                         public ICaptureVideoSettingsObserver,
                         public ICaptureCursorSettingsObserver,
                         public ICaptureGeneralSettingsObserver,
                         public ICaptureKeyboardSettingsObserver,
                         public ICaptureWebCameraSettingsObserver,
                         public ICaptureStreamingSettingsObserver,
                         public IWatermarkSettingsObserver,
                         public ICaptureSchedulerSettingsObserver,
                         public ICaptureDurationLimitSettingsObserver
{
public:
    // The override makes the compiler insist on a virtual destructor in a base, so deleting an
    // implementer through this interface runs its own destructor.
    ~ISettingsWatcher() override = default;

    // Separate from CurrentLocaleChanged, which SettingsController overrides for the product
    // settings; an implementer has to answer both.
    virtual void OnLocaleChanged(const std::string& locale) = 0;
    virtual void OnSoftwareOpenglChanged(bool software) = 0;
    // The type is passed as a plain int, as IAccelerationSwitch takes it, which keeps the media
    // framework's headers out of this interface.
    virtual void OnAccelerationStateChanged(int type, bool enabled) = 0;

protected:
    ISettingsWatcher() = default;
};
}
