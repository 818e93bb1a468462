#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/SettingsT.h>

#include <string>

namespace Korvel::Proc
{
// Settings of the resample filter: the output sample description (unset fields: as the input).
class SettingsFilterResample : public SettingsT<SettingsFilterResample>
{
public:
    static const std::string CLASS_ID; // "FILTER_RESAMPLE_S", equals IFilterResample::CLASS_ID

    SettingsFilterResample() = default;
    explicit SettingsFilterResample(const Conf::SampleInfo& output) : m_output(output) {}

    const Conf::SampleInfo& GetOutputSampleInfo() const { return m_output; }
    void SetOutputSampleInfo(const Conf::SampleInfo& output) { m_output = output; }

    friend bool operator==(const SettingsFilterResample& a, const SettingsFilterResample& b)
    {
        return a.m_output == b.m_output;
    }

private:
    Conf::SampleInfo m_output;
};
}
