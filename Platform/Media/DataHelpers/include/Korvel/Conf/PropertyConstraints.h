#pragma once

#include <Korvel/Conf/IPropertyConstraint.h>
#include <Korvel/Core/Property.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Conf
{
// A list of allowed values, each with a display name; fed as AddValue(name, value) in list order.
class ValueListConstraint final : public RefCounted<IPropertyConstraint>
{
public:
    struct Entry
    {
        std::string name;
        Core::Property value; // a value node (its own name is not used)
    };

    // What a correction puts in place of a value the list lacks.
    enum class Replacement
    {
        Nearest, // the numerically nearest entry (rates); texts take the first entry
        First,   // the first entry: an enumeration whose numbers have no order (pixel formats)
    };

    explicit ValueListConstraint(std::vector<Entry> entries, Replacement replacement = Replacement::Nearest);

    // Entries named by their own text ("mono", "stereo" ...).
    static boost::intrusive_ptr<ValueListConstraint> FromTexts(const std::vector<std::string>& texts);
    // Integer entries named by their decimal text.
    static boost::intrusive_ptr<ValueListConstraint> FromIntegers(const std::vector<std::int64_t>& values);
    // Named integer entries of an enumeration (Replacement::First), the preferred value first.
    static boost::intrusive_ptr<ValueListConstraint> FromEnumeration(
        const std::vector<std::pair<std::string, std::int64_t>>& values);

    void Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const override;
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    Replacement GetReplacement() const { return m_replacement; }
    bool Contains(const Core::Property& value) const;

private:
    std::vector<Entry> m_entries;
    Replacement m_replacement;
};

// A closed range with a step; fed as SetMinValue, SetMaxValue, SetStep, Commit.
class RangeConstraint final : public RefCounted<IPropertyConstraint>
{
public:
    static boost::intrusive_ptr<RangeConstraint> Integer(std::int64_t minimum, std::int64_t maximum,
                                                         std::int64_t step = 1);
    static boost::intrusive_ptr<RangeConstraint> Real(double minimum, double maximum, double step);

    void Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const override;

    bool IsInteger() const { return m_integer; }
    std::int64_t GetIntegerMin() const { return m_intMin; }
    std::int64_t GetIntegerMax() const { return m_intMax; }
    double GetRealMin() const { return m_realMin; }
    double GetRealMax() const { return m_realMax; }

private:
    RangeConstraint() = default;

    bool m_integer = true;
    std::int64_t m_intMin = 0;
    std::int64_t m_intMax = 0;
    std::int64_t m_intStep = 1;
    double m_realMin = 0.0;
    double m_realMax = 0.0;
    double m_realStep = 0.0;
};
}
