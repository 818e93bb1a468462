#include "Korvel/Rv/UserSettings/WatermarkSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string WatermarkVisibleKey = "Settings/Watermark/WatermarkVisible";
const std::string WatermarkPathKey = "Settings/Watermark/WatermarkPath";
const std::string WatermarkSizeKey = "Settings/Watermark/WatermarkSize";
const std::string WatermarkPositionKey = "Settings/Watermark/WatermarkPosition";

constexpr double DefaultWatermarkSize = 20.0;
}

struct WatermarkSettings::Impl : App::SettingsClassCore<IWatermarkSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

WatermarkSettings::WatermarkSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

WatermarkSettings::~WatermarkSettings() = default;

void WatermarkSettings::RegisterEventHandler(IWatermarkSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void WatermarkSettings::UnregisterEventHandler(IWatermarkSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool WatermarkSettings::IsWatermarkVisible() const
{
    return m_impl->Read(WatermarkVisibleKey, false);
}

void WatermarkSettings::SetWatermarkVisible(bool visible)
{
    m_impl->Write(WatermarkVisibleKey, visible, false, &IWatermarkSettingsObserver::OnWatermarkVisibleChanged);
}

QString WatermarkSettings::GetWatermarkPath() const
{
    return m_impl->Read(WatermarkPathKey, QString());
}

void WatermarkSettings::SetWatermarkPath(const QString& path)
{
    m_impl->Write(WatermarkPathKey, path, QString(), &IWatermarkSettingsObserver::OnWatermarkPathChanged);
}

double WatermarkSettings::GetWatermarkSize() const
{
    return m_impl->Read(WatermarkSizeKey, DefaultWatermarkSize);
}

void WatermarkSettings::SetWatermarkSize(int size)
{
    if (m_impl->WriteSilently(WatermarkSizeKey, static_cast<double>(size), DefaultWatermarkSize))
        m_impl->Observers().PerformAll(&IWatermarkSettingsObserver::OnWatermarkSizeChanged, size);
}

PIPPosition WatermarkSettings::GetWatermarkPosition() const
{
    return m_impl->Read(WatermarkPositionKey, PIPBottomRight);
}

void WatermarkSettings::SetWatermarkPosition(PIPPosition position)
{
    m_impl->Write(WatermarkPositionKey, position, PIPBottomRight,
                  &IWatermarkSettingsObserver::OnWatermarkPositionChanged);
}
}
