#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <boost/rational.hpp>

#include <string>

namespace Korvel::Proc
{
// Settings of the frame-rate filter; the preset node SettingsFilterFrameRate::CLASS_ID holds
// TAG_FPS.
class SettingsFilterFrameRate : public SettingsT<SettingsFilterFrameRate>
{
public:
    static const std::string CLASS_ID; // "FILTER_FRAME_RATE_S", equals IFilterFrameRate::CLASS_ID
    // Frame-rate value meaning "keep the source's frame rate" (-1/1).
    static const boost::rational<long long> MARK_USE_ORIGINAL_FRAMERATE;

    SettingsFilterFrameRate() = default;
    explicit SettingsFilterFrameRate(boost::rational<long long> frameRate);

    const boost::rational<long long>& GetFrameRate() const { return m_frameRate; }
    // Positive rates and MARK_USE_ORIGINAL_FRAMERATE; anything else throws SettingsException.
    void SetFrameRate(boost::rational<long long> frameRate);
    bool UsesOriginalFrameRate() const { return m_frameRate == MARK_USE_ORIGINAL_FRAMERATE; }

    friend bool operator==(const SettingsFilterFrameRate& a, const SettingsFilterFrameRate& b)
    {
        return a.m_frameRate == b.m_frameRate;
    }

private:
    boost::rational<long long> m_frameRate{-1, 1};
};
}
