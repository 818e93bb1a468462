#pragma once

#include <MultiMedia/ConstraintTypes.h>
#include <MultiMedia/TemplatedConsumer.h>

#include <Korvel/Conf/IDataHelper.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Rv::MultiMedia::Details
{
// The default source of constraint data (Conf::CreateDataHelper).
DataHelperFactory DefaultDataHelpers();

// The constraint of `key` in the helper's property constraints, or null.
boost::intrusive_ptr<const Conf::IPropertyConstraint> FindTagConstraint(const Conf::IDataHelper& helper,
                                                                       const std::string& key);
// The same; null for a null helper.
boost::intrusive_ptr<const Conf::IPropertyConstraint> FindTagConstraint(
    const boost::intrusive_ptr<Conf::IDataHelper>& helper, const std::string& key);
// The constraint of the last rule whose first side (else second side) has `path`, or null.
boost::intrusive_ptr<const Conf::IPropertyConstraint> FindRuleConstraint(const Conf::IDataHelper& helper,
                                                                        const std::string& path);

template <class T>
using NamedValues = std::vector<std::pair<std::string, T>>;

// Sorted-range intersection keeping the entries of `first` whose value `second` also holds (each
// entry of `second` matching at most once). Both lists are sorted first by `less`.
template <class Entry, class Less>
std::vector<Entry> IntersectSorted(std::vector<Entry> first, std::vector<Entry> second, Less less)
{
    std::stable_sort(first.begin(), first.end(), less);
    std::stable_sort(second.begin(), second.end(), less);
    if (second.empty())
        return first;
    if (first.empty())
        return second;
    std::vector<Entry> result;
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(result), less);
    return result;
}

// The named values one object allows for a tag, narrowed by the matching rule (see the helpers).
template <class T>
NamedValues<T> FetchNamedConstraints(const DataHelperFactory& dataHelpers, const std::string& kind,
                                     const std::string& id, const std::string& tagKey, const std::string& rulePath)
{
    const boost::intrusive_ptr<Conf::IDataHelper> helper = dataHelpers(kind, id);
    if (!helper)
        return {};
    const boost::intrusive_ptr<TemplatedConsumer<T>> consumer(new TemplatedConsumer<T>);

    NamedValues<T> tagValues;
    if (const auto constraint = FindTagConstraint(*helper, tagKey))
    {
        constraint->Feed(consumer);
        tagValues = consumer->GetPairedNamesAndData();
    }
    consumer->Reset();

    NamedValues<T> ruleValues;
    if (const auto constraint = FindRuleConstraint(*helper, rulePath))
    {
        constraint->Feed(consumer);
        ruleValues = consumer->GetPairedNamesAndData();
    }
    const auto byValue = [](const std::pair<std::string, T>& a, const std::pair<std::string, T>& b) {
        return a.second < b.second;
    };
    return IntersectSorted(std::move(tagValues), std::move(ruleValues), byValue);
}

// The same for plain text values (byte-wise order).
std::vector<std::string> FetchConstraints(const DataHelperFactory& dataHelpers, const std::string& kind,
                                          const std::string& id, const std::string& tagKey,
                                          const std::string& rulePath);

// Codec list and container list combined over the filter's list: both empty -> the filter list;
// one empty -> the other; both filled -> the codec entries the container also holds, in the
// codec list's order. `bothFilled` tells which case it was.
template <class Entry, class Same>
std::vector<Entry> CombineCodecAndContainer(const std::vector<Entry>& codec, const std::vector<Entry>& container,
                                            const std::vector<Entry>& filter, Same same, bool& bothFilled)
{
    bothFilled = !codec.empty() && !container.empty();
    if (codec.empty() && container.empty())
        return filter;
    if (codec.empty())
        return container;
    if (container.empty())
        return codec;
    std::vector<Entry> result;
    for (const Entry& entry : codec)
    {
        const bool held = std::any_of(container.begin(), container.end(),
                                      [&](const Entry& other) { return same(entry, other); });
        if (held)
            result.push_back(entry);
    }
    return result;
}
}
