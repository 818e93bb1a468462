#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/ICaptureSettings.h"

#include <QSize>

#include <optional>
#include <vector>

namespace Korvel::Rv::Module::Capturing
{
// The frame size a camera mode names in its description ("<width> x <height>"); none when the
// description does not have two parts around " x ". A part that is no number reads as 0.
std::optional<QSize> ModeSize(const Korvel::CaptuRE::ICaptureSettings& mode);

// The video modes of a device that can be chosen: those with a readable size and at least one
// frame rate, in the device's order.
std::vector<Korvel::CaptuRE::VideoCaptureSettingsPtr> UsableModes(const Korvel::CaptuRE::ICaptureDevice& device);

// A frame rate as frames per second; 0 for a denominator below 1.
double RateValue(const Korvel::CaptuRE::IVideoCaptureSettings::FrameRate& rate);

// The camera's choice for the stored size and rate: the first mode of the wanted size, else the
// middle one; of its rates the first equal to the wanted one, else the last. `modes` must not
// be empty and every mode must be usable.
struct CameraChoice
{
    QSize size;
    double frameRate = 0.0;
};
CameraChoice ChooseMode(const std::vector<Korvel::CaptuRE::VideoCaptureSettingsPtr>& modes, const QSize& wantedSize,
                        double wantedRate);
}
