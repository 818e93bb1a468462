/*
 * Checks device monitoring with a fake source whose device list the tests replace, and the V4L2
 * source with a made-up sysfs tree and a test camera switched on by an environment variable. An
 * Observer turns arrivals and departures into strings, so that order as well as content is
 * compared. The fake source goes in through a static setter, so each test sets it before creating
 * its factories and resets it with nullptr at the end.
 */
#include "Korvel/CaptuRE/CaptureFactory.h"

#include "../src/V4l2DeviceSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Korvel::CaptuRE;

namespace
{
// Logs "+id" for an arrival and "-id" for a departure, in the order of the calls.
struct Observer : IDeviceMonitorObserver
{
    std::vector<std::string> events;
    void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("+" + d->GetId()); }
    void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("-" + d->GetId()); }
};

// The added newline imitates sysfs attributes, which end in one, so the code under test has to
// cope with it. ASSERT_TRUE needs a function returning void.
void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text + "\n");
}
}

TEST(DeviceMonitor, ListsByKindAndReportsArrivalsAndDepartures)
{
    auto source = std::make_shared<FakeDeviceSource>();
    source->SetDevices({{kDeviceKindVideo, "cam-a", "A", ""}, {1, "other", "Other", ""}});
    CaptureFactory::SetDeviceSourceForTests(source);
    auto factory = CaptureFactory::Create();
    auto monitor = factory->GetDeviceMonitor();
    EXPECT_EQ(monitor, factory->GetDeviceMonitor());
    ASSERT_EQ(monitor->GetDevices(kDeviceKindVideo).size(), 1u);
    const auto kept = monitor->GetDevices(kDeviceKindVideo)[0];

    // Registered after cam-a was listed, so no "+cam-a" is expected. The first change swaps other
    // for cam-b and must report the departure first; the second removes cam-a.
    Observer observer;
    monitor->RegisterEventHandler(&observer);
    source->SetDevices({{kDeviceKindVideo, "cam-a", "A", ""}, {kDeviceKindVideo, "cam-b", "B", ""}});
    source->SetDevices({{kDeviceKindVideo, "cam-b", "B", ""}});
    EXPECT_EQ(observer.events, (std::vector<std::string>{"-other", "+cam-b", "-cam-a"}));
    EXPECT_EQ(kept->GetName(), "A"); // a departed device stays readable
    // The observer lives on the stack and was registered by address, so it is unregistered before
    // it goes out of scope.
    monitor->UnregisterEventHandler(&observer);
    CaptureFactory::SetDeviceSourceForTests(nullptr);
}

// The program has several monitors (the application's, the camera list's, the capture monitor's):
// with the test source each of them hears a camera leave, also after another one has gone.
TEST(DeviceMonitor, EveryFactoryOfTheTestSourceHearsItsChanges)
{
    auto source = std::make_shared<FakeDeviceSource>();
    source->SetDevices({{kDeviceKindVideo, "cam-a", "A", ""}, {kDeviceKindVideo, "cam-b", "B", ""}});
    CaptureFactory::SetDeviceSourceForTests(source);
    auto first = CaptureFactory::Create();
    auto second = CaptureFactory::Create();
    auto third = CaptureFactory::Create();
    Observer firstHears;
    Observer secondHears;
    first->GetDeviceMonitor()->RegisterEventHandler(&firstHears);
    second->GetDeviceMonitor()->RegisterEventHandler(&secondHears);

    source->SetDevices({{kDeviceKindVideo, "cam-b", "B", ""}});
    third.reset(); // a monitor that goes stops only its own watching
    source->SetDevices({});
    EXPECT_EQ(firstHears.events, (std::vector<std::string>{"-cam-a", "-cam-b"}));
    EXPECT_EQ(secondHears.events, (std::vector<std::string>{"-cam-a", "-cam-b"}));

    first->GetDeviceMonitor()->UnregisterEventHandler(&firstHears);
    second->GetDeviceMonitor()->UnregisterEventHandler(&secondHears);
    CaptureFactory::SetDeviceSourceForTests(nullptr);
}

TEST(V4l2DeviceSource, UsbIdentifierFromSysfsTree)
{
    QTemporaryDir root;
    const QString device = root.path() + "/devices/pci0000:00/usb1/1-1.4";
    // The identifier is requested for this interface folder, while the USB attributes lie one
    // level up in the device folder, so the lookup has to climb.
    const QString interface = device + "/1-1.4:1.0";
    ASSERT_TRUE(QDir().mkpath(interface + "/video4linux/video0"));
    Write(device + "/idVendor", "046d");
    Write(device + "/idProduct", "0825");
    Write(device + "/busnum", "1");
    Write(device + "/devpath", "1.4");
    // Bus 1 gives 01, port path 1.4 gives 14 padded with zeros to 140000, then follow vendor 046d
    // and product 0825.
    EXPECT_EQ(V4l2DeviceSource::UsbIdentifier(interface.toStdString()), "0x01140000046d0825");
    EXPECT_EQ(V4l2DeviceSource::UsbIdentifier(root.path().toStdString() + "/missing"), "");
}

TEST(V4l2DeviceSource, ScanNeverThrowsAndTestCameraCanBeAdded)
{
    qputenv("LUMETRA_TEST_CAMERA", "1");
    V4l2DeviceSource source;
    const auto devices = source.Scan();
    // Unset before the assertions, since a failing ASSERT leaves the test and the variable would
    // stay set for later ones.
    qunsetenv("LUMETRA_TEST_CAMERA");
    ASSERT_FALSE(devices.empty());
    // Real cameras of the machine may come first, so only the last entry is checked.
    EXPECT_EQ(devices.back().name, "Lumetra Test Camera");
    EXPECT_EQ(devices.back().kind, kDeviceKindVideo);
}
