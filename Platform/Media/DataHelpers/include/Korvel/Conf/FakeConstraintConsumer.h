#pragma once

#include <Korvel/Conf/IConstraintConsumer.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Conf
{
// A consumer that records every report in one property tree (GetValue(), a node named "value"):
// - AddValue(name, value): a child named `name` holding the value, in report order;
// - a range: children "minValue", "maxValue" and "step" (64-bit integers, or doubles for a
//   floating-point range);
// - SetValue(v): a child "value".
// Reset() empties the tree.
class FakeConstraintConsumer
{
public:
    static boost::intrusive_ptr<IConstraintConsumer> Create();

    static const char* const MIN_VALUE; // "minValue"
    static const char* const MAX_VALUE; // "maxValue"
    static const char* const STEP;      // "step"
    static const char* const VALUE;     // "value"
};
}
