#include <Korvel/Conf/FakeConstraintConsumer.h>

namespace Korvel::Conf
{
const char* const FakeConstraintConsumer::MIN_VALUE = "minValue";
const char* const FakeConstraintConsumer::MAX_VALUE = "maxValue";
const char* const FakeConstraintConsumer::STEP = "step";
const char* const FakeConstraintConsumer::VALUE = "value";

namespace
{
class RecordingConsumer final : public RefCounted<IConstraintConsumer>
{
public:
    void Reset() override { m_value = Core::Property(FakeConstraintConsumer::VALUE); }

    void AddValue(const std::string& name, const Core::Property& value) override
    {
        Core::Property entry(value);
        entry.SetName(name);
        m_value.Add(std::move(entry));
    }

    void SetMinValue(std::int64_t value) override { m_value.SetChildT(FakeConstraintConsumer::MIN_VALUE, value); }
    void SetMinValue(double value) override { m_value.SetChildT(FakeConstraintConsumer::MIN_VALUE, value); }
    void SetMaxValue(std::int64_t value) override { m_value.SetChildT(FakeConstraintConsumer::MAX_VALUE, value); }
    void SetMaxValue(double value) override { m_value.SetChildT(FakeConstraintConsumer::MAX_VALUE, value); }
    void SetStep(std::int64_t value) override { m_value.SetChildT(FakeConstraintConsumer::STEP, value); }
    void SetStep(double value) override { m_value.SetChildT(FakeConstraintConsumer::STEP, value); }

    void SetValue(const Core::Property& value) override
    {
        Core::Property entry(value);
        entry.SetName(FakeConstraintConsumer::VALUE);
        m_value.RemoveChild(FakeConstraintConsumer::VALUE);
        m_value.Add(std::move(entry));
    }

    Core::Property GetValue() const override { return m_value; }
    void Commit() override {}

private:
    Core::Property m_value{FakeConstraintConsumer::VALUE};
};
}

boost::intrusive_ptr<IConstraintConsumer> FakeConstraintConsumer::Create()
{
    return new RecordingConsumer;
}
}
