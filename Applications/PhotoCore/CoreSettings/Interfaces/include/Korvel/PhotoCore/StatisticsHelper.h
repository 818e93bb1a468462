#pragma once

// How the raw parameters of a usage-statistics event (mostly the serialisation keys and values of
// a shape or an effect) are turned into the reported ones: the event list, keyed by event name or
// by the class id of an effect, and the filters of events, parameters and painter tools.

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Korvel::Core
{
class Property;
}

namespace Korvel::PhotoCore
{
class IEffectSettings;
}

namespace Korvel::PhotoCore::Helpers
{
class StatisticsHelper
{
public:
    using Parameters = std::map<std::string, std::string>;
    using Mapping = std::map<std::string, std::string>;

    // How the parameters of one event are reported.
    class StatEvent
    {
    public:
        // How one raw parameter is reported.
        class StatParameter
        {
        public:
            StatParameter(const Mapping& mapping, const std::string& name);

            // Raw value to reported value; a value it lacks passes unchanged.
            Mapping mapping;
            // The reported key; empty: the raw key stays.
            std::string name;
        };

        using StatParameters = std::map<std::string, StatParameter>;
        using Preprocess = std::function<void(Parameters&)>;

        StatEvent(const std::vector<std::string>& removedParameters, const StatParameters& parameters,
                  const std::string& eventName, Preprocess preprocess);
        StatEvent(const StatEvent&) = default;

        // The pre-processing of an entry that needs none.
        static void Stub(Parameters& parameters);

        // Runs the pre-processing on the raw parameters, then replaces them by the reported ones:
        // removed and filtered keys dropped, listed keys renamed and their values mapped (the
        // first reported key in raw key order wins), the others copied. A non-empty event name
        // of the entry replaces the event's.
        void Process(std::string& eventName, Parameters& parameters) const;

        std::vector<std::string> removedParameters;
        StatParameters parameters;
        std::string eventName;
        Preprocess preprocess;
    };

    // Event name, or class id of an effect whose settings are reported, to its entry.
    static const std::map<std::string, StatEvent>& GetStatEventList();
    // Events that are never reported.
    static const std::vector<std::string>& GetFilteredEvents();
    // Apply events for which the engine sends no statistics of the applied settings.
    static const std::vector<std::string>& GetFilteredStatisticSettings();
    // Raw parameter keys dropped from every effect event and by every entry of the event list.
    static const std::vector<std::string>& GetFilteredParameters();
    // Painter settings class ids whose use is not reported.
    static const std::vector<std::string>& GetFilteredPaintTool();

    // The reported parameters of the event: false, with `out` untouched, for an event that is
    // never reported; otherwise `out` is a copy of `in` (the same map may be passed as both),
    // turned into the reported ones by the entry of the event's name when there is one; the
    // entry may rename the event.
    static bool PrepareStatisticsParameters(std::string& name, const Parameters& in, Parameters& out);
    // The same for the parameters of an effect: its serialised settings, one level deep. The
    // entry of the effect's class id reports them; without one only the implementation name and
    // the helper settings are dropped.
    static bool PrepareStatisticsParameters(std::string& name, const boost::intrusive_ptr<const IEffectSettings>& settings,
                                            Parameters& out);
    // The values of the direct children of the tree under their names, in the tree's order:
    // booleans as "YES"/"NO", numbers, texts and ratios as text; sub-trees, valueless nodes and
    // empty texts give nothing, and a key already in `out` keeps its value.
    static void PrepareStatisticsParameters(const Core::Property& tree, Parameters& out);
    // The reported text of a value node: "YES"/"NO" for a boolean, integers in decimal, reals
    // with up to six significant digits, ratios as "numerator/denominator"; empty for a node
    // without a value.
    static std::string ValueText(const Core::Property& node);
    // False for painter tools whose use is not reported.
    static bool CheckPaintTool(const std::string& painterClassId);
};

// The pre-processing of the shape events: each collapses the shape's position keys ("PositionX",
// "PositionY", "RotationAngle", "PositionDefault") into "LOCATION_CHANGE", which is "YES" when
// any of them was "YES", else "NO", and is not added when none was present; an existing entry of
// a new key is kept.
class StatisticsShapeHelper
{
public:
    using Parameters = StatisticsHelper::Parameters;

    // Adds "PRESET_ID_STYLE": "TAPERED" for an arrow shape (its "ArrowShape" removed), else "BASIC".
    static void ProcessStatisticsParametersLine(Parameters& parameters);
    // Also collapses "Width" and "Height" into "RESIZE".
    static void ProcessStatisticsParametersFrame(Parameters& parameters);
    // Names the set bits of "FontEffects" ("BOLD&ITALIC"...), "NONE" for 0; a value that is not a
    // number stays as it is.
    static void ProcessStatisticsParametersText(Parameters& parameters);
    // Adds "SHADOW_ANGLE_CHANGE" and drops the attributes a pasted picture does not report.
    static void ProcessStatisticsParametersPasteApply(Parameters& parameters);
    // Drops the colours, opacity and size of a balloon.
    static void ProcessStatisticsParametersBalloon(Parameters& parameters);
};
}
