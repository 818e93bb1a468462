/*
 * Turns the constraints a data helper holds for one object into a plain, sorted list of text
 * values. FetchConstraints gets the helper from the factory, looks up one constraint by property
 * key and one through the rules, feeds each into its own consumer and intersects the two results.
 * A constraint that is not found leaves its list empty, and IntersectSorted takes an empty list as
 * no restriction, so the other list then comes back whole.
 */
#include "ConstraintFetcher.h"

#include <Korvel/Conf/DataHelpers.h>

namespace Korvel::Rv::MultiMedia::Details
{
DataHelperFactory DefaultDataHelpers()
{
    return [](const std::string& kind, const std::string& id) { return Conf::CreateDataHelper(kind, id); };
}

boost::intrusive_ptr<const Conf::IPropertyConstraint> FindTagConstraint(const Conf::IDataHelper& helper,
                                                                       const std::string& key)
{
    const auto& constraints = helper.GetPropertyConstraints();
    const auto found = constraints.find(key);
    return found == constraints.end() ? nullptr : found->second;
}

boost::intrusive_ptr<const Conf::IPropertyConstraint> FindTagConstraint(
    const boost::intrusive_ptr<Conf::IDataHelper>& helper, const std::string& key)
{
    return helper ? FindTagConstraint(*helper, key) : nullptr;
}

boost::intrusive_ptr<const Conf::IPropertyConstraint> FindRuleConstraint(const Conf::IDataHelper& helper,
                                                                        const std::string& path)
{
    boost::intrusive_ptr<const Conf::IPropertyConstraint> constraint;
    for (const auto& [name, rule] : helper.GetRules())
    {
        // The loop does not stop at a match, so a later rule replaces what an earlier one gave.
        // The second side is looked at only when the first side has another path.
        if (rule.first.path == path)
            constraint = rule.first.constraint;
        else if (rule.second.path == path)
            constraint = rule.second.constraint;
    }
    return constraint;
}

std::vector<std::string> FetchConstraints(const DataHelperFactory& dataHelpers, const std::string& kind,
                                          const std::string& id, const std::string& tagKey,
                                          const std::string& rulePath)
{
    const boost::intrusive_ptr<Conf::IDataHelper> helper = dataHelpers(kind, id);
    if (!helper)
        return {};

    std::vector<std::string> tagValues;
    if (const auto constraint = FindTagConstraint(*helper, tagKey))
    {
        const boost::intrusive_ptr<StringConsumer> consumer(new StringConsumer);
        constraint->Feed(consumer);
        tagValues = consumer->GetData();
    }
    std::vector<std::string> ruleValues;
    if (const auto constraint = FindRuleConstraint(*helper, rulePath))
    {
        const boost::intrusive_ptr<StringConsumer> consumer(new StringConsumer);
        constraint->Feed(consumer);
        ruleValues = consumer->GetData();
    }
    // Tag values {b, a, c} and rule values {c, a, d} give {a, c}. Without a matching rule the
    // result is {a, b, c}: still sorted, but not narrowed.
    return IntersectSorted(std::move(tagValues), std::move(ruleValues), std::less<std::string>());
}
}
