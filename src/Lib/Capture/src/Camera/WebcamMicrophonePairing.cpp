#include "Capture/Camera/WebcamMicrophonePairing.h"

#include "Korvel/CaptuRE/UsbDevice.h"

#include <glog/logging.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Korvel::Rv
{
namespace
{
namespace fs = std::filesystem;

const char* const kAlsaInputPrefix = "alsa_input.";

std::vector<std::string> SplitFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, begin);
        fields.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return fields;
        begin = end + 1;
    }
}

std::string ReadTrimmed(const fs::path& path)
{
    return Korvel::CaptuRE::ReadSysfsAttribute(path.string());
}

// A USB string descriptor as udev puts it into device names: runs of white space become one
// '_' (none at the ends), and PulseAudio then replaces every character outside [A-Za-z0-9_.-].
std::string NameFromDescriptor(const std::string& text)
{
    std::string name;
    bool pendingSpace = false;
    for (const char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            pendingSpace = !name.empty();
            continue;
        }
        if (pendingSpace)
            name += '_';
        pendingSpace = false;
        const bool valid = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
        name += valid ? c : '_';
    }
    return name;
}

// The name under which the sound server knows a USB sound card: "usb-" + vendor + "_" + product
// [+ "_" + serial] + "-" + interface number, where vendor and product are the device's
// manufacturer and product strings (the hex ids when it has none).
std::string SoundServerCardName(const fs::path& usbDevice, const fs::path& usbInterface)
{
    std::string vendor = NameFromDescriptor(ReadTrimmed(usbDevice / "manufacturer"));
    if (vendor.empty())
        vendor = ReadTrimmed(usbDevice / "idVendor");
    std::string product = NameFromDescriptor(ReadTrimmed(usbDevice / "product"));
    if (product.empty())
        product = ReadTrimmed(usbDevice / "idProduct");
    const std::string serial = NameFromDescriptor(ReadTrimmed(usbDevice / "serial"));
    std::string name = "usb-" + vendor + "_" + product;
    if (!serial.empty())
        name += "_" + serial;
    return name + "-" + ReadTrimmed(usbInterface / "bInterfaceNumber");
}

// Runs of '_' as one: tools differ in how many they leave where a descriptor had punctuation
// next to a space ("Logitech, Inc.").
std::string CollapseUnderscores(const std::string& text)
{
    std::string collapsed;
    for (const char c : text)
        if (c != '_' || collapsed.empty() || collapsed.back() != '_')
            collapsed += c;
    return collapsed;
}

// The sound server's source name inside a microphone uid: the uid itself, or the text after the
// fourth ':' of the "PulseAudio:<vendor>:<product>:<location>:<source>" form.
std::string SourceNameOfMicrophone(const std::string& uid)
{
    const std::vector<std::string> fields = SplitFields(uid, ':');
    if (fields.size() >= 5 && fields[0] == "PulseAudio")
    {
        std::size_t position = 0;
        for (int separator = 0; separator < 4; ++separator)
            position = uid.find(':', position) + 1;
        return uid.substr(position);
    }
    return uid;
}

bool IsAlsaSource(const std::string& sourceName)
{
    return sourceName.rfind(kAlsaInputPrefix, 0) == 0;
}

bool ListFolder(const fs::path& folder, std::vector<fs::path>& entries, const char* signature)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
    {
        LOG(ERROR) << signature << ": " << "Cannot read " << folder.string() << ": " << error.message();
        return false;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error))
    {
        if (error)
        {
            LOG(ERROR) << signature << ": " << "Cannot read " << folder.string() << ": " << error.message();
            return false;
        }
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return true;
}

// The device-tree rule: the microphone's sound card and the camera's
// video node must belong to the same USB device.
//
// Microphone uid → card: the uid is a sound-server source name (see SourceNameOfMicrophone). An
// ALSA capture source is named "alsa_input.<card>.<profile>", where <card> is the name the sound
// server gives the card (SoundServerCardName for USB cards). The card of
// /sys/class/sound/card<N> whose name is followed by '.' right after "alsa_input." is the
// microphone's card (runs of '_' count as one). Sources of other kinds (network, Bluetooth,
// monitors) have no USB card and never pair here.
// Camera uid → node: the entry of /sys/class/video4linux whose UsbIdentifier is the camera's uid
// (followed by ":<node name>" for a device's second capture node).
bool SameUsbDevice(const Provider& microphone, const Provider& camera, const fs::path& sysfsRoot)
{
    const char* const signature = __PRETTY_FUNCTION__;
    const std::string source = SourceNameOfMicrophone(microphone.uid);
    if (!IsAlsaSource(source))
        return false;

    std::vector<fs::path> nodes;
    if (!ListFolder(sysfsRoot / "class" / "video4linux", nodes, signature))
        return false;
    std::string cameraDevice;
    for (const fs::path& node : nodes)
    {
        // A second capture node of a device carries ":<node>" after the device's identifier.
        const std::string identifier = Korvel::CaptuRE::UsbIdentifier((node / "device").string());
        if (!identifier.empty()
            && (camera.uid == identifier || camera.uid == identifier + ":" + node.filename().string()))
        {
            cameraDevice = Korvel::CaptuRE::FindUsbDeviceFolder((node / "device").string());
            break;
        }
    }
    if (cameraDevice.empty())
    {
        VLOG(30) << signature << ": " << "No USB video node has the uid " << camera.uid;
        return false;
    }

    std::vector<fs::path> cards;
    if (!ListFolder(sysfsRoot / "class" / "sound", cards, signature))
        return false;
    const std::string cardNames = CollapseUnderscores(source.substr(std::string(kAlsaInputPrefix).size()));
    for (const fs::path& card : cards)
    {
        if (card.filename().string().rfind("card", 0) != 0)
            continue;
        const std::string id = ReadTrimmed(card / "id");
        VLOG(30) << signature << ": " << "Detected device: " << (id.empty() ? std::string("<unnamed>") : id);
        const std::string usbDevice = Korvel::CaptuRE::FindUsbDeviceFolder((card / "device").string());
        if (usbDevice.empty())
            continue;
        std::error_code error;
        const fs::path usbInterface = fs::canonical(card / "device", error);
        if (error)
            continue;
        const std::string name = CollapseUnderscores(SoundServerCardName(usbDevice, usbInterface));
        if (cardNames.rfind(name + ".", 0) != 0)
            continue;
        if (usbDevice != cameraDevice)
            return false;
        VLOG(30) << signature << ": " << "Device is Web Camera, location: " << usbDevice;
        return true;
    }
    return false;
}

bool SameUsbDeviceNoThrow(const Provider& microphone, const Provider& camera, const Korvel::ioPath& sysfsRoot)
{
    try
    {
        return SameUsbDevice(microphone, camera, sysfsRoot.std_path());
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "Reading the device tree failed.";
        return false;
    }
}
}

bool IsMicrophoneFromWebcam(const Provider& microphone, const Provider& camera)
{
    return IsMicrophoneFromWebcam(microphone, camera, Korvel::ioPath("/sys"));
}

bool IsMicrophoneFromWebcam(const Provider& microphone, const Provider& camera, const Korvel::ioPath& sysfsRoot)
{
    VLOG(30) << microphone;
    VLOG(30) << camera;
    if (microphone.type != InputDevice || camera.type != WebCamera)
        return false;
    if (microphone.name == camera.name)
        return true;

    const std::vector<std::string> fields = SplitFields(microphone.uid, ':');
    if (fields.size() < 3)
    {
        // The sound server's own source names never hold ':'; an ALSA source can still be found
        // in the device tree. Any other uid with fewer than two ':' is never paired.
        return IsAlsaSource(microphone.uid) && SameUsbDeviceNoThrow(microphone, camera, sysfsRoot);
    }
    if (fields[2] == camera.name)
        return true;
    const std::string locationKey = camera.uid.size() > 2 ? camera.uid.substr(2, 8) : std::string();
    const std::string fourth = fields.size() > 3 ? fields[3] : std::string();
    if (fourth == locationKey)
        return true;

    return SameUsbDeviceNoThrow(microphone, camera, sysfsRoot);
}
}
