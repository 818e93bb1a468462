#include "PropertyValues.h"

#include <boost/rational.hpp>

namespace Korvel::Conf::Details
{
bool SameValue(const Core::Property& a, const Core::Property& b)
{
    using Type = Core::Property::Type;
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType())
    {
    case Type::String:
        return a.GetString() == b.GetString();
    case Type::Int64:
        return a.GetInt64() == b.GetInt64();
    case Type::Bool:
        return a.GetBool() == b.GetBool();
    case Type::Double:
        return a.GetDouble() == b.GetDouble();
    case Type::Rational:
        return a.GetRational() == b.GetRational();
    case Type::Node:
        return a.Count() == 0 && b.Count() == 0;
    }
    return false;
}

std::optional<double> NumericValue(const Core::Property& node)
{
    using Type = Core::Property::Type;
    switch (node.GetType())
    {
    case Type::Int64:
        return static_cast<double>(node.GetInt64());
    case Type::Double:
        return node.GetDouble();
    case Type::Rational:
        return boost::rational_cast<double>(node.GetRational());
    default:
        return std::nullopt;
    }
}

void AssignValue(Core::Property& target, const Core::Property& source)
{
    using Type = Core::Property::Type;
    switch (source.GetType())
    {
    case Type::String:
        target = source.GetString();
        break;
    case Type::Int64:
        target = source.GetInt64();
        break;
    case Type::Bool:
        target = source.GetBool();
        break;
    case Type::Double:
        target = source.GetDouble();
        break;
    case Type::Rational:
        target = source.GetRational();
        break;
    case Type::Node:
        target.Clear();
        break;
    }
}
}
