#pragma once

#include "Korvel/AudIO/AudioQuality.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>
#include <string>

namespace Korvel::Rv
{
// The settings of one recording, shared by the settings library (which fills them), the
// recording module and the capture engine (which reads them). Plain values; the member
// initialisers are the defaults.

// The area the user chose, in screen coordinates.
struct AreaSettings
{
    QRect rect;
    bool sameAsInput = false;
};

struct VideoSettings
{
    std::shared_ptr<VideoCodecSettings> codec;
    double frameRate = 30.0;
    FrameSizeId frameSizeId = FrameSizeOriginal;
    ResizeMethod resizeMethod = ResizeMethodDefault;
    bool downscaleRetina = false;
    bool ensureSourceSize = false;
    VideoCaptureMethod videoCaptureMethod = VideoCaptureMethodDefault;
    std::int32_t gameCaptureMode = 1;
    bool videoFlag = true;
};

struct AudioSettings
{
    // Unique ids of the chosen microphones, UTF-8.
    QVector<std::string> uids;
    double sysVol = 1.0;
    double micVol = 1.0;
    bool sysEn = false;
    AudIO::AudioQuality quality = AudIO::DefaultAudioQuality;
};

struct EffectsSettings
{
    TypeRecordKeystrokes keystrokes = RecordKeystrokesNone;
    bool showCursor = true;
    bool highlightCursor = false;
    std::int32_t cursorHighlightSize = 16;
    QColor cursorHighlightColor;
    bool highlightClicks = false;
    QColor leftClicksHighlightColor;
    QColor rightClicksHighlightColor;
    bool useClickSounds = false;
    QString custom;
    // Click-sound gain, 1.0 = unchanged.
    float volume = 0.0f;
};

struct WebCameraSettings
{
    bool enabled = false;
    std::string uid;
    QSize resolution;
    double fps = 30.0;
    PIPPosition pos = PIPBottomRight;
    // Percent of the output frame.
    std::int32_t size = 20;
};

struct CaptureSettings
{
    AreaSettings area;
    VideoSettings video;
    AudioSettings audio;
    EffectsSettings effects;
    WebCameraSettings web;
    std::string streamingServer;
    std::string streamingKey;
    bool saveStreamOnDisk = false;
};
}
