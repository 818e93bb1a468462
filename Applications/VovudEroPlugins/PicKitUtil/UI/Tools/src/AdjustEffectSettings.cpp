#include "Korvel/VovudEro/PicKitUtil/AdjustEffectSettings.h"

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <utility>

namespace Korvel::VovudEro
{
AdjustEffectSettings::Adjuster::Adjuster(std::string name, const AbstractSliderWidget* slider, Set set, Get get)
    : name(std::move(name))
    , slider(slider)
    , set(std::move(set))
    , get(std::move(get))
{
}

AdjustEffectSettings::AdjustEffectSettings(boost::intrusive_ptr<PhotoCore::IEffectSettings> settings,
                                           std::vector<Adjuster> adjusters)
    : settings(std::move(settings))
    , adjusters(std::move(adjusters))
{
}

AdjustEffectSettings::Adjuster AdjustEffectSettings::GetAdjuster(const AbstractSliderWidget* slider) const
{
    for (const Adjuster& adjuster : adjusters)
        if (adjuster.slider == slider)
            return adjuster;
    const std::string name = slider ? slider->objectName().toUtf8().toStdString() : std::string();
    boost::throw_exception(AddStack(Exception("The adjuster for slider " + name + " must exist!")),
                           BOOST_CURRENT_LOCATION);
}

std::string AdjustEffectSettings::GetName() const
{
    return settings->GetClassId();
}

boost::intrusive_ptr<PhotoCore::IEffectSettings> AdjustEffectSettings::operator()() const
{
    for (const Adjuster& adjuster : adjusters)
        adjuster.set(settings, adjuster.slider->GetValue());
    return settings->Clone();
}
}
