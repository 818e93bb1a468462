#pragma once

// Every picture leaving the engine passes one colour-space converter, so that it arrives in the
// pixel format the embedding application chose (ARGB until told otherwise). Conversions and
// changes of the target run one at a time.

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/Settings.h>

#include <boost/intrusive_ptr.hpp>

#include <mutex>

namespace Korvel::PhotoCore::CoreUtil
{
class PhotoCoreFrameOut
{
public:
    explicit PhotoCoreFrameOut(const boost::intrusive_ptr<const Proc::IEffectFactory>& factory);

    // Colour-space converter settings naming the pixel formats wanted.
    void SetSettings(const Proc::Settings& settings);
    Core::Property GetStatistic() const;
    // Null for a null frame; otherwise the frame converted.
    boost::intrusive_ptr<Proc::IDataVideo> Process(const boost::intrusive_ptr<Proc::IDataVideo>& frame) const;

private:
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_converter;
    mutable std::mutex m_mutex;
};
}
