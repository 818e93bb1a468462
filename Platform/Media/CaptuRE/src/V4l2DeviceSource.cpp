#include "V4l2DeviceSource.h"

#include "Korvel/CaptuRE/ICaptureDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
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
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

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
    if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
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

int NodeNumber(const QString& name)
{
    return name.mid(5).toInt();
}
}

V4l2DeviceSource::V4l2DeviceSource() = default;

V4l2DeviceSource::~V4l2DeviceSource()
{
    delete m_settleTimer.data();
    delete m_watcher.data();
}

std::string V4l2DeviceSource::UsbIdentifier(const std::string& sysfsDeviceFolder)
{
    QString folder = QFileInfo(QString::fromStdString(sysfsDeviceFolder)).canonicalFilePath();
    // Interface folders ("1-1:1.0") sit below the USB device, which holds the ids.
    while (!folder.isEmpty() && folder != "/" && !QFile::exists(folder + "/idVendor"))
        folder = QFileInfo(folder).path();
    if (folder.isEmpty() || folder == "/")
        return {};
    const QString vendor = ReadText(folder + "/idVendor");
    const QString product = ReadText(folder + "/idProduct");
    const unsigned bus = ReadText(folder + "/busnum").toUInt();
    const QStringList ports = ReadText(folder + "/devpath").split('.', Qt::SkipEmptyParts);
    std::uint32_t location = (bus & 0xff) << 24;
    int shift = 20;
    for (const QString& port : ports)
    {
        if (shift < 0)
            break;
        location |= (port.toUInt() & 0xf) << shift;
        shift -= 4;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", location);
    return "0x" + std::string(text) + vendor.toLower().toStdString() + product.toLower().toStdString();
}

std::vector<DeviceDescription> V4l2DeviceSource::Scan()
{
    std::vector<DeviceDescription> devices;
    QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    std::sort(nodes.begin(), nodes.end(), [](const QString& a, const QString& b) { return NodeNumber(a) < NodeNumber(b); });
    for (const QString& name : nodes)
    {
        DeviceDescription description;
        if (QueryCapture(("/dev/" + name).toStdString(), description))
            devices.push_back(description);
    }
    if (const char* test = getenv("LUMETRA_TEST_CAMERA"); test && std::string(test) == "1")
        devices.push_back(DeviceDescription{kDeviceKindVideo, "0x00000000test", "Lumetra Test Camera", ""});
    return devices;
}

void V4l2DeviceSource::Watch(std::function<void()> changed)
{
    m_changed = std::move(changed);
    if (!m_changed)
    {
        delete m_settleTimer.data();
        delete m_watcher.data();
        return;
    }
    if (m_watcher)
        return;
    m_watcher = new QFileSystemWatcher(QStringList{"/dev"});
    // A new node may not be readable until udev has set it up; look once more a moment later.
    m_settleTimer = new QTimer;
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setInterval(1000);
    QObject::connect(m_settleTimer, &QTimer::timeout, [this] {
        if (m_changed)
            m_changed();
    });
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, [this] {
        if (m_changed)
            m_changed();
        if (m_settleTimer)
            m_settleTimer->start();
    });
}
}
