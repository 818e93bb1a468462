#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

namespace Korvel::Rv
{
// Told by the capture keyboard settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureKeyboardSettingsObserver
{
public:
    virtual ~ICaptureKeyboardSettingsObserver() = default;

    virtual void OnRecordKeystrokesTypeChanged(TypeRecordKeystrokes type) = 0;

protected:
    ICaptureKeyboardSettingsObserver() = default;
    ICaptureKeyboardSettingsObserver(const ICaptureKeyboardSettingsObserver&) = default;
    ICaptureKeyboardSettingsObserver& operator=(const ICaptureKeyboardSettingsObserver&) = default;
};
}
