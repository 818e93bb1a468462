#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/App/SettingsProblemLog.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

#include <functional>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
const std::string SelectedVideoCodecKey = "Settings/CaptureVideo/SelectedVideoCodec";
const std::string UserCaptureSelectedAreaKey = "Settings/CaptureVideo/UserCaptureSelectedArea";
const std::string FrameRateKey = "Settings/CaptureVideo/FrameRate";
const std::string FrameSizeIdKey = "Settings/CaptureVideo/FrameSizeId";
const std::string ResizeMethodKey = "Settings/CaptureVideo/ResizeMethod";
const std::string DownscaleHiDPIEnabledKey = "Settings/CaptureVideo/DownscaleHiDPIEnabled";
const std::string VideoCaptureMethodKey = "Settings/CaptureVideo/VideoCaptureMethod";
const std::string DesktopCompositionNeedDisabledKey = "Settings/CaptureVideo/DesktopCompositionNeedDisabled";
const std::string TextureSharingCaptureEnabledKey = "Settings/CaptureVideo/TextureSharingCaptureEnabled";

constexpr double DefaultFrameRate = 30.0;

// "Settings/CaptureVideo/Codec/<id>/<name>"
std::string CodecKey(VideoCodecId codecId, const char* name)
{
    return "Settings/CaptureVideo/Codec/" + std::to_string(static_cast<int>(codecId)) + "/" + name;
}
}

struct CaptureVideoSettings::Impl : App::SettingsClassCore<ICaptureVideoSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;

    std::unique_ptr<VideoCodecSettings> ReadCodec(VideoCodecId codecId) const
    {
        std::unique_ptr<VideoCodecSettings> settings = CreateDefaultVideoCodecSettings(codecId);
        if (!settings)
            return nullptr;
        settings->SetBitrateMode(Read(CodecKey(codecId, "BitrateMode"), settings->GetBitrateMode()));
        settings->SetQuality(Read(CodecKey(codecId, "Quality"), settings->GetQuality()));
        settings->SetBitrate(Read(CodecKey(codecId, "Bitrate"), settings->GetBitrate()));
        if (auto* h264 = dynamic_cast<CodecSettingsH264*>(settings.get()))
            h264->SetSpeedPreset(Read(CodecKey(codecId, "SpeedPreset"), h264->GetSpeedPreset()));
        return settings;
    }

    void WriteCodec(const VideoCodecSettings& settings)
    {
        const VideoCodecId codecId = settings.GetCodecId();
        App::SettingValue<std::int32_t>::Write(Store(), CodecKey(codecId, "BitrateMode"), settings.GetBitrateMode());
        App::SettingValue<std::int32_t>::Write(Store(), CodecKey(codecId, "Quality"), settings.GetQuality());
        App::SettingValue<std::int64_t>::Write(Store(), CodecKey(codecId, "Bitrate"), settings.GetBitrate());
        if (const auto* h264 = dynamic_cast<const CodecSettingsH264*>(&settings))
            App::SettingValue<std::int32_t>::Write(Store(), CodecKey(codecId, "SpeedPreset"), h264->GetSpeedPreset());
    }
};

CaptureVideoSettings::CaptureVideoSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureVideoSettings::~CaptureVideoSettings() = default;

void CaptureVideoSettings::RegisterEventHandler(ICaptureVideoSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureVideoSettings::UnregisterEventHandler(ICaptureVideoSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

VideoCodecId CaptureVideoSettings::GetSelectedVideoCodec() const
{
    return m_impl->Read(SelectedVideoCodecKey, VideoCodecH264);
}

void CaptureVideoSettings::SetSelectedVideoCodec(VideoCodecId codecId)
{
    m_impl->Write(SelectedVideoCodecKey, codecId, VideoCodecH264,
                  &ICaptureVideoSettingsObserver::OnSelectedVideoCodecChanged);
}

VideoCodecSettings* CaptureVideoSettings::GetSelectedVideoCodecSettings() const
{
    const VideoCodecId selected = GetSelectedVideoCodec();
    std::unique_ptr<VideoCodecSettings> settings = m_impl->ReadCodec(selected);
    if (!settings)
    {
        App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, SelectedVideoCodecKey,
                                      "the selected codec is unknown; H.264 is used");
        settings = m_impl->ReadCodec(VideoCodecH264);
    }
    return settings.release();
}

std::shared_ptr<VideoCodecSettings> CaptureVideoSettings::GetSelectedVideoCodecSettingsShared() const
{
    return std::shared_ptr<VideoCodecSettings>(GetSelectedVideoCodecSettings());
}

std::unique_ptr<VideoCodecSettings> CaptureVideoSettings::GetVideoCodecSettings(VideoCodecId codecId) const
{
    return m_impl->ReadCodec(codecId);
}

void CaptureVideoSettings::SetVideoCodecSettings(const VideoCodecSettings& settings)
{
    const std::unique_ptr<VideoCodecSettings> before = m_impl->ReadCodec(settings.GetCodecId());
    if (!before)
        throw std::invalid_argument("video codec settings of an unknown codec");
    m_impl->WriteCodec(settings);
    const std::unique_ptr<VideoCodecSettings> after = m_impl->ReadCodec(settings.GetCodecId());
    if (*after != *before)
        m_impl->Observers().PerformAll(&ICaptureVideoSettingsObserver::OnVideoCodecSettingsChanged, std::cref(*after));
}

QRect CaptureVideoSettings::GetUserCaptureSelectedArea() const
{
    return m_impl->Read(UserCaptureSelectedAreaKey, QRect());
}

void CaptureVideoSettings::SetUserCaptureSelectedArea(const QRect& area)
{
    m_impl->Write(UserCaptureSelectedAreaKey, area, QRect(),
                  &ICaptureVideoSettingsObserver::OnUserCaptureSelectedAreaChanged);
}

double CaptureVideoSettings::GetFrameRate() const
{
    return m_impl->Read(FrameRateKey, DefaultFrameRate);
}

void CaptureVideoSettings::SetFrameRate(double frameRate)
{
    m_impl->Write(FrameRateKey, frameRate, DefaultFrameRate, &ICaptureVideoSettingsObserver::OnFrameRateChanged);
}

FrameSizeId CaptureVideoSettings::GetFrameSizeId() const
{
    return m_impl->Read(FrameSizeIdKey, FrameSizeOriginal);
}

void CaptureVideoSettings::SetFrameSizeId(FrameSizeId frameSize)
{
    m_impl->Write(FrameSizeIdKey, frameSize, FrameSizeOriginal, &ICaptureVideoSettingsObserver::OnFrameSizeChanged);
}

ResizeMethod CaptureVideoSettings::GetResizeMethod() const
{
    return m_impl->Read(ResizeMethodKey, ResizeMethodDefault);
}

void CaptureVideoSettings::SetResizeMethod(ResizeMethod method)
{
    m_impl->Write(ResizeMethodKey, method, ResizeMethodDefault, &ICaptureVideoSettingsObserver::OnResizeMethodChanged);
}

bool CaptureVideoSettings::IsDownscaleHiDPIEnabled() const
{
    return m_impl->Read(DownscaleHiDPIEnabledKey, false);
}

void CaptureVideoSettings::SetDownscaleHiDPIEnabled(bool enabled)
{
    m_impl->Write(DownscaleHiDPIEnabledKey, enabled, false,
                  &ICaptureVideoSettingsObserver::OnDownscaleHiDPIEnabledChanged);
}

VideoCaptureMethod CaptureVideoSettings::GetVideoCaptureMethod() const
{
    return m_impl->Read(VideoCaptureMethodKey, VideoCaptureMethodDefault);
}

void CaptureVideoSettings::SetVideoCaptureMethod(VideoCaptureMethod method)
{
    m_impl->Write(VideoCaptureMethodKey, method, VideoCaptureMethodDefault,
                  &ICaptureVideoSettingsObserver::OnVideoCaptureMethodChanged);
}

bool CaptureVideoSettings::IsDesktopCompositionNeedDisabled() const
{
    return m_impl->Read(DesktopCompositionNeedDisabledKey, false);
}

void CaptureVideoSettings::SetDesktopCompositionNeedDisabled(bool needDisabled)
{
    m_impl->Write(DesktopCompositionNeedDisabledKey, needDisabled, false,
                  &ICaptureVideoSettingsObserver::OnDesktopCompositionStateChanged);
}

bool CaptureVideoSettings::IsTextureSharingCaptureEnabled() const
{
    return m_impl->Read(TextureSharingCaptureEnabledKey, false);
}

void CaptureVideoSettings::SetTextureSharingCaptureEnabled(bool enabled)
{
    m_impl->Write(TextureSharingCaptureEnabledKey, enabled, false,
                  &ICaptureVideoSettingsObserver::OnTextureSharingCaptureEnabled);
}
}
