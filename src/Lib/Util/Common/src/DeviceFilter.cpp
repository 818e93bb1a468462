#include "Common/DeviceFilter.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace Korvel::Rv
{
BaseDeviceFilter::BaseDeviceFilter(const std::shared_ptr<IDeviceFilter>& next) : m_next(next) {}

BaseDeviceFilter::~BaseDeviceFilter() = default;

bool BaseDeviceFilter::IsValid(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const
{
    if (m_next && !m_next->IsValid(device))
        return false;
    return IsValidImpl(device);
}

CaptureDevices BaseDeviceFilter::Filter(CaptureDevices&& devices) const
{
    devices.erase(std::remove_if(devices.begin(), devices.end(), [this](const auto& device) { return !IsValid(device); }),
                  devices.end());
    return std::move(devices);
}

bool BaseDeviceFilter::IsValidImpl(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>&) const
{
    return true;
}

WebCamDeviceFilter::WebCamDeviceFilter(const std::shared_ptr<IDeviceFilter>& next) : BaseDeviceFilter(next) {}

bool WebCamDeviceFilter::IsValidImpl(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& device) const
{
    if (!device || !(device->GetKind() & Korvel::CaptuRE::kDeviceKindVideo))
        return true;
    const QString id = QString::fromStdString(device->GetId());
    const std::string name = device->GetName();
    (void)name;
    if (id.startsWith(QStringLiteral("@device:pnp:"), Qt::CaseSensitive))
    {
        const QStringList parts = id.split(QStringLiteral("#"), Qt::KeepEmptyParts);
        if (parts.size() == 4 && parts[3] == QLatin1String("image"))
            return false;
    }
    return !id.isEmpty();
}
}
