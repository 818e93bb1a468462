/*
 * Derives an identifier for a USB device from its sysfs attributes. FindUsbDeviceFolder climbs
 * from any folder below the device to the one holding the ids, and UsbIdentifier joins bus, port
 * path, vendor and product read there. A missing device gives an empty string, not an exception.
 */
#include "Korvel/CaptuRE/UsbDevice.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvel::CaptuRE
{
namespace
{
namespace fs = std::filesystem;

std::string ReadTrimmed(const fs::path& path)
{
    std::ifstream file(path);
    // An unreadable attribute looks the same as an empty one.
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    std::string value = text.str();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    std::size_t begin = 0;
    while (begin < value.size() && std::isspace(static_cast<unsigned char>(value[begin])))
        ++begin;
    return value.substr(begin);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

unsigned ToUnsigned(const std::string& text)
{
    try
    {
        return static_cast<unsigned>(std::stoul(text));
    }
    catch (...)
    {
        return 0;
    }
}
}

std::string FindUsbDeviceFolder(const std::string& sysfsFolder)
{
    std::error_code error;
    // Links must be resolved first: sysfs class entries are symbolic links, and the parents of the
    // link itself do not lead to the USB device.
    fs::path folder = fs::canonical(sysfsFolder, error);
    if (error)
        return {};
    // Interface folders ("1-1:1.0") and class entries sit below the USB device, which holds the ids.
    while (!folder.empty() && folder != folder.root_path())
    {
        if (fs::exists(folder / "idVendor", error))
            return folder.string();
        folder = folder.parent_path();
    }
    return {};
}

std::string UsbIdentifier(const std::string& sysfsFolder)
{
    const std::string device = FindUsbDeviceFolder(sysfsFolder);
    if (device.empty())
        return {};
    const fs::path folder(device);
    const std::string vendor = Lower(ReadTrimmed(folder / "idVendor"));
    const std::string product = Lower(ReadTrimmed(folder / "idProduct"));
    const unsigned bus = ToUnsigned(ReadTrimmed(folder / "busnum"));
    // The location holds the bus in the top byte, then one hex digit per port from the root down.
    // Bus 1 with devpath "1.2" gives 01120000; with vendor 1234 and product abcd the result is
    // "0x011200001234abcd". Moving the device to another port changes it.
    std::uint32_t location = (bus & 0xffu) << 24;
    int shift = 20;
    std::istringstream ports(ReadTrimmed(folder / "devpath"));
    for (std::string port; std::getline(ports, port, '.');)
    {
        if (port.empty())
            continue;
        // Six digits fit below the bus byte, at shifts 20 down to 0; deeper ports are left out.
        if (shift < 0)
            break;
        location |= (ToUnsigned(port) & 0xfu) << shift;
        shift -= 4;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", location);
    return "0x" + std::string(text) + vendor + product;
}

std::string ReadSysfsAttribute(const std::string& path)
{
    return ReadTrimmed(fs::path(path));
}
}
