/*
 * Holds the constructors and checked setters of several small settings classes. The volume and
 * frame-rate constructors go through their setters, so a bad value throws SettingsException during
 * construction as well.
 */
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsException.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>
#include <Korvel/Proc/SettingsParser.h>

#include <boost/throw_exception.hpp>

#include <cmath>

namespace Korvel::Proc
{
SettingsFilterVideoMixer::SettingsFilterVideoMixer() : m_implName(ImplNames::DEFAULT) {}

SettingsFilterAudioVolume::SettingsFilterAudioVolume(double volume)
{
    SetVolume(volume);
}

void SettingsFilterAudioVolume::SetVolume(double volume)
{
    // The negated comparison also rejects NaN, and isfinite rejects infinity; 0 passes. The check
    // precedes the assignment, so a throw leaves the old volume in place.
    if (!(volume >= 0.0) || !std::isfinite(volume))
        boost::throw_exception(Korvel::AddStack(SettingsException("Invalid volume factor " + std::to_string(volume))),
                               BOOST_CURRENT_LOCATION);
    m_volume = volume;
}

SettingsFilterFrameRate::SettingsFilterFrameRate(boost::rational<long long> frameRate)
{
    SetFrameRate(frameRate);
}

void SettingsFilterFrameRate::SetFrameRate(boost::rational<long long> frameRate)
{
    // The marker is -1/1 and needs its exemption from the sign check: 30000/1001 and -1 pass, 0
    // and -2 throw.
    if (frameRate <= 0 && frameRate != MARK_USE_ORIGINAL_FRAMERATE)
        boost::throw_exception(Korvel::AddStack(SettingsException("Invalid frame rate")), BOOST_CURRENT_LOCATION);
    m_frameRate = frameRate;
}

SettingsParser::SettingsParser(std::string parserId, std::int64_t value, std::string text)
    : m_parserId(std::move(parserId)), m_value(value), m_text(std::move(text))
{
}
}
