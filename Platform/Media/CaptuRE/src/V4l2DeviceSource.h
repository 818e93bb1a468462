#pragma once

#include "Korvel/CaptuRE/DeviceSource.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>

class QFileSystemWatcher;
class QTimer;

namespace Korvel::CaptuRE
{
// The system's cameras: /dev/video* nodes that can capture video, watched through /dev, and the
// test camera when it is switched on (with its own arrivals and departures when it toggles).
class V4l2DeviceSource : public IDeviceSource
{
public:
    V4l2DeviceSource();
    ~V4l2DeviceSource() override;

    std::vector<DeviceDescription> Scan() override;
    void Watch(std::function<void()> changed) override;

    // The identifier of a USB camera (Korvel::CaptuRE::UsbIdentifier); "" when the node's sysfs
    // folder holds no USB device.
    static std::string UsbIdentifier(const std::string& sysfsDeviceFolder);

private:
    // Hands the watchers' signals to the current `changed` function.
    struct Notifier
    {
        void Set(std::function<void()> changed);
        void Notify();

        std::mutex mutex;
        std::function<void()> changed;
    };

    void WatchTestCameraToggle();
    void DeleteWatchers();

    std::shared_ptr<Notifier> m_notifier;
    QPointer<QFileSystemWatcher> m_watcher;
    QPointer<QTimer> m_toggleTimer;
    QPointer<QTimer> m_settleTimer;
};
}
