#pragma once

// Where a device sits on the USB bus, read from the kernel's sysfs tree.

#include <string>

namespace Korvel::CaptuRE
{
// The sysfs folder of the USB device that holds `sysfsFolder` (a device, interface or class
// entry; links are followed): the folder itself or its nearest parent that carries "idVendor".
// Empty when there is none or the folder does not exist.
std::string FindUsbDeviceFolder(const std::string& sysfsFolder);

// "0x" + 8 lower-case hex digits of the USB location (bus number in the top byte, then one nibble
// per port of the device path, at most six) + vendor id + product id (4 hex digits each), e.g.
// "0x01140000046d0825" for port path 1.4 on bus 1. Empty when `sysfsFolder` has no USB device.
// Camera uids carry this identifier (a device's second capture node adds ":<node name>", e.g.
// ":video2"); its 8 location digits are the camera's location key.
std::string UsbIdentifier(const std::string& sysfsFolder);

// The text of a sysfs attribute file without surrounding white space; empty when unreadable.
std::string ReadSysfsAttribute(const std::string& path);
}
