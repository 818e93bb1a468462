#pragma once

#include <map>

namespace Korvel::PhotoCore
{
// Orders effect names by a map of priorities: lower priority first, a name missing from the map
// counting as 0; equal priorities by the names' own order.
template <class Name, class Priority>
class PrioritySort
{
public:
    explicit PrioritySort(const std::map<Name, Priority>& priorities) : m_priorities(priorities) {}

    bool operator()(const Name& a, const Name& b) const
    {
        const Priority pa = PriorityOf(a);
        const Priority pb = PriorityOf(b);
        if (pa != pb)
            return pa < pb;
        return a < b;
    }

private:
    Priority PriorityOf(const Name& name) const
    {
        const auto found = m_priorities.find(name);
        return found == m_priorities.end() ? Priority(0) : found->second;
    }

    const std::map<Name, Priority>& m_priorities;
};
}
