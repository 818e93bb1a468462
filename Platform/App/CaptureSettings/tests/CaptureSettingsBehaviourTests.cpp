#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel;
using namespace Korvel::Testing;

namespace
{
class CaptureSettingsTest : public ::testing::Test
{
protected:
    CaptureSettingsTest() { bundle.Observe(recorder); }

    SettingsStores stores;
    SettingsBundle bundle{stores};
    SettingsRecorder recorder;
};

TEST_F(CaptureSettingsTest, QtSignalsAreEmittedOnceOnAChangeAndNotOnAnEqualSet)
{
    QSignalSpy cursor(bundle.cursor.get(), &Rv::CaptureCursorSettings::CursorEnabledChanged);
    QSignalSpy highlight(bundle.cursor.get(), &Rv::CaptureCursorSettings::CursorHighlightEnabledChanged);
    QSignalSpy clicks(bundle.cursor.get(), &Rv::CaptureCursorSettings::ClicksHighlightEnabledChanged);
    QSignalSpy sounds(bundle.cursor.get(), &Rv::CaptureCursorSettings::UseClickSoundsChanged);
    QSignalSpy keystrokes(bundle.keyboard.get(), &Rv::CaptureKeyboardSettings::TypeRecordKeystrokesChanged);
    QSignalSpy camera(bundle.webCamera.get(), &Rv::CaptureWebCameraSettings::WebCameraStateChanged);

    for (int round = 0; round < 2; ++round)
    {
        bundle.cursor->SetCursorEnabled(false);
        bundle.cursor->SetCursorHighlightEnabled(true);
        bundle.cursor->SetClicksHighlightEnabled(true);
        bundle.cursor->SetUseClickSounds(true);
        bundle.keyboard->SetTypeRecordKeystrokes(Rv::RecordKeystrokesAll);
        bundle.webCamera->SetWebCameraEnabled(true);
    }
    bundle.cursor->SetCursorHighlightSize(50);

    ASSERT_EQ(cursor.count(), 1);
    EXPECT_FALSE(cursor.at(0).at(0).toBool());
    EXPECT_EQ(highlight.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(sounds.count(), 1);
    ASSERT_EQ(keystrokes.count(), 1);
    EXPECT_EQ(keystrokes.at(0).at(0).value<Rv::TypeRecordKeystrokes>(), Rv::RecordKeystrokesAll);
    ASSERT_EQ(camera.count(), 1);
    EXPECT_TRUE(camera.at(0).at(0).toBool());
}

TEST_F(CaptureSettingsTest, AKeystrokeModeOutsideTheKnownValuesIsStoredAsGiven)
{
    bundle.keyboard->SetTypeRecordKeystrokes(static_cast<Rv::TypeRecordKeystrokes>(7));
    EXPECT_EQ(bundle.keyboard->GetTypeRecordKeystrokes(), 7);
}

// Setters keep values inside the ranges the settings pages offer; readings of stored values
// outside them are brought inside too.
TEST_F(CaptureSettingsTest, RangesAreKept)
{
    bundle.audio->SetMicrophoneVolume(5.0);
    bundle.audio->SetSystemVolume(-1.0);
    bundle.cursor->SetCursorHighlightSize(1);
    bundle.cursor->SetVolumeClick(999);
    bundle.webCamera->SetResultPiPSize(99);
    EXPECT_EQ(bundle.audio->GetMicrophoneVolume(), 2.0);
    EXPECT_EQ(bundle.audio->GetSystemVolume(), 0.0);
    EXPECT_EQ(bundle.cursor->GetCursorHighlightSize(), 6);
    EXPECT_EQ(bundle.cursor->GetVolumeClick(), 200);
    EXPECT_EQ(bundle.webCamera->GetResultPiPSize(), 30);

    bundle.audio->SetMicrophoneVolume(std::nan(""));
    EXPECT_EQ(bundle.audio->GetMicrophoneVolume(), 1.0);

    stores.application->SetInt("Settings/CaptureWebCamera/ResultPiPSize", 3);
    EXPECT_EQ(bundle.webCamera->GetResultPiPSize(), 10);
}

TEST_F(CaptureSettingsTest, ResettingCursorEffectsKeepsTheSoundListAndTheKeystrokeMode)
{
    bundle.cursor->SetCursorEnabled(false);
    bundle.cursor->SetCursorHighlightSize(50);
    bundle.cursor->SetCustomClickDownSound("/a.wav");
    bundle.cursor->SetCustomClickDownSoundList({"/a.wav"});
    bundle.keyboard->SetTypeRecordKeystrokes(Rv::RecordKeystrokesAll);
    QSignalSpy cursor(bundle.cursor.get(), &Rv::CaptureCursorSettings::CursorEnabledChanged);
    recorder.Clear();

    bundle.cursor->ResetCursorEffectsSettingsToDefaults();

    EXPECT_TRUE(bundle.cursor->IsCursorEnabled());
    EXPECT_EQ(bundle.cursor->GetCursorHighlightSize(), 30);
    EXPECT_EQ(bundle.cursor->GetCustomClickDownSound(), "");
    EXPECT_EQ(bundle.cursor->GetCustomClickDownSoundList(), QStringList{"/a.wav"});
    EXPECT_EQ(bundle.keyboard->GetTypeRecordKeystrokes(), Rv::RecordKeystrokesAll);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"OnCursorEnabledChanged(true)", "OnCursorHighlightSizeChanged(30)",
                                        "OnCustomClickDownSoundChanged('')"}));
    EXPECT_EQ(cursor.count(), 1);
}

TEST_F(CaptureSettingsTest, EachCodecKeepsItsOwnParametersAndTheSelectionIsNotChangedBySettingThem)
{
    Rv::CodecSettingsVP8 vp8;
    vp8.SetQuality(10);
    bundle.video->SetVideoCodecSettings(vp8);
    EXPECT_EQ(bundle.video->GetSelectedVideoCodec(), Rv::VideoCodecH264);
    EXPECT_EQ(std::unique_ptr<Rv::VideoCodecSettings>(bundle.video->GetSelectedVideoCodecSettings())->GetQuality(), 23);

    bundle.video->SetSelectedVideoCodec(Rv::VideoCodecVP8);
    const std::unique_ptr<Rv::VideoCodecSettings> selected(bundle.video->GetSelectedVideoCodecSettings());
    EXPECT_TRUE(*selected == vp8);
    EXPECT_FALSE(*selected == Rv::CodecSettingsMJpeg());
    EXPECT_EQ(bundle.video->GetVideoCodecSettings(Rv::VideoCodecMJpeg)->GetQuality(), 80);
}

TEST_F(CaptureSettingsTest, AnUnknownSelectedCodecFallsBackToH264)
{
    LogCapture log;
    stores.application->SetInt("Settings/CaptureVideo/SelectedVideoCodec", 9);
    const std::unique_ptr<Rv::VideoCodecSettings> selected(bundle.video->GetSelectedVideoCodecSettings());
    EXPECT_EQ(selected->GetCodecId(), Rv::VideoCodecH264);
    EXPECT_TRUE(log.AnyContains("the selected codec is unknown"));
}

TEST_F(CaptureSettingsTest, CodecSettingsCompareClassAndValuesAndCloneKeepsBoth)
{
    Rv::CodecSettingsH264 h264;
    h264.SetSpeedPreset(2);
    const std::unique_ptr<Rv::VideoCodecSettings> copy(h264.Clone());
    EXPECT_TRUE(*copy == h264);
    h264.SetSpeedPreset(3);
    EXPECT_FALSE(*copy == h264);
    Rv::CodecSettingsMJpeg mjpeg;
    Rv::CodecSettingsVP8 vp8;
    vp8.SetQuality(mjpeg.GetQuality());
    EXPECT_FALSE(mjpeg == vp8);
}

// Values of the wrong type or damaged forms in the store read as the default and never throw.
TEST_F(CaptureSettingsTest, DamagedStoredValuesReadAsDefaults)
{
    stores.application->SetInt("Settings/CaptureVideo/UserCaptureSelectedArea", 5);
    stores.application->SetString("Settings/CaptureVideo/FrameRate", "fast");
    stores.application->SetString("Settings/CaptureAudio/MicrophoneUids", "not json");
    stores.application->SetString("Settings/CaptureCursor/CursorHighlightColor", "yellowish");
    stores.application->SetByteArray("Settings/CaptureWebCamera/OutputFrameSize", {1, 2, 3});
    stores.application->SetString("Settings/CaptureCursor/CursorEnabled", "maybe");

    EXPECT_FALSE(bundle.video->GetUserCaptureSelectedArea().isValid());
    EXPECT_EQ(bundle.video->GetFrameRate(), 30.0);
    EXPECT_TRUE(bundle.audio->GetMicrophoneUids().isEmpty());
    EXPECT_EQ(bundle.cursor->GetCursorHighlightColor(), QColor("#99FFD60A"));
    EXPECT_EQ(bundle.webCamera->GetOutputFrameSize(), QSize());
    EXPECT_TRUE(bundle.cursor->IsCursorEnabled());
}

TEST_F(CaptureSettingsTest, TheControllerBuildsTheSettingsOfARecordingFromTheSevenObjects)
{
    Rv::CaptureSettingsController controller(bundle.audio, bundle.cursor, bundle.general, bundle.keyboard, bundle.video,
                                             bundle.webCamera, bundle.streaming);
    EXPECT_EQ(controller.GetAudioSettings(), bundle.audio);
    EXPECT_EQ(controller.GetStreamingSettings(), bundle.streaming);

    const Rv::CaptureSettings defaults = controller.GetCaptureSettings();
    EXPECT_EQ(defaults.video.frameRate, 30.0);
    EXPECT_EQ(defaults.video.gameCaptureMode, 1);
    EXPECT_TRUE(defaults.video.videoFlag);
    ASSERT_TRUE(defaults.video.codec);
    EXPECT_EQ(defaults.video.codec->GetCodecId(), Rv::VideoCodecH264);
    EXPECT_EQ(defaults.audio.quality, 5);
    EXPECT_EQ(defaults.effects.cursorHighlightSize, 30);
    EXPECT_FLOAT_EQ(defaults.effects.volume, 1.0f);
    EXPECT_EQ(defaults.web.pos, Rv::PIPBottomRight);
    EXPECT_EQ(defaults.web.size, 20);

    bundle.video->SetUserCaptureSelectedArea(QRect(10, 20, 300, 200));
    bundle.audio->SetMicrophoneUids({"mic-a", "mic-b"});
    bundle.audio->SetSystemAudioEnabled(true);
    bundle.keyboard->SetTypeRecordKeystrokes(Rv::RecordKeystrokesHotkeysOnly);
    bundle.cursor->SetVolumeClick(50);
    bundle.webCamera->SetWebCameraEnabled(true);
    bundle.webCamera->SetWebCameraUid("/dev/video2");
    bundle.streaming->SetStreamingKey("key");
    Rv::CaptureSettings settings = controller.GetCaptureSettings();
    EXPECT_EQ(settings.area.rect, QRect(10, 20, 300, 200));
    EXPECT_FALSE(settings.area.sameAsInput);
    EXPECT_EQ(settings.audio.uids, (QVector<std::string>{"mic-a", "mic-b"}));
    EXPECT_TRUE(settings.audio.sysEn);
    EXPECT_EQ(settings.effects.keystrokes, Rv::RecordKeystrokesHotkeysOnly);
    EXPECT_FLOAT_EQ(settings.effects.volume, 0.5f);
    EXPECT_TRUE(settings.web.enabled);
    EXPECT_EQ(settings.web.uid, "/dev/video2");
    EXPECT_EQ(settings.streamingKey, "key");

    bundle.audio->SetMicrophoneEnabled(false);
    EXPECT_TRUE(controller.GetCaptureSettings().audio.uids.isEmpty()) << "no microphone while it is switched off";
}

TEST(CaptureSettingsRecord, ADefaultRecordCarriesTheDocumentedDefaults)
{
    const Rv::CaptureSettings settings;
    EXPECT_FALSE(settings.area.rect.isValid());
    EXPECT_EQ(settings.area.rect, QRect());
    EXPECT_EQ(settings.video.frameRate, 30.0);
    EXPECT_EQ(settings.video.gameCaptureMode, 1);
    EXPECT_TRUE(settings.video.videoFlag);
    EXPECT_TRUE(settings.effects.showCursor);
    EXPECT_EQ(settings.effects.cursorHighlightSize, 16);
    EXPECT_FALSE(settings.effects.cursorHighlightColor.isValid());
    EXPECT_EQ(settings.audio.quality, 5);
    EXPECT_EQ(settings.audio.sysVol, 1.0);
    EXPECT_EQ(settings.audio.micVol, 1.0);
    EXPECT_EQ(settings.web.fps, 30.0);
    EXPECT_EQ(settings.web.resolution, QSize(-1, -1));
    EXPECT_EQ(settings.web.pos, 1);
    EXPECT_EQ(settings.web.size, 20);
    EXPECT_FALSE(settings.saveStreamOnDisk);
}

TEST(CaptureSettingsConstruction, ANullStoreIsRefused)
{
    try
    {
        Rv::CaptureAudioSettings settings(nullptr);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}

TEST_F(CaptureSettingsTest, TheStreamingKeyNeverReachesALogLine)
{
    LogCapture log;
    stores.application->SetByteArray("Settings/CaptureStreaming/StreamingKey", {1});
    bundle.streaming->SetStreamingKey("top-secret-key");
    bundle.streaming->GetStreamingKey();
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("top-secret-key"), std::string::npos) << line.text;
}
}
