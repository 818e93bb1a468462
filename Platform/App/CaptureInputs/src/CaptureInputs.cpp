/*
 * Turns capture settings into a list of recording inputs, in the order video, microphones, system
 * sound, web camera. CreateProvidersFromSettings takes either one window input or the result of
 * ScreenInputs, which works on plain rectangles and so needs no real screens. A group whose switch
 * is off or whose service pointer is null is left out without affecting the others, so the list
 * may be empty.
 */
#include "Korvel/Rv/CaptureInputs.h"

#include <QGuiApplication>
#include <QScreen>

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
constexpr int VIDEO_DEVICES = 4;

Provider WindowInput(const QRect& area)
{
    Provider input;
    input.type = Window;
    // The uid comes from the geometry: an area at (10, 10) of 200 by 100 gives
    // "window:10,10:200x100", so another position or size gives another uid.
    input.uid = "window:" + std::to_string(area.x()) + "," + std::to_string(area.y()) + ":"
                + std::to_string(area.width()) + "x" + std::to_string(area.height());
    input.name = "Window";
    input.captureArea = area;
    return input;
}

QList<QRect> ScreenGeometries()
{
    QList<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.push_back(screen->geometry());
    return geometries;
}
}

std::vector<Provider> ScreenInputs(const QList<QRect>& screens, const QRect& area)
{
    std::vector<Provider> inputs;
    for (int index = 0; index < screens.size(); ++index)
    {
        const QRect part = screens[index].intersected(area);
        // Skipped screens still count in the index: an area on the second screen alone gives
        // "screen:1" and the name "Screen 2".
        if (part.isEmpty())
            continue;
        Provider input;
        input.type = Screen;
        input.id = index;
        input.uid = "screen:" + std::to_string(index);
        input.name = "Screen " + std::to_string(index + 1);
        input.captureArea = part;
        inputs.push_back(input);
    }
    return inputs;
}

std::vector<Provider> CreateProvidersFromSettings(const CaptureSettings& settings,
                                                  const std::shared_ptr<AudioController>& audio,
                                                  const std::shared_ptr<IDeviceMonitor>& devices)
{
    std::vector<Provider> inputs;
    if (settings.video.videoFlag)
    {
        if (settings.area.sameAsInput)
            inputs.push_back(WindowInput(settings.area.rect));
        else
            for (Provider& screen : ScreenInputs(ScreenGeometries(), settings.area.rect))
                inputs.push_back(std::move(screen));
    }

    if (audio)
    {
        for (const std::string& uid : settings.audio.uids)
        {
            const AudioDeviceInfoEx device = audio->FindDeviceByUid(uid);
            // An empty uid means the device was not found, and a device of another type is refused
            // too. Either way the remaining microphones are still added.
            if (device.uid.empty() || device.deviceType != InputDevice)
            {
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": the microphone \"" << uid << "\" is not connected";
                continue;
            }
            Provider input;
            input.type = InputDevice;
            input.uid = device.uid;
            input.name = device.name;
            input.audioVolume = settings.audio.micVol;
            inputs.push_back(input);
        }
        if (settings.audio.sysEn)
        {
            const AudIO::AudioDeviceInfo grabber = audio->GetGrabber();
            Provider input;
            input.type = SystemAudio;
            // The fallback uid and name keep system sound in the list when the grabber has none,
            // with a uid that still tells it apart.
            input.uid = grabber.uid.empty() ? "system-audio" : grabber.uid;
            input.name = grabber.name.empty() ? "System Audio" : grabber.name;
            input.audioVolume = settings.audio.sysVol;
            inputs.push_back(input);
        }
    }

    if (settings.web.enabled && devices)
    {
        // Null entries are passed over, and the search ends at the first match, so at most one
        // camera is added.
        for (const auto& device : devices->AvailableDevices(VIDEO_DEVICES))
            if (device && device->GetId() == settings.web.uid)
            {
                inputs.emplace_back(device);
                break;
            }
    }
    return inputs;
}
}
