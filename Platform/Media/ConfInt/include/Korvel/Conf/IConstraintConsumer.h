#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/RefCount.h>

#include <cstdint>
#include <string>

namespace Korvel::Conf
{
// Receiver of the values a constraint allows (IPropertyConstraint::Feed): either a list of
// named values (AddValue per value, in the constraint's order) or a range (SetMinValue,
// SetMaxValue, SetStep, SetValue, then Commit). The slot order below is part of the contract.
class IConstraintConsumer : public virtual IRefCountable
{
public:
    ~IConstraintConsumer() override = default;

    virtual void Reset() = 0;
    // One allowed value and its display name.
    virtual void AddValue(const std::string& name, const Core::Property& value) = 0;
    virtual void SetMinValue(std::int64_t value) = 0;
    virtual void SetMinValue(double value) = 0;
    virtual void SetMaxValue(std::int64_t value) = 0;
    virtual void SetMaxValue(double value) = 0;
    virtual void SetStep(std::int64_t value) = 0;
    virtual void SetStep(double value) = 0;
    // A single fixed value.
    virtual void SetValue(const Core::Property& value) = 0;
    // What the consumer collected (consumer-specific layout).
    virtual Core::Property GetValue() const = 0;
    // Ends a range report.
    virtual void Commit() = 0;
};
}
