/*
 * Keeps the frame rate chosen for a fixed camera mode: the constructor picks a default,
 * SetFrameRate accepts only rates the mode lists, and a mutex guards the chosen rate against
 * concurrent access.
 */
#include "VideoCaptureSettings.h"

#include <algorithm>
#include <stdexcept>

namespace Korvel::CaptuRE
{
// Rates are ordered lowest first, so the default is the highest; without rates it is 0.
VideoCaptureSettings::VideoCaptureSettings(VideoMode mode)
    : m_mode(std::move(mode))
    , m_rate(m_mode.rates.empty() ? FrameRate(0) : m_mode.rates.back())
{
}

std::string VideoCaptureSettings::GetDescription() const
{
    return ModeDescription(m_mode.width, m_mode.height);
}

void VideoCaptureSettings::SetFrameRate(long long numerator, long long denominator)
{
    if (denominator <= 0 || numerator <= 0)
        throw std::invalid_argument("Invalid frame rate " + std::to_string(numerator) + "/"
                                    + std::to_string(denominator));
    // boost::rational reduces the fraction, so 60/2 matches a listed 30.
    const FrameRate rate(numerator, denominator);
    if (std::find(m_mode.rates.begin(), m_mode.rates.end(), rate) == m_mode.rates.end())
        throw std::invalid_argument("The mode " + GetDescription() + " has no frame rate " + std::to_string(numerator)
                                    + "/" + std::to_string(denominator));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rate = rate;
}

FrameRate VideoCaptureSettings::GetFrameRate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rate;
}
}
