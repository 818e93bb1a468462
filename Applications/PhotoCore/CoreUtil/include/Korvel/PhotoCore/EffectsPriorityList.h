#pragma once

// An ordered set of effect settings whose order comes from the priorities of an effects-package
// painter: lower priority first, an effect missing from the map counting as 0, equal priorities by
// class id. Two settings of one class id are equal, so the set keeps the first one inserted.
//
// Each list orders by its own copy of the priorities taken at construction, so a list built later
// (on any thread) never re-orders a list in use. The priorities of the newest list stay in force
// for GetPriorities() until the next list replaces them.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Korvel::PhotoCore::CoreUtil
{
namespace Details
{
class EffectsPriorityOrder
{
public:
    using Priorities = std::map<std::string, int>;

    // Orders by the priorities in force at construction.
    EffectsPriorityOrder();
    explicit EffectsPriorityOrder(std::shared_ptr<const Priorities> priorities);

    bool operator()(const boost::intrusive_ptr<const IEffectSettings>& a,
                    const boost::intrusive_ptr<const IEffectSettings>& b) const;

    const Priorities& GetOwnPriorities() const { return *m_priorities; }

    // The priorities of the newest list when it had any, else the default (empty) map. A copy.
    static Priorities GetPriorities();

private:
    std::shared_ptr<const Priorities> m_priorities;
};
}

class EffectsPriorityList
    : public std::set<boost::intrusive_ptr<const IEffectSettings>, Details::EffectsPriorityOrder>
{
public:
    using PropertyLess = Details::EffectsPriorityOrder;
    using Base = std::set<boost::intrusive_ptr<const IEffectSettings>, PropertyLess>;

    // `painterSettings` must be effects-package painter settings; others throw std::bad_cast.
    explicit EffectsPriorityList(const boost::intrusive_ptr<const ISettingsPainter>& painterSettings);
    ~EffectsPriorityList();
};
}
