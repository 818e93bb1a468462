/*
 * Implements the two kinds of constraint, a list of allowed values and a closed range with a step.
 * The codec and container tables build them through the static factories, which fix the values up
 * front; Feed then replays them to a consumer as a series of calls. Nothing here changes a
 * constraint once its factory has returned it, so one object can be shared under several keys.
 * Both Feed methods reject a null consumer before reporting anything.
 */
#include <Korvel/Conf/PropertyConstraints.h>

#include "PropertyValues.h"

#include <stdexcept>

namespace Korvel::Conf
{
// Entries are taken as given: duplicates stay, and an empty list is valid, as for a container
// without streams of one media type.
ValueListConstraint::ValueListConstraint(std::vector<Entry> entries, Replacement replacement)
    : m_entries(std::move(entries)), m_replacement(replacement)
{
}

boost::intrusive_ptr<ValueListConstraint> ValueListConstraint::FromTexts(const std::vector<std::string>& texts)
{
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (const std::string& text : texts)
        entries.push_back({text, Core::Property(text, text)});
    return new ValueListConstraint(std::move(entries));
}

boost::intrusive_ptr<ValueListConstraint> ValueListConstraint::FromIntegers(const std::vector<std::int64_t>& values)
{
    std::vector<Entry> entries;
    entries.reserve(values.size());
    // 44100 becomes an entry named "44100" whose value is the integer 44100, not the text.
    for (const std::int64_t value : values)
        entries.push_back({std::to_string(value), Core::Property(std::to_string(value), value)});
    return new ValueListConstraint(std::move(entries));
}

boost::intrusive_ptr<ValueListConstraint> ValueListConstraint::FromEnumeration(
    const std::vector<std::pair<std::string, std::int64_t>>& values)
{
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (const auto& [name, value] : values)
        entries.push_back({name, Core::Property(name, value)});
    // The numbers of an enumeration have no useful distance, so the nearest one would be an
    // arbitrary pick; the caller's first entry is the fallback.
    return new ValueListConstraint(std::move(entries), Replacement::First);
}

// An empty list makes no calls at all, and unlike a range, a list ends without Commit.
void ValueListConstraint::Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const
{
    if (!consumer)
        throw std::invalid_argument("ValueListConstraint::Feed: null consumer");
    for (const Entry& entry : m_entries)
        consumer->AddValue(entry.name, entry.value);
}

bool ValueListConstraint::Contains(const Core::Property& value) const
{
    for (const Entry& entry : m_entries)
        if (Details::SameValue(entry.value, value))
            return true;
    return false;
}

boost::intrusive_ptr<RangeConstraint> RangeConstraint::Integer(std::int64_t minimum, std::int64_t maximum,
                                                               std::int64_t step)
{
    // Equal bounds are allowed and give a range of one value; a step of 0 or less is refused.
    if (minimum > maximum || step <= 0)
        throw std::invalid_argument("RangeConstraint: bad integer range");
    boost::intrusive_ptr<RangeConstraint> range(new RangeConstraint);
    // Only the integer fields are set. The real getters of such a range still return 0.0, so check
    // IsInteger before choosing a getter.
    range->m_integer = true;
    range->m_intMin = minimum;
    range->m_intMax = maximum;
    range->m_intStep = step;
    return range;
}

boost::intrusive_ptr<RangeConstraint> RangeConstraint::Real(double minimum, double maximum, double step)
{
    // The conditions are negated on purpose of NaN: every comparison with NaN is false, so a NaN
    // bound or step throws here, whereas minimum > maximum would let it through.
    if (!(minimum <= maximum) || !(step > 0.0))
        throw std::invalid_argument("RangeConstraint: bad real range");
    boost::intrusive_ptr<RangeConstraint> range(new RangeConstraint);
    range->m_integer = false;
    range->m_realMin = minimum;
    range->m_realMax = maximum;
    range->m_realStep = step;
    return range;
}

void RangeConstraint::Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const
{
    if (!consumer)
        throw std::invalid_argument("RangeConstraint::Feed: null consumer");
    // The argument type tells the consumer which kind of range it gets: 64-bit integers or
    // doubles.
    if (m_integer)
    {
        consumer->SetMinValue(m_intMin);
        consumer->SetMaxValue(m_intMax);
        consumer->SetStep(m_intStep);
    }
    else
    {
        consumer->SetMinValue(m_realMin);
        consumer->SetMaxValue(m_realMax);
        consumer->SetStep(m_realStep);
    }
    // Comes last, once both bounds and the step have been reported.
    consumer->Commit();
}
}
