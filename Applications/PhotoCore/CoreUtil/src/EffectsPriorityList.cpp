/*
 * Orders effect settings by a priority per class ID, using one priority map shared by the whole
 * process. Creating an EffectsPriorityList installs the map from its painter settings and sorts by
 * it, while a default-built EffectsPriorityOrder takes the map in force at that moment. A map is
 * not changed once installed, only replaced, so an existing order keeps its own map and sorted
 * containers stay consistent.
 */
#include <Korvel/PhotoCore/EffectsPriorityList.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <mutex>
#include <typeinfo>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
using Priorities = Details::EffectsPriorityOrder::Priorities;

struct PrioritiesInForce
{
    // Guards the current pointer; the maps themselves are read without it.
    std::mutex mutex;
    std::shared_ptr<const Priorities> current = std::make_shared<const Priorities>();
    // The default that stays empty.
    const std::shared_ptr<const Priorities> fallback = std::make_shared<const Priorities>();
};

PrioritiesInForce& InForce()
{
    static PrioritiesInForce inForce;
    return inForce;
}

std::shared_ptr<const Priorities> CurrentPriorities()
{
    PrioritiesInForce& inForce = InForce();
    std::lock_guard<std::mutex> lock(inForce.mutex);
    return inForce.current->empty() ? inForce.fallback : inForce.current;
}

std::shared_ptr<const Priorities> ReplacePriorities(const ISettingsPainter& painterSettings)
{
    // Settings of another type throw std::bad_cast here, before the map in force is touched.
    const auto& package = dynamic_cast<const SettingsPainterEffectsPackage&>(painterSettings);
    auto priorities = std::make_shared<Priorities>();
    for (const auto& [name, priority] : package.priorities)
        priorities->emplace(name, priority);
    // The new map is complete by now, so the lock covers only the pointer swap.
    PrioritiesInForce& inForce = InForce();
    std::lock_guard<std::mutex> lock(inForce.mutex);
    inForce.current = priorities;
    return inForce.current->empty() ? inForce.fallback : inForce.current;
}

int EffectPriorityOf(const Priorities& priorities, const std::string& classId)
{
    const auto found = priorities.find(classId);
    // An unlisted class counts as 0, so negative priorities sort before it and positive ones
    // after.
    return found == priorities.end() ? 0 : found->second;
}
}

namespace Details
{
EffectsPriorityOrder::EffectsPriorityOrder() : m_priorities(CurrentPriorities()) {}

// Null becomes an empty map because the comparison dereferences the pointer unchecked.
EffectsPriorityOrder::EffectsPriorityOrder(std::shared_ptr<const Priorities> priorities)
    : m_priorities(priorities ? std::move(priorities) : std::make_shared<const Priorities>())
{
}

bool EffectsPriorityOrder::operator()(const boost::intrusive_ptr<const IEffectSettings>& a,
                                      const boost::intrusive_ptr<const IEffectSettings>& b) const
{
    const std::string& classA = a->GetClassId();
    const std::string& classB = b->GetClassId();
    const int priorityA = EffectPriorityOf(*m_priorities, classA);
    const int priorityB = EffectPriorityOf(*m_priorities, classB);
    if (priorityA != priorityB)
        return priorityA < priorityB;
    // The class ID breaks ties, so only settings of the same class are equivalent. With X at 2 and
    // A and Z unlisted, the order is A, Z, X.
    return classA < classB;
}

Priorities EffectsPriorityOrder::GetPriorities()
{
    return *CurrentPriorities();
}
}

EffectsPriorityList::EffectsPriorityList(const boost::intrusive_ptr<const ISettingsPainter>& painterSettings)
    : Base(PropertyLess(ReplacePriorities(*painterSettings)))
{
}

EffectsPriorityList::~EffectsPriorityList() = default;
}
