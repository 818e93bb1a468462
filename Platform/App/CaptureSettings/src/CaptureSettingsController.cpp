#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"

namespace Korvel::Rv
{
struct CaptureSettingsController::Impl
{
    NotNull<std::shared_ptr<CaptureAudioSettings>> audio;
    NotNull<std::shared_ptr<CaptureCursorSettings>> cursor;
    NotNull<std::shared_ptr<CaptureGeneralSettings>> general;
    NotNull<std::shared_ptr<CaptureKeyboardSettings>> keyboard;
    NotNull<std::shared_ptr<CaptureVideoSettings>> video;
    NotNull<std::shared_ptr<CaptureWebCameraSettings>> webCamera;
    NotNull<std::shared_ptr<CaptureStreamingSettings>> streaming;
};

CaptureSettingsController::CaptureSettingsController(const std::shared_ptr<CaptureAudioSettings>& audio,
                                                     const std::shared_ptr<CaptureCursorSettings>& cursor,
                                                     const std::shared_ptr<CaptureGeneralSettings>& general,
                                                     const std::shared_ptr<CaptureKeyboardSettings>& keyboard,
                                                     const std::shared_ptr<CaptureVideoSettings>& video,
                                                     const std::shared_ptr<CaptureWebCameraSettings>& webCamera,
                                                     const std::shared_ptr<CaptureStreamingSettings>& streaming)
    : m_impl(new Impl{audio, cursor, general, keyboard, video, webCamera, streaming})
{
}

CaptureSettingsController::~CaptureSettingsController() = default;

std::shared_ptr<CaptureAudioSettings> CaptureSettingsController::GetAudioSettings() const
{
    return m_impl->audio;
}

std::shared_ptr<CaptureCursorSettings> CaptureSettingsController::GetCursorSettings() const
{
    return m_impl->cursor;
}

std::shared_ptr<CaptureGeneralSettings> CaptureSettingsController::GetGeneralSettings() const
{
    return m_impl->general;
}

std::shared_ptr<CaptureKeyboardSettings> CaptureSettingsController::GetKeyboardSettings() const
{
    return m_impl->keyboard;
}

std::shared_ptr<CaptureVideoSettings> CaptureSettingsController::GetVideoSettings() const
{
    return m_impl->video;
}

std::shared_ptr<CaptureWebCameraSettings> CaptureSettingsController::GetWebCameraSettings() const
{
    return m_impl->webCamera;
}

std::shared_ptr<CaptureStreamingSettings> CaptureSettingsController::GetStreamingSettings() const
{
    return m_impl->streaming;
}

CaptureSettings CaptureSettingsController::GetCaptureSettings() const
{
    CaptureSettings settings;
    const Impl& impl = *m_impl;

    settings.area.rect = impl.video->GetUserCaptureSelectedArea();
    settings.area.sameAsInput = false;

    settings.video.codec = impl.video->GetSelectedVideoCodecSettingsShared();
    settings.video.frameRate = impl.video->GetFrameRate();
    settings.video.frameSizeId = impl.video->GetFrameSizeId();
    settings.video.resizeMethod = impl.video->GetResizeMethod();
    settings.video.downscaleRetina = impl.video->IsDownscaleHiDPIEnabled();
    settings.video.videoCaptureMethod = impl.video->GetVideoCaptureMethod();

    if (impl.audio->IsMicrophoneEnabled())
    {
        for (const QString& uid : impl.audio->GetMicrophoneUids())
            settings.audio.uids.push_back(uid.toStdString());
    }
    settings.audio.sysVol = impl.audio->GetSystemVolume();
    settings.audio.micVol = impl.audio->GetMicrophoneVolume();
    settings.audio.sysEn = impl.audio->IsSystemAudioEnabled();
    settings.audio.quality = impl.audio->GetAudioQuality();

    settings.effects.keystrokes = impl.keyboard->GetTypeRecordKeystrokes();
    settings.effects.showCursor = impl.cursor->IsCursorEnabled();
    settings.effects.highlightCursor = impl.cursor->IsCursorHighlightEnabled();
    settings.effects.cursorHighlightSize = impl.cursor->GetCursorHighlightSize();
    settings.effects.cursorHighlightColor = impl.cursor->GetCursorHighlightColor();
    settings.effects.highlightClicks = impl.cursor->IsClicksHighlightEnabled();
    settings.effects.leftClicksHighlightColor = impl.cursor->GetLeftClicksHighlightColor();
    settings.effects.rightClicksHighlightColor = impl.cursor->GetRightClicksHighlightColor();
    settings.effects.useClickSounds = impl.cursor->IsUseClickSoundsEnabled();
    settings.effects.custom = impl.cursor->GetCustomClickDownSound();
    settings.effects.volume = static_cast<float>(impl.cursor->GetVolumeClick() / 100.0);

    settings.web.enabled = impl.webCamera->IsWebCameraEnabled();
    settings.web.uid = impl.webCamera->GetWebCameraUid();
    settings.web.resolution = impl.webCamera->GetOutputFrameSize();
    settings.web.fps = impl.webCamera->GetFrameRate();
    settings.web.pos = impl.webCamera->GetWebCameraPosition();
    settings.web.size = impl.webCamera->GetResultPiPSize();

    settings.streamingServer = impl.streaming->GetStreamingServer();
    settings.streamingKey = impl.streaming->GetStreamingKey();
    settings.saveStreamOnDisk = impl.streaming->IsSaveStreamOnDiskEnabled();
    return settings;
}
}
