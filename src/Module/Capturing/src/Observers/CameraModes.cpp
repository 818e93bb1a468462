/*
 * Turns the modes a camera reports into one frame size and rate that can be stored. UsableModes
 * drops entries that are not video modes, name no size or offer no rate. ChooseMode relies on
 * that: it indexes the list and dereferences sizes and rates without checks, so callers filter
 * first and choose second.
 */
#include "Observers/CameraModes.h"

#include <QString>
#include <QStringList>

namespace Korvel::Rv::Module::Capturing
{
using Korvel::CaptuRE::IVideoCaptureSettings;
using Korvel::CaptuRE::VideoCaptureSettingsPtr;

std::optional<QSize> ModeSize(const Korvel::CaptuRE::ICaptureSettings& mode)
{
    const QStringList parts = QString::fromUtf8(mode.GetDescription().c_str()).split(" x ", Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    return QSize(parts[0].toInt(), parts[1].toInt());
}

std::vector<VideoCaptureSettingsPtr> UsableModes(const Korvel::CaptuRE::ICaptureDevice& device)
{
    std::vector<VideoCaptureSettingsPtr> modes;
    for (const auto& settings : device.GetCaptureSettings(Korvel::CaptuRE::kDeviceKindVideo))
    {
        VideoCaptureSettingsPtr mode(dynamic_cast<IVideoCaptureSettings*>(settings.get()));
        if (mode && ModeSize(*mode) && !mode->GetFrameRates().empty())
            modes.push_back(mode);
    }
    return modes;
}

double RateValue(const IVideoCaptureSettings::FrameRate& rate)
{
    if (rate.denominator() < 1)
        return 0.0;
    // 30000/1001 gives about 29.97; an integer division would cut it to 29.
    return static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator());
}

CameraChoice ChooseMode(const std::vector<VideoCaptureSettingsPtr>& modes, const QSize& wantedSize, double wantedRate)
{
    // The fallback index is 2 for four modes and 0 for a single one; an empty list would be read
    // out of bounds.
    VideoCaptureSettingsPtr chosen = modes[modes.size() / 2];
    for (const VideoCaptureSettingsPtr& mode : modes)
        if (*ModeSize(*mode) == wantedSize)
        {
            chosen = mode;
            break;
        }
    const std::vector<IVideoCaptureSettings::FrameRate> rates = chosen->GetFrameRates();
    double rate = RateValue(rates.back());
    // The comparison is exact. A rate taken from an earlier choice came from the same division, so
    // it can match again.
    for (const auto& offered : rates)
        if (RateValue(offered) == wantedRate)
        {
            rate = wantedRate;
            break;
        }
    return CameraChoice{*ModeSize(*chosen), rate};
}
}
