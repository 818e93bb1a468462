#include "V4l2DeviceSource.h"

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/CaptuRE/UsbDevice.h"

#include "TestPattern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

#include <linux/videodev2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Korvel::CaptuRE
{
namespace
{
bool QueryCapture(const std::string& node, DeviceDescription& description)
{
    const int fd = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability capability{};
    const bool ok = ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    close(fd);
    if (!ok)
        return false;
    const std::uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    // Sessions stream single-planar pictures through mapped buffers; other nodes (metadata,
    // multi-planar only, read()-only) are not cameras this library can record.
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
        return false;
    description.kind = kDeviceKindVideo;
    description.node = node;
    description.name = reinterpret_cast<const char*>(capability.card);
    const std::string nodeName = QFileInfo(QString::fromStdString(node)).fileName().toStdString();
    description.id = V4l2DeviceSource::UsbIdentifier("/sys/class/video4linux/" + nodeName + "/device");
    if (description.id.empty())
        description.id = reinterpret_cast<const char*>(capability.bus_info);
    if (description.id.empty())
        description.id = node;
    return true;
}

// Timers and watchers belong to the thread that made them; from another thread they are handed
// to that thread's event loop for deletion.
void DeleteOnOwnThread(QObject* object)
{
    if (!object)
        return;
    if (object->thread() == QThread::currentThread())
        delete object;
    else
        object->deleteLater();
}

int NodeNumber(const QString& name)
{
    return name.mid(5).toInt();
}
}

V4l2DeviceSource::V4l2DeviceSource() : m_notifier(std::make_shared<Notifier>()) {}

V4l2DeviceSource::~V4l2DeviceSource()
{
    m_notifier->Set(nullptr);
    DeleteWatchers();
}

void V4l2DeviceSource::DeleteWatchers()
{
    DeleteOnOwnThread(m_toggleTimer.data());
    DeleteOnOwnThread(m_settleTimer.data());
    DeleteOnOwnThread(m_watcher.data());
}

std::string V4l2DeviceSource::UsbIdentifier(const std::string& sysfsDeviceFolder)
{
    return Korvel::CaptuRE::UsbIdentifier(sysfsDeviceFolder);
}

std::vector<DeviceDescription> V4l2DeviceSource::Scan()
{
    std::vector<DeviceDescription> devices;
    QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    std::sort(nodes.begin(), nodes.end(),
              [](const QString& a, const QString& b) { return NodeNumber(a) < NodeNumber(b); });
    for (const QString& name : nodes)
    {
        DeviceDescription description;
        if (!QueryCapture(("/dev/" + name).toStdString(), description))
            continue;
        // A second capture node of one USB device (an infrared camera, say) gets its own uid.
        const bool taken = std::any_of(devices.begin(), devices.end(),
                                       [&](const DeviceDescription& other) { return other.id == description.id; });
        if (taken)
            description.id += ":" + name.toStdString();
        devices.push_back(description);
    }
    if (IsTestCameraPresent())
        devices.push_back(DeviceDescription{kDeviceKindVideo, kTestCameraId, kTestCameraName, ""});
    return devices;
}

void V4l2DeviceSource::Watch(std::function<void()> changed)
{
    if (!changed)
    {
        m_notifier->Set(nullptr);
        DeleteWatchers();
        return;
    }
    m_notifier->Set(std::move(changed));
    if (m_watcher)
        return;
    WatchTestCameraToggle();
    // The watchers' calls go through the shared notifier, which outlives this source when the
    // watchers are deleted later on their own thread.
    const std::shared_ptr<Notifier> notifier = m_notifier;
    m_watcher = new QFileSystemWatcher(QStringList{"/dev"});
    // A new node may not be readable until udev has set it up; look once more a moment later.
    QTimer* settleTimer = new QTimer;
    m_settleTimer = settleTimer;
    settleTimer->setSingleShot(true);
    settleTimer->setInterval(1000);
    QObject::connect(settleTimer, &QTimer::timeout, [notifier] { notifier->Notify(); });
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, settleTimer, [notifier, settleTimer] {
        notifier->Notify();
        settleTimer->start();
    });
}

void V4l2DeviceSource::WatchTestCameraToggle()
{
    const auto period = TestCameraTogglePeriod();
    if (!IsTestCameraEnabled() || period.count() == 0)
        return;
    // The test camera comes and goes on its own clock; look often enough to tell each change.
    const std::shared_ptr<Notifier> notifier = m_notifier;
    auto present = std::make_shared<bool>(IsTestCameraPresent());
    m_toggleTimer = new QTimer;
    m_toggleTimer->setInterval(std::max(1, std::min(100, static_cast<int>(period.count() / 4000))));
    QObject::connect(m_toggleTimer, &QTimer::timeout, [notifier, present] {
        const bool now = IsTestCameraPresent();
        if (now == *present)
            return;
        *present = now;
        notifier->Notify();
    });
    m_toggleTimer->start();
}

void V4l2DeviceSource::Notifier::Set(std::function<void()> changed)
{
    std::lock_guard<std::mutex> lock(mutex);
    this->changed = std::move(changed);
}

void V4l2DeviceSource::Notifier::Notify()
{
    std::function<void()> call;
    {
        std::lock_guard<std::mutex> lock(mutex);
        call = changed;
    }
    if (call)
        call();
}
}
