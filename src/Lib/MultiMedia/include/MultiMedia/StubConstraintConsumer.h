#pragma once

#include <Korvel/Conf/IConstraintConsumer.h>
#include <Korvel/RefCount.h>

namespace Korvel::Rv::MultiMedia
{
// A constraint consumer that ignores every report; GetValue() is an empty property tree.
// Base of the consumers that keep only the values they need (TemplatedConsumer).
class StubConstraintConsumer : public RefCounted<Conf::IConstraintConsumer>
{
public:
    void Reset() override {}
    void AddValue(const std::string& name, const Core::Property& value) override {}
    void SetMinValue(std::int64_t value) override {}
    void SetMinValue(double value) override {}
    void SetMaxValue(std::int64_t value) override {}
    void SetMaxValue(double value) override {}
    void SetStep(std::int64_t value) override {}
    void SetStep(double value) override {}
    void SetValue(const Core::Property& value) override {}
    Core::Property GetValue() const override { return Core::Property(); }
    void Commit() override {}
};
}
