#pragma once

#include "Capture/Provider.h"

#include "Korvel/ioPath.h"

namespace Korvel::Rv
{
// Whether the microphone input is the built-in microphone of the web-camera input. Decided by
// the first rule that applies: input kinds, equal names, the fields of the microphone's uid
// (product name, USB location key), and finally the system's device tree: the camera and the
// microphone pair when both sit on the same USB device. Never throws; problems reading the
// device tree are logged and answer false.
bool IsMicrophoneFromWebcam(const Provider& microphone, const Provider& camera);

// The same with the device tree read below `sysfsRoot` (which stands for "/sys").
bool IsMicrophoneFromWebcam(const Provider& microphone, const Provider& camera, const Korvel::ioPath& sysfsRoot);
}
