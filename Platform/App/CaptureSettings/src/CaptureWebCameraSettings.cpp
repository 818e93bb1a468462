#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string WebCameraEnabledKey = "Settings/CaptureWebCamera/WebCameraEnabled";
const std::string WebCameraUidKey = "Settings/CaptureWebCamera/WebCameraUid";
const std::string FrameRateKey = "Settings/CaptureWebCamera/FrameRate";
const std::string OutputFrameSizeKey = "Settings/CaptureWebCamera/OutputFrameSize";
const std::string CameraPositionKey = "Settings/CaptureWebCamera/CameraPosition";
const std::string ResultPiPSizeKey = "Settings/CaptureWebCamera/ResultPiPSize";

constexpr double DefaultFrameRate = 30.0;
constexpr int DefaultPiPSize = 20;

int ClampPiPSize(int size)
{
    return App::ClampSetting(size, CaptureWebCameraSettings::MIN_PIP_SIZE, CaptureWebCameraSettings::MAX_PIP_SIZE,
                             DefaultPiPSize);
}
}

struct CaptureWebCameraSettings::Impl : App::SettingsClassCore<ICaptureWebCameraSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureWebCameraSettings::CaptureWebCameraSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureWebCameraSettings::~CaptureWebCameraSettings() = default;

void CaptureWebCameraSettings::RegisterEventHandler(ICaptureWebCameraSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureWebCameraSettings::UnregisterEventHandler(ICaptureWebCameraSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool CaptureWebCameraSettings::IsWebCameraEnabled() const
{
    return m_impl->Read(WebCameraEnabledKey, false);
}

void CaptureWebCameraSettings::SetWebCameraEnabled(bool enabled)
{
    if (m_impl->Write(WebCameraEnabledKey, enabled, false,
                      &ICaptureWebCameraSettingsObserver::OnWebCameraEnableChanged))
        Q_EMIT WebCameraStateChanged(IsWebCameraEnabled());
}

std::string CaptureWebCameraSettings::GetWebCameraUid() const
{
    return m_impl->Read(WebCameraUidKey, std::string());
}

void CaptureWebCameraSettings::SetWebCameraUid(const std::string& uid)
{
    m_impl->Write(WebCameraUidKey, uid, std::string(), &ICaptureWebCameraSettingsObserver::OnWebCameraUIDChanged);
}

double CaptureWebCameraSettings::GetFrameRate() const
{
    return m_impl->Read(FrameRateKey, DefaultFrameRate);
}

void CaptureWebCameraSettings::SetFrameRate(double frameRate)
{
    m_impl->Write(FrameRateKey, frameRate, DefaultFrameRate,
                  &ICaptureWebCameraSettingsObserver::OnWebCameraFrameRateChanged);
}

QSize CaptureWebCameraSettings::GetOutputFrameSize() const
{
    return m_impl->Read(OutputFrameSizeKey, QSize());
}

void CaptureWebCameraSettings::SetOutputFrameSize(const QSize& size)
{
    m_impl->Write(OutputFrameSizeKey, size, QSize(),
                  &ICaptureWebCameraSettingsObserver::OnWebCameraOutputFrameSizeChanged);
}

PIPPosition CaptureWebCameraSettings::GetWebCameraPosition() const
{
    return m_impl->Read(CameraPositionKey, PIPBottomRight);
}

void CaptureWebCameraSettings::SetCameraPosition(PIPPosition position)
{
    m_impl->Write(CameraPositionKey, position, PIPBottomRight,
                  &ICaptureWebCameraSettingsObserver::OnPIPPositionChanged);
}

int CaptureWebCameraSettings::GetResultPiPSize() const
{
    return ClampPiPSize(m_impl->Read(ResultPiPSizeKey, DefaultPiPSize));
}

void CaptureWebCameraSettings::SetResultPiPSize(int size)
{
    m_impl->Write(ResultPiPSizeKey, ClampPiPSize(size), DefaultPiPSize,
                  &ICaptureWebCameraSettingsObserver::OnPIPSizeChanged);
}
}
