#include "DataHelper.h"

#include "PropertyValues.h"

#include <Korvel/Conf/PropertyConstraints.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Conf::Details
{
namespace
{
void ClampToRange(Core::Property& node, const RangeConstraint& range)
{
    if (node.GetType() == Core::Property::Type::Int64)
    {
        const std::int64_t low = range.IsInteger() ? range.GetIntegerMin() : std::llround(range.GetRealMin());
        const std::int64_t high = range.IsInteger() ? range.GetIntegerMax() : std::llround(range.GetRealMax());
        node = std::clamp(node.GetInt64(), low, high);
    }
    else if (node.GetType() == Core::Property::Type::Double)
    {
        const double low = range.IsInteger() ? static_cast<double>(range.GetIntegerMin()) : range.GetRealMin();
        const double high = range.IsInteger() ? static_cast<double>(range.GetIntegerMax()) : range.GetRealMax();
        node = std::clamp(node.GetDouble(), low, high);
    }
}

void MoveIntoList(Core::Property& node, const ValueListConstraint& list)
{
    if (list.GetEntries().empty() || list.Contains(node))
        return;
    const auto numeric = NumericValue(node);
    const ValueListConstraint::Entry* best = nullptr;
    if (numeric)
    {
        double bestDistance = 0.0;
        for (const auto& entry : list.GetEntries())
        {
            const auto candidate = NumericValue(entry.value);
            if (!candidate)
                continue;
            const double distance = std::fabs(*candidate - *numeric);
            if (!best || distance < bestDistance)
            {
                best = &entry;
                bestDistance = distance;
            }
        }
    }
    if (!best)
        best = &list.GetEntries().front();
    AssignValue(node, best->value);
}
}

DataHelper::DataHelper(Core::Property property, Constraints constraints, Rules rules)
    : m_property(std::move(property)), m_constraints(std::move(constraints)), m_rules(std::move(rules))
{
}

void DataHelper::Correct(Core::Property& description) const
{
    for (const auto& [key, constraint] : m_constraints)
    {
        if (!constraint)
            continue;
        if (description.FindChild(key) == description.end())
            continue;
        CorrectValue(description[key], *constraint);
    }
}

void CorrectValue(Core::Property& node, const IPropertyConstraint& constraint)
{
    if (!node.IsValue())
        return;
    if (const auto* range = dynamic_cast<const RangeConstraint*>(&constraint))
        ClampToRange(node, *range);
    else if (const auto* list = dynamic_cast<const ValueListConstraint*>(&constraint))
        MoveIntoList(node, *list);
}
}
