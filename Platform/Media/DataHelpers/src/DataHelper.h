#pragma once

#include <Korvel/Conf/IDataHelper.h>

namespace Korvel::Conf::Details
{
// A data helper over fixed data: a default property, constraints and rules. Correct() applies
// every constraint whose key the description holds as a value, except to values that mean "as the
// source" or "not configured" (frame rate 0/1 or MARK_USE_ORIGINAL_FRAMERATE, PIX_FMT_NONE, sample
// rate -1, sample format "none", layout "unknown"), which stay as they are.
class DataHelper : public RefCounted<IDataHelper>
{
public:
    DataHelper(Core::Property property, Constraints constraints, Rules rules = {});

    const Core::Property& GetProperty() const override { return m_property; }
    const Constraints& GetPropertyConstraints() const override { return m_constraints; }
    const Rules& GetRules() const override { return m_rules; }
    void Correct(Core::Property& description) const override;

private:
    Core::Property m_property;
    Constraints m_constraints;
    Rules m_rules;
};

// Brings one value node into a constraint (ranges clamp, lists take the nearest numeric entry or
// the first entry, as the list's Replacement says). Nodes that are not values, and constraints of
// unknown kinds, stay as they are.
void CorrectValue(Core::Property& node, const IPropertyConstraint& constraint);
}
