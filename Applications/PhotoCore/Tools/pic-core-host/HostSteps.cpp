/*
 * Keeps one table from step name to a function that makes the engine's effect settings. The name
 * check, the list of names and the lookup read that same table, so an entry added to it is known
 * to all three. The settings are made when a step is asked for, not when the table is built.
 */
#include "HostSteps.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace PicCoreHost
{
namespace
{
using namespace Korvel;
using PhotoCore::IEffectSettings;

IEffectSettings::Ptr Turn(int quarterTurns)
{
    return PhotoCore::TransposeSettings::Create(Proc::SettingsEffectTranspose(quarterTurns));
}

const std::map<std::string, std::function<IEffectSettings::Ptr()>>& Steps()
{
    static const std::map<std::string, std::function<IEffectSettings::Ptr()>> steps{
        {"flip-horizontal", [] { return PhotoCore::FlipSettings::Create(Proc::SettingsEffectFlip(false, true)); }},
        {"flip-vertical", [] { return PhotoCore::FlipSettings::Create(Proc::SettingsEffectFlip(true, false)); }},
        {"turn-90", [] { return Turn(1); }},
        {"turn-180", [] { return Turn(2); }},
        {"turn-270", [] { return Turn(3); }},
    };
    return steps;
}
}

bool IsKnownStep(const std::string& name)
{
    return Steps().count(name) != 0;
}

std::string StepNames()
{
    std::string names;
    // The map sorts its keys as text, so the turns are listed as turn-180, turn-270, turn-90,
    // whatever order the table gives them.
    for (const auto& [name, make] : Steps())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

IEffectSettings::Ptr StepEffect(const std::string& name)
{
    const auto step = Steps().find(name);
    if (step == Steps().end())
        throw std::invalid_argument("unknown step \"" + name + "\"");
    return step->second();
}
}
