/*
 * Pins the exact text that the stream operators write for capture settings. One test fills a whole
 * settings object and compares the output byte for byte; the other checks empty, negative and
 * default values piece by piece. Both go through Text, so a changed separator or line end shows up
 * here.
 */
#include "Log/CaptureSettingsLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
template <class Value>
std::string Text(const Value& value)
{
    std::ostringstream stream;
    // Called by its qualified name because argument-dependent lookup would not search Korvel:
    // QRect is a global type, and the settings types live in the nested namespace Korvel::Rv.
    Korvel::operator<<(stream, value);
    return stream.str();
}

TEST(CaptureSettingsLog, WorkedCaptureSettingsByteForByte)
{
    Korvel::Rv::CaptureSettings settings;
    settings.area.rect = QRect(10, 20, 1280, 720);
    settings.area.sameAsInput = true;
    settings.audio.uids = {"alsa_input.mic", "usb-cam"};
    settings.audio.sysEn = true;
    settings.audio.sysVol = 0.75;
    settings.audio.micVol = 1.0 / 3.0;
    settings.audio.quality = static_cast<Korvel::AudIO::AudioQuality>(2);
    settings.effects.showCursor = true;
    settings.effects.highlightCursor = false;
    settings.effects.highlightClicks = true;
    settings.effects.useClickSounds = false;
    settings.effects.volume = 0.5f;
    settings.effects.custom = QString::fromUtf8("Grüße");
    settings.effects.keystrokes = Korvel::Rv::RecordKeystrokesHotkeysOnly;
    settings.video.codec = Korvel::Rv::CreateDefaultVideoCodecSettings(Korvel::Rv::VideoCodecVP8);
    settings.video.ensureSourceSize = false;
    settings.video.gameCaptureMode = 1;
    settings.video.frameRate = 29.97;
    settings.web.enabled = true;
    settings.web.uid = "/dev/video0";
    settings.web.fps = 30;
    settings.web.resolution = QSize(640, 480);
    settings.web.size = 25;

    // A rectangle or size ends its own line, which is why the next field starts with a semicolon.
    // Fields the test leaves alone are mostly read back from the object, so their defaults are not
    // pinned. The literal is split after \x9F because the following e would otherwise be read as
    // another hex digit.
    const std::string expected =
        "Area: rect(10,20;1280:720)\n"
        "; sameAsInput=1\n"
        "\n"
        "Audio: uids=[alsa_input.mic, usb-cam, ]; sysEn=1; sysVol=0.75; micVol=0.333333; quality=2\n"
        "\n"
        "Effects: showCursor=1; highlightCursor=0; highlightClicks=1; useClickSounds=0; volume=0.5; "
        "custom=Gr\xC3\xBC\xC3\x9F" "e; keystrokes=" + std::to_string(Korvel::Rv::RecordKeystrokesHotkeysOnly) + "\n"
        "\n"
        "Video: codec=2; ensureSourceSize=0; gameCaptureMode=1; frameSizeId=" +
        std::to_string(settings.video.frameSizeId) + "; frameRate=29.97; resizeMethod=" +
        std::to_string(settings.video.resizeMethod) + "; videoCaptureMethod=" +
        std::to_string(settings.video.videoCaptureMethod) + "; downscaleRetina=0\n"
        "\n"
        "Web: enabled=1; uid=/dev/video0; fps=30; resolution=size(640:480)\n"
        "; pos=" + std::to_string(settings.web.pos) + "; size=25\n"
        "\n"
        "\n";
    EXPECT_EQ(Text(settings), expected);
}

TEST(CaptureSettingsLog, EdgeValues)
{
    EXPECT_EQ(Text(QRect()), "rect(0,0;0:0)\n");
    // Two corner points are inclusive, so the width is -1 + 1920 + 1 = 1920 and the height 1074 +
    // 5 + 1 = 1080.
    EXPECT_EQ(Text(QRect(QPoint(-1920, -5), QPoint(-1, 1074))), "rect(-1920,-5;1920:1080)\n");
    EXPECT_EQ(Text(QVector<std::string>{"a", "b"}), "[a, b, ]");
    EXPECT_EQ(Text(QVector<std::string>{}), "[]");
    EXPECT_EQ(Text(Korvel::Rv::AudioSettings{}).rfind("Audio: uids=[]; sysEn=0; ", 0), 0u);
    EXPECT_EQ(Text(Korvel::Rv::VideoSettings{}).rfind("Video: codec=-1; ", 0), 0u) << "no codec object";
    const std::string all = Text(Korvel::Rv::CaptureSettings{});
    EXPECT_EQ(all.substr(all.size() - 12), "; size=20\n\n\n") << "two line ends after the camera section's own";
}
}
