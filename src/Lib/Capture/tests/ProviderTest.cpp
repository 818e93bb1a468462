/*
 * Checks the value types that describe capture inputs and settings: the text and equality of
 * Provider, the defaults of CaptureSettings, and the constructors of AudioDeviceInfoEx. Make fills
 * a Provider with the same values whatever its type, and Text sends it through operator<<, so the
 * text cases differ by type alone.
 */
#include "Capture/AudioDeviceInfoEx.h"
#include "Capture/Provider.h"

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using Korvel::Rv::Provider;

// The least a device needs for a Provider to be built from it. RefCounted supplies the count that
// the sharing test reads.
class Camera : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureDevice>
{
public:
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetId() const override { return "usb-cam"; }
    std::string GetName() const override { return "Front Camera"; }
};

std::string Text(const Provider& provider)
{
    std::ostringstream stream;
    stream << provider;
    return stream.str();
}

// Sets fields that a given type does not print as well, so the expected texts also show which
// fields operator<< leaves out.
Provider Make(Korvel::Rv::DeviceTypeId type)
{
    Provider provider;
    provider.type = type;
    provider.id = 7;
    provider.uid = "u";
    provider.name = "n";
    // A QRect made from two points includes both corners: 649 - 10 + 1 = 640 wide and 499 - 20 + 1
    // = 480 high, hence "10,20:640x480" in the texts.
    provider.captureArea = QRect(QPoint(10, 20), QPoint(649, 499));
    provider.audioVolume = 0.5;
    return provider;
}

struct TextCase
{
    Korvel::Rv::DeviceTypeId type;
    const char* text;
};

class ProviderTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ProviderTextTest, DescribesTheInputByType)
{
    EXPECT_EQ(GetParam().text, Text(Make(GetParam().type)));
}

// Screen and window print the id and the area, the camera only uid and name, and the audio types
// add their numeric type and the volume.
INSTANTIATE_TEST_SUITE_P(
    Types, ProviderTextTest,
    testing::Values(TextCase{Korvel::Rv::Invalid, "Provider is INVALID"},
                    TextCase{Korvel::Rv::Screen, "Provider for screen id=7 with name=n uid=u captureArea=10,20:640x480"},
                    TextCase{Korvel::Rv::Window, "Provider for window id=7 with name=n uid=u captureArea=10,20:640x480"},
                    TextCase{Korvel::Rv::WebCamera, "Provider for web-camera uid=u name=n"},
                    TextCase{Korvel::Rv::InputDevice, "Provider for audio type=8208 uid=u name=n audioVolume=0.5"},
                    TextCase{Korvel::Rv::SystemAudio, "Provider for audio type=8224 uid=u name=n audioVolume=0.5"},
                    TextCase{static_cast<Korvel::Rv::DeviceTypeId>(0x1008), ""}));

TEST(ProviderTest, CameraProviderSharesTheDeviceAndHasNoArea)
{
    boost::intrusive_ptr<Camera> camera = new Camera;
    const Provider provider(camera);
    EXPECT_EQ(Korvel::Rv::WebCamera, provider.type);
    EXPECT_EQ(0, provider.id);
    EXPECT_EQ("usb-cam", provider.uid);
    EXPECT_EQ("Front Camera", provider.name);
    EXPECT_TRUE(provider.captureArea.isNull());
    EXPECT_EQ(1.0, provider.audioVolume);

    Provider copy = provider;
    EXPECT_EQ(camera.get(), copy.device.get());
    // The three references are camera, provider.device and copy.device, so copying a Provider
    // shares the device instead of cloning it.
    EXPECT_EQ(3, camera->GetRefCount());
}

TEST(ProviderTest, EqualityComparesTheUidOnly)
{
    Provider a = Make(Korvel::Rv::Screen);
    // Differs from the first in type and later in name, but both have the uid "u" from Make, so
    // they still compare equal. Changing the uid alone makes them differ.
    Provider b = Make(Korvel::Rv::InputDevice);
    b.name = "other";
    EXPECT_EQ(a, b);
    b.uid = "v";
    EXPECT_NE(a, b);
}

TEST(CaptureSettingsTest, DefaultsOfARecord)
{
    const Korvel::Rv::CaptureSettings settings;
    EXPECT_TRUE(settings.area.rect.isNull());
    EXPECT_EQ(30.0, settings.video.frameRate);
    EXPECT_EQ(1, settings.video.gameCaptureMode);
    EXPECT_TRUE(settings.video.videoFlag);
    EXPECT_FALSE(settings.video.codec);
    // The cast compares the enumerator by its number, so renumbering the enum breaks this line
    // even if the default keeps its name.
    EXPECT_EQ(5, static_cast<int>(settings.audio.quality));
    EXPECT_EQ(1.0, settings.audio.sysVol);
    EXPECT_EQ(1.0, settings.audio.micVol);
    EXPECT_TRUE(settings.effects.showCursor);
    EXPECT_EQ(16, settings.effects.cursorHighlightSize);
    // An invalid colour tells "none set" apart from any real colour; the web resolution below uses
    // the same convention.
    EXPECT_FALSE(settings.effects.cursorHighlightColor.isValid());
    EXPECT_EQ(0.0f, settings.effects.volume);
    EXPECT_EQ(30.0, settings.web.fps);
    EXPECT_EQ(Korvel::Rv::PIPBottomRight, settings.web.pos);
    EXPECT_EQ(20, settings.web.size);
    EXPECT_FALSE(settings.web.resolution.isValid());
    EXPECT_TRUE(settings.streamingServer.empty());
    EXPECT_FALSE(settings.saveStreamOnDisk);
}

// Unrelated to AudioDeviceInfoEx except for its member names. The constructor that accepts it must
// therefore be generic and read these members by name, so renaming one here stops the test from
// compiling.
struct AudioLibraryDevice
{
    std::int64_t deviceId = 42;
    std::string uid = "alsa:mic";
    std::string name = "Microphone";
    std::uint32_t flags = 0x41;
};

TEST(AudioDeviceInfoExTest, ConstructorsAndQVariant)
{
    const Korvel::Rv::AudioDeviceInfoEx empty;
    EXPECT_EQ(Korvel::Rv::InputDevice, empty.deviceType);
    EXPECT_TRUE(empty.uid.empty() && empty.name.empty());
    EXPECT_EQ(0, empty.deviceId);

    const Korvel::Rv::AudioDeviceInfoEx named(Korvel::Rv::SystemAudio, "System");
    EXPECT_EQ("System", named.name);
    EXPECT_EQ(Korvel::Rv::SystemAudio, named.deviceType);

    // The device record has no input or output type that the constructor could read, so the caller
    // passes the type separately.
    const Korvel::Rv::AudioDeviceInfoEx copied(AudioLibraryDevice{}, Korvel::Rv::InputDevice);
    EXPECT_EQ(42, copied.deviceId);
    EXPECT_EQ("alsa:mic", copied.uid);
    EXPECT_EQ(0x41u, copied.flags);

    // A round trip through QVariant: the type must be known under its fully qualified name, and
    // the extracted value must still hold the copied name.
    const QVariant variant = QVariant::fromValue(copied);
    EXPECT_STREQ("Korvel::Rv::AudioDeviceInfoEx", variant.typeName());
    EXPECT_EQ("Microphone", variant.value<Korvel::Rv::AudioDeviceInfoEx>().name);
}
}
