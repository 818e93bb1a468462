/*
 * Declares the holder of one mode and its chosen rate; the mode is const and read without a lock,
 * while m_rate is read and changed under m_mutex.
 */
#pragma once

#include "VideoMode.h"

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/ICaptureSettings.h"

#include <mutex>

namespace Korvel::CaptuRE
{
// A camera mode handed to callers; remembers the rate they choose.
class VideoCaptureSettings final : public Korvel::RefCounted<IVideoCaptureSettings>
{
public:
    explicit VideoCaptureSettings(VideoMode mode);

    int GetKind() const override { return kDeviceKindVideo; }
    std::string GetDescription() const override;
    unsigned GetWidth() const override { return m_mode.width; }
    unsigned GetHeight() const override { return m_mode.height; }
    std::vector<FrameRate> GetFrameRates() const override { return m_mode.rates; }
    void SetFrameRate(long long numerator, long long denominator) override;
    FrameRate GetFrameRate() const override;

    const VideoMode& GetMode() const { return m_mode; }

private:
    // Declared before m_rate, whose initial value the constructor reads from it.
    const VideoMode m_mode;
    // mutable so that the const GetFrameRate can lock it.
    mutable std::mutex m_mutex;
    FrameRate m_rate;
};
}
