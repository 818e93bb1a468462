#pragma once

// Comparisons and numeric reads of property values, independent of the nodes' names.

#include <Korvel/Core/Property.h>

#include <optional>

namespace Korvel::Conf::Details
{
// Same type and same value.
bool SameValue(const Core::Property& a, const Core::Property& b);
// The value of an int64, double or rational node as a double; empty for other nodes.
std::optional<double> NumericValue(const Core::Property& node);
// Replaces the value of `target` by the value of `source`, keeping target's name.
void AssignValue(Core::Property& target, const Core::Property& source);
}
