#pragma once

#include "Korvel/CaptuRE/CaptureUnit.h"
#include "Korvel/PixFmt.h"
#include "Korvel/Proc/IEffectFactory.h"
#include "Korvel/Time/IChronometer.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

namespace Korvel::CaptuRE
{
// What a capture session captures and how its frames come out: the units (the first video
// unit is captured), the media core's effect factory, the chronometer that stamps the frames
// (a null one stamps with the time since the session started) and the pixel format of the frames.
class CaptureSessionInitializer
{
public:
    CaptureSessionInitializer(std::vector<CaptureUnit> units,
                              boost::intrusive_ptr<Korvel::Proc::IEffectFactory> effects,
                              std::shared_ptr<const Korvel::Time::IChronometer> chronometer,
                              Korvel::PixFmt pixelFormat)
        : m_units(std::move(units))
        , m_effects(std::move(effects))
        , m_chronometer(std::move(chronometer))
        , m_pixelFormat(pixelFormat)
    {
    }

    const std::vector<CaptureUnit>& GetUnits() const { return m_units; }
    const boost::intrusive_ptr<Korvel::Proc::IEffectFactory>& GetEffectFactory() const { return m_effects; }
    const std::shared_ptr<const Korvel::Time::IChronometer>& GetChronometer() const { return m_chronometer; }
    Korvel::PixFmt GetPixelFormat() const { return m_pixelFormat; }

private:
    std::vector<CaptureUnit> m_units;
    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> m_effects;
    std::shared_ptr<const Korvel::Time::IChronometer> m_chronometer;
    Korvel::PixFmt m_pixelFormat;
};
}
