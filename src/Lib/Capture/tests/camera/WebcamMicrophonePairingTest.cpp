/*
 * Checks how IsMicrophoneFromWebcam decides whether a microphone and a camera are the same piece
 * of hardware. FakeSysfs lays out a small device tree in a temporary folder, and Microphone and
 * Camera build the two providers to compare. A table then passes pairs of them with the root of
 * that tree, each row written so that a single rule settles the answer. A last test covers a tree
 * that cannot be read and the system's own.
 */
#include "Capture/Camera/WebcamMicrophonePairing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Korvel::Rv::IsMicrophoneFromWebcam;
using Korvel::Rv::Provider;

namespace
{
// The digits are the location key 01100000, then the vendor 046d and the product 0825 that
// FakeSysfs writes for the camera.
const char* const kCameraUid = "0x01100000046d0825";
// Carries the strings of the fake camera: maker, product and serial, with the comma and each blank
// turned into '_', hence the double '_' after the maker. The 02 matches the interface number of
// card1.
const char* const kCameraMicrophone = "alsa_input.usb-Logitech__Inc._HD_Webcam_C270_ABC123-02.analog-mono";

// Ends the text with a line break, as sysfs attributes do, so a reader has to strip it before
// comparing. The folder must exist already; a failed write goes unnoticed.
void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text << "\n";
}

// A sysfs tree with a USB camera whose second interface is a sound card, a USB microphone on
// another port and a PCI sound card.
class FakeSysfs
{
public:
    FakeSysfs()
    {
        const fs::path controller = Root() / "devices/pci0000:00/0000:00:14.0/usb1";
        UsbDevice(controller / "1-1", "046d", "0825", "1",
                  {{"manufacturer", "Logitech, Inc."}, {"product", "HD Webcam C270"}, {"serial", "ABC123"}});
        ClassEntry("video4linux", "video0", controller / "1-1/1-1:1.0", "00");
        ClassEntry("video4linux", "video2", controller / "1-1/1-1:1.3", "03"); // a second camera node
        ClassEntry("sound", "card1", controller / "1-1/1-1:1.2", "02");
        // Has no maker or serial file. The table's source name for it, usb-1234_USB_Mic-00, has
        // the vendor id in the maker's place.
        UsbDevice(controller / "1-2", "1234", "5678", "2", {{"product", "USB Mic"}});
        ClassEntry("sound", "card2", controller / "1-2/1-2:1.0", "00");
        // The empty interface number leaves that file out, as this card does not sit on a USB
        // interface.
        ClassEntry("sound", "card0", Root() / "devices/pci0000:00/0000:00:1f.3", "");
        fs::create_directories(Root() / "class/sound/controlC0"); // not a card
    }

    // Handed to the function under test in place of the system's tree, so the answers do not
    // depend on the machine.
    fs::path Root() const { return fs::path(m_folder.path().toStdString()) / "sys"; }

private:
    // Both devices are on bus 1 and differ in devpath, the port. Strings that are not passed get
    // no file at all.
    void UsbDevice(const fs::path& folder, const std::string& vendor, const std::string& product,
                   const std::string& devpath, const std::vector<std::pair<std::string, std::string>>& strings)
    {
        fs::create_directories(folder);
        Write(folder / "idVendor", vendor);
        Write(folder / "idProduct", product);
        Write(folder / "busnum", "1");
        Write(folder / "devpath", devpath);
        for (const auto& [name, text] : strings)
            Write(folder / name, text);
    }

    // /sys/class/<kind>/<name> links to <device>/<kind>/<name>, whose "device" links back to <device>.
    void ClassEntry(const std::string& kind, const std::string& name, const fs::path& device,
                    const std::string& interfaceNumber)
    {
        const fs::path entry = device / kind / name;
        fs::create_directories(entry);
        // Written into the interface's folder, which exists only because the entry beneath it was
        // created just before.
        if (!interfaceNumber.empty())
            Write(device / "bInterfaceNumber", interfaceNumber);
        if (kind == "sound")
            Write(entry / "id", name == "card1" ? "C270" : "");
        fs::create_directory_symlink(device, entry / "device");
        // Does nothing when the folder is there from an earlier entry of the same kind. The link
        // below needs it and throws if its own name is taken.
        fs::create_directories(Root() / "class" / kind);
        fs::create_directory_symlink(entry, Root() / "class" / kind / name);
    }

    // Deletes the whole tree when it is destroyed, so the FakeSysfs has to outlive the checks that
    // use its Root.
    QTemporaryDir m_folder;
};

// The default name matches no camera here, so a pair has to come from the uid.
Provider Microphone(std::string uid, std::string name = "Microphone")
{
    Provider microphone;
    microphone.type = Korvel::Rv::InputDevice;
    microphone.uid = std::move(uid);
    microphone.name = std::move(name);
    return microphone;
}

// The default name equals the product string. Rows about the uid or the device tree pass "Other"
// instead, to keep the name rules out of play.
Provider Camera(std::string uid = kCameraUid, std::string name = "HD Webcam C270")
{
    Provider camera;
    camera.type = Korvel::Rv::WebCamera;
    camera.uid = std::move(uid);
    camera.name = std::move(name);
    return camera;
}
}

TEST(WebcamMicrophonePairing, RulesInOrder)
{
    const FakeSysfs sysfs;
    // Has the camera's very name, so only its type can keep the two from pairing. The screen below
    // is set up the same way.
    Provider systemAudio = Microphone("monitor", "HD Webcam C270");
    systemAudio.type = Korvel::Rv::SystemAudio;
    Provider screen = Camera();
    screen.type = Korvel::Rv::Screen;
    struct Case
    {
        const char* name;
        Provider microphone;
        Provider camera;
        bool paired;
    };
    // The camera uid 0xffffffff00000000 fits no device in the tree, so those rows pair by name
    // alone. The number of colons counts too: "Engine:Maker:Product:01100000" pairs by its
    // location key, while "HD Webcam C270:01100000" does not, although the key is the same. In the
    // row for a camera not in the tree only the location differs, 02100000 instead of 01100000.
    const std::vector<Case> cases{
        {"only microphones pair", systemAudio, Camera(), false},
        {"only with web cameras", Microphone(kCameraMicrophone, "HD Webcam C270"), screen, false},
        {"equal names", Microphone("anything", "HD Webcam C270"), Camera("0xffffffff00000000"), true},
        {"product name in the uid", Microphone("PulseAudio:046d:HD Webcam C270:99999999:x"),
         Camera("0xffffffff00000000"), true},
        {"location key in the uid", Microphone("PulseAudio:046d:C270:01100000:x"), Camera(kCameraUid, "Other"), true},
        {"location key to the end of the uid", Microphone("Engine:Maker:Product:01100000"), Camera(kCameraUid, "Other"),
         true},
        {"a single ':' never pairs", Microphone("HD Webcam C270:01100000"), Camera(kCameraUid, "Other"), false},
        {"same USB device in the device tree", Microphone(kCameraMicrophone), Camera(kCameraUid, "Other"), true},
        {"punctuation written as one '_'",
         Microphone("alsa_input.usb-Logitech_Inc._HD_Webcam_C270_ABC123-02.analog-mono"), Camera(kCameraUid, "Other"),
         true},
        {"source name inside the long uid form",
         Microphone(std::string("PulseAudio:046d:C270:00000000:") + kCameraMicrophone), Camera(kCameraUid, "Other"),
         true},
        {"the device's second camera node", Microphone(kCameraMicrophone),
         Camera(std::string(kCameraUid) + ":video2", "Other"), true},
        {"another USB device", Microphone("alsa_input.usb-1234_USB_Mic-00.analog-mono"), Camera(kCameraUid, "Other"),
         false},
        {"a card that is not on USB", Microphone("alsa_input.pci-0000_00_1f.3.analog-stereo"),
         Camera(kCameraUid, "Other"), false},
        {"a camera not in the tree", Microphone(kCameraMicrophone), Camera("0x02100000046d0825", "Other"),
         false},
        {"not a sound card's source", Microphone("bluez_source.00_11_22.a2dp_source"), Camera(kCameraUid, "Other"),
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(IsMicrophoneFromWebcam(test.microphone, test.camera, sysfs.Root()), test.paired);
    }
}

// This pair matches in the fake tree, and with the camera named "Other" nothing but the tree can
// join it. The second call leaves the root out and checks only that nothing is thrown, because its
// answer depends on the machine's hardware.
TEST(WebcamMicrophonePairing, AnUnreadableDeviceTreeAnswersFalse)
{
    EXPECT_FALSE(IsMicrophoneFromWebcam(Microphone(kCameraMicrophone), Camera(kCameraUid, "Other"),
                                        Korvel::ioPath("/nonexistent/sys")));
    // The system's own tree is read without harm wherever the test runs.
    EXPECT_NO_THROW(IsMicrophoneFromWebcam(Microphone(kCameraMicrophone), Camera(kCameraUid, "Other")));
}
