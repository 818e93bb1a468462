#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string StreamingServerKey = "Settings/CaptureStreaming/StreamingServer";
const std::string StreamingKeyKey = "Settings/CaptureStreaming/StreamingKey";
const std::string SaveStreamOnDiskEnabledKey = "Settings/CaptureStreaming/SaveStreamOnDiskEnabled";
}

struct CaptureStreamingSettings::Impl : App::SettingsClassCore<ICaptureStreamingSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureStreamingSettings::CaptureStreamingSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureStreamingSettings::~CaptureStreamingSettings() = default;

void CaptureStreamingSettings::RegisterEventHandler(ICaptureStreamingSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureStreamingSettings::UnregisterEventHandler(ICaptureStreamingSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

std::string CaptureStreamingSettings::GetStreamingServer() const
{
    return m_impl->Read(StreamingServerKey, std::string());
}

void CaptureStreamingSettings::SetStreamingServer(const std::string& server)
{
    m_impl->Write(StreamingServerKey, server, std::string(),
                  &ICaptureStreamingSettingsObserver::OnStreamingServerChanged);
}

std::string CaptureStreamingSettings::GetStreamingKey() const
{
    return m_impl->Read(StreamingKeyKey, std::string());
}

void CaptureStreamingSettings::SetStreamingKey(const std::string& key)
{
    m_impl->Write(StreamingKeyKey, key, std::string(), &ICaptureStreamingSettingsObserver::OnStreamingKeyChanged);
}

bool CaptureStreamingSettings::IsSaveStreamOnDiskEnabled() const
{
    return m_impl->Read(SaveStreamOnDiskEnabledKey, false);
}

void CaptureStreamingSettings::SetSaveStreamOnDiskEnabled(bool enabled)
{
    m_impl->Write(SaveStreamOnDiskEnabledKey, enabled, false,
                  &ICaptureStreamingSettingsObserver::OnSaveStreamOnDiskEnabledChanged);
}
}
