#pragma once

#include "Korvel/CaptuRE/DeviceSource.h"

#include <QObject>
#include <QPointer>

class QFileSystemWatcher;
class QTimer;

namespace Korvel::CaptuRE
{
// The system's cameras: /dev/video* nodes that can capture video, watched through /dev.
class V4l2DeviceSource : public IDeviceSource
{
public:
    V4l2DeviceSource();
    ~V4l2DeviceSource() override;

    std::vector<DeviceDescription> Scan() override;
    void Watch(std::function<void()> changed) override;

    // The identifier of a USB camera: "0x" + 8 hex digits of its USB location (bus in the
    // top byte, port path in the following nibbles) + vendor + product (4 hex digits each);
    // "" when the node's sysfs folder holds no USB device.
    static std::string UsbIdentifier(const std::string& sysfsDeviceFolder);

private:
    QPointer<QFileSystemWatcher> m_watcher;
    QPointer<QTimer> m_settleTimer;
    std::function<void()> m_changed;
};
}
