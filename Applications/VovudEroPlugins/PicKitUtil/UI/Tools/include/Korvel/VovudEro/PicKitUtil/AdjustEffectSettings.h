#pragma once

#include <Korvel/PhotoCore/IEffectSettings.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Korvel::VovudEro
{
class AbstractSliderWidget;

// Binds the sliders of one effect's panel to the fields of the effect's settings.
class AdjustEffectSettings
{
public:
    // One slider's part: how its value goes into the settings and comes out of them, and the
    // setting's name in usage statistics (empty: none).
    class Adjuster
    {
    public:
        using Set = std::function<void(boost::intrusive_ptr<PhotoCore::IEffectSettings>, int)>;
        using Get = std::function<int(boost::intrusive_ptr<const PhotoCore::IEffectSettings>)>;

        Adjuster() = default;
        Adjuster(std::string name, const AbstractSliderWidget* slider, Set set, Get get);

        std::string name;
        const AbstractSliderWidget* slider = nullptr;
        Set set;
        Get get;
    };

    AdjustEffectSettings() = default;
    AdjustEffectSettings(boost::intrusive_ptr<PhotoCore::IEffectSettings> settings, std::vector<Adjuster> adjusters);

    // The first adjuster of the slider; throws Korvel::Exception naming the slider when it has none.
    Adjuster GetAdjuster(const AbstractSliderWidget* slider) const;
    // The class id of the bound effect settings.
    std::string GetName() const;
    // Every slider's current value written into the settings; a clone of the result.
    boost::intrusive_ptr<PhotoCore::IEffectSettings> operator()() const;

    boost::intrusive_ptr<PhotoCore::IEffectSettings> settings;
    std::vector<Adjuster> adjusters;
};
}
