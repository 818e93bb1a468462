#pragma once

#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"
#include "Korvel/Rv/IDeviceMonitor.h"
#include "Korvel/Rv/Provider.h"

#include <QList>
#include <QRect>

#include <memory>
#include <vector>

namespace Korvel::Rv
{
// The inputs of a recording with these settings: the screens the capture area touches (each
// with the part of the area on it) or, when the area is the chosen window's, that window; every
// chosen microphone the sound server knows, at the microphone volume; system sound at its
// volume when it is on; the chosen web camera when it is on and connected. Inputs are told apart
// by their uids alone, so every screen and window input carries a uid of its own.
std::vector<Provider> CreateProvidersFromSettings(const CaptureSettings& settings,
                                                  const std::shared_ptr<AudioController>& audio,
                                                  const std::shared_ptr<IDeviceMonitor>& devices);

// The screen inputs for a capture area over screens of these geometries, in screen order.
std::vector<Provider> ScreenInputs(const QList<QRect>& screens, const QRect& area);
}
