#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include <QString>

namespace Korvel::Rv
{
// Told by the watermark settings after a setter changed a value, on the setter's thread,
// with the new value.
class IWatermarkSettingsObserver
{
public:
    virtual ~IWatermarkSettingsObserver() = default;

    virtual void OnWatermarkVisibleChanged(bool visible) = 0;
    virtual void OnWatermarkPathChanged(const QString& path) = 0;
    virtual void OnWatermarkSizeChanged(int size) = 0;
    virtual void OnWatermarkPositionChanged(PIPPosition position) = 0;

protected:
    IWatermarkSettingsObserver() = default;
    IWatermarkSettingsObserver(const IWatermarkSettingsObserver&) = default;
    IWatermarkSettingsObserver& operator=(const IWatermarkSettingsObserver&) = default;
};
}
