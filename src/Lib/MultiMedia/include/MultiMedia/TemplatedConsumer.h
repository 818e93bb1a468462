#pragma once

#include <MultiMedia/StubConstraintConsumer.h>

#include <Korvel/Core/Property.h>

#include <boost/rational.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Rv::MultiMedia
{
// Keeps the values a constraint lists (AddValue), read with Core::GetValue<T>; a value of another
// type throws WrongTypeIsRequested. Reset() forgets them.
//
// TemplatedConsumer<std::string> keeps the values only (GetData()); the other forms also keep the
// names and pair them up (GetPairedNamesAndData()).
template <class T>
class TemplatedConsumer : public StubConstraintConsumer
{
public:
    void Reset() override
    {
        m_names.clear();
        m_values.clear();
    }

    void AddValue(const std::string& name, const Core::Property& value) override
    {
        m_names.push_back(name);
        m_values.push_back(Core::GetValue<T>(value));
    }

    std::vector<std::pair<std::string, T>> GetPairedNamesAndData() const
    {
        std::vector<std::pair<std::string, T>> pairs;
        const std::size_t count = std::min(m_names.size(), m_values.size());
        for (std::size_t i = 0; i < count; ++i)
            pairs.emplace_back(m_names[i], m_values[i]);
        return pairs;
    }

private:
    std::vector<std::string> m_names;
    std::vector<T> m_values;
};

template <>
class TemplatedConsumer<std::string> : public StubConstraintConsumer
{
public:
    void Reset() override { m_values.clear(); }

    void AddValue(const std::string& name, const Core::Property& value) override
    {
        m_values.push_back(value.GetString());
    }

    const std::vector<std::string>& GetData() const { return m_values; }

private:
    std::vector<std::string> m_values;
};

using StringConsumer = TemplatedConsumer<std::string>;
using Int64Consumer = TemplatedConsumer<std::int64_t>;
using RationalConsumer = TemplatedConsumer<boost::rational<long long>>;
}
