#include <Korvel/Core/Property.h>

#include <atomic>
#include <utility>

namespace Korvel::Core
{

const std::string Property::SEPARATOR = "/";

namespace
{

[[noreturn]] void ThrowMissing(const std::string& node, const std::string& what)
{
    BOOST_THROW_EXCEPTION(AddStack(PropertyException("Property '" + node + "' has no child " + what)
                                   << TagPropertyName(node)));
}

} // namespace

Property::Property() = default;

Property::Property(std::string name) : m_name(std::move(name)) {}

Property::Property(const Property& other) : m_name(other.m_name), m_value(other.m_value)
{
    m_children.reserve(other.m_children.size());
    for (const auto& child : other.m_children)
    {
        m_children.push_back(std::make_unique<Property>(*child));
    }
}

Property::Property(Property&& other) noexcept
    : m_name(std::move(other.m_name)), m_value(std::move(other.m_value)), m_children(std::move(other.m_children))
{
}

Property& Property::operator=(const Property& other)
{
    if (this != &other)
    {
        // Copy first: other may be a descendant of this node.
        Property copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Property& Property::operator=(Property&& other) noexcept
{
    if (this != &other)
    {
        // Move out first: other may be a descendant that the old children own.
        Property moved(std::move(other));
        m_name.swap(moved.m_name);
        m_value.swap(moved.m_value);
        m_children.swap(moved.m_children);
    }
    return *this;
}

Property::~Property() = default;

const std::string& Property::GetName() const
{
    return m_name;
}

void Property::SetName(std::string name)
{
    m_name = std::move(name);
}

Property::Type Property::GetType() const
{
    return static_cast<Type>(m_value.index());
}

const char* Property::GetTypeName(Type type)
{
    switch (type)
    {
    case Type::Node: return "node";
    case Type::String: return "string";
    case Type::Int64: return "int64";
    case Type::Bool: return "bool";
    case Type::Double: return "double";
    case Type::Rational: return "rational";
    }
    return "unknown";
}

bool Property::IsValue() const
{
    return GetType() != Type::Node;
}

void Property::AssignValue(Value value)
{
    m_children.clear();
    m_value = std::move(value);
}

Property& Property::AssignInt64(std::int64_t value)
{
    AssignValue(value);
    return *this;
}

Property& Property::operator=(const std::string& value)
{
    AssignValue(value);
    return *this;
}

Property& Property::operator=(std::string&& value)
{
    AssignValue(std::move(value));
    return *this;
}

Property& Property::operator=(const char* value)
{
    AssignValue(std::string(value != nullptr ? value : ""));
    return *this;
}

Property& Property::operator=(bool value)
{
    AssignValue(value);
    return *this;
}

Property& Property::operator=(double value)
{
    AssignValue(value);
    return *this;
}

Property& Property::operator=(const Rational& value)
{
    AssignValue(value);
    return *this;
}

void Property::ThrowWrongType(Type requested) const
{
    BOOST_THROW_EXCEPTION(AddStack(WrongTypeIsRequested("Property '" + m_name + "' holds " + GetTypeName(GetType())
                                                        + ", not " + GetTypeName(requested))
                                   << TagPropertyName(m_name) << TagPropertyType(GetTypeName(GetType()))
                                   << TagRequestedType(GetTypeName(requested))));
}

void Property::RequireChildren(const char* method) const
{
    if (IsValue())
    {
        BOOST_THROW_EXCEPTION(AddStack(MethodIsNotApplicable("Property '" + m_name + "' holds a "
                                                             + GetTypeName(GetType()) + " value and cannot have children")
                                       << TagPropertyName(m_name) << TagPropertyType(GetTypeName(GetType()))
                                       << TagMethodName(method)));
    }
}

const std::string& Property::GetString() const
{
    if (const auto* value = std::get_if<std::string>(&m_value))
    {
        return *value;
    }
    ThrowWrongType(Type::String);
}

std::int64_t Property::GetInt64() const
{
    if (const auto* value = std::get_if<std::int64_t>(&m_value))
    {
        return *value;
    }
    ThrowWrongType(Type::Int64);
}

bool Property::GetBool() const
{
    if (const auto* value = std::get_if<bool>(&m_value))
    {
        return *value;
    }
    ThrowWrongType(Type::Bool);
}

double Property::GetDouble() const
{
    if (const auto* value = std::get_if<double>(&m_value))
    {
        return *value;
    }
    ThrowWrongType(Type::Double);
}

Property::Rational Property::GetRational() const
{
    if (const auto* value = std::get_if<Rational>(&m_value))
    {
        return *value;
    }
    ThrowWrongType(Type::Rational);
}

std::size_t Property::Count() const
{
    return m_children.size();
}

std::size_t Property::FindDirect(const std::string& name) const
{
    for (std::size_t index = 0; index < m_children.size(); ++index)
    {
        if (m_children[index]->m_name == name)
        {
            return index;
        }
    }
    return m_children.size();
}

const Property* Property::Locate(const std::string& key, std::size_t& index) const
{
    index = FindDirect(key);
    if (index < m_children.size())
    {
        return this;
    }
    const std::size_t split = key.find(SEPARATOR);
    if (split == std::string::npos)
    {
        return nullptr;
    }
    const std::size_t first = FindDirect(key.substr(0, split));
    if (first == m_children.size())
    {
        return nullptr;
    }
    return m_children[first]->Locate(key.substr(split + SEPARATOR.size()), index);
}

bool Property::ChildExists(const std::string& key) const
{
    std::size_t index = 0;
    return Locate(key, index) != nullptr;
}

Property::iterator Property::FindChild(const std::string& key)
{
    std::size_t index = 0;
    if (const Property* owner = Locate(key, index))
    {
        return iterator(const_cast<Property*>(owner), index);
    }
    return end();
}

Property::const_iterator Property::FindChild(const std::string& key) const
{
    std::size_t index = 0;
    if (const Property* owner = Locate(key, index))
    {
        return const_iterator(owner, index);
    }
    return end();
}

Property& Property::operator[](const std::string& key)
{
    return const_cast<Property&>(std::as_const(*this)[key]);
}

const Property& Property::operator[](const std::string& key) const
{
    std::size_t index = 0;
    if (const Property* owner = Locate(key, index))
    {
        return *owner->m_children[index];
    }
    ThrowMissing(m_name, "'" + key + "'");
}

Property& Property::operator[](std::size_t index)
{
    return const_cast<Property&>(std::as_const(*this)[index]);
}

const Property& Property::operator[](std::size_t index) const
{
    if (index >= m_children.size())
    {
        ThrowMissing(m_name, "at index " + std::to_string(index) + " (count " + std::to_string(m_children.size()) + ")");
    }
    return *m_children[index];
}

Property& Property::SetChild(const std::string& key)
{
    RequireChildren("SetChild");
    std::size_t index = 0;
    if (const Property* owner = Locate(key, index))
    {
        return *const_cast<Property*>(owner)->m_children[index];
    }
    // Walk the path, creating what is missing; the last segment is always new here.
    Property* node = this;
    std::size_t start = 0;
    for (std::size_t split = key.find(SEPARATOR); split != std::string::npos; split = key.find(SEPARATOR, start))
    {
        const std::string segment = key.substr(start, split - start);
        const std::size_t found = node->FindDirect(segment);
        node = found < node->m_children.size() ? node->m_children[found].get() : &node->Add(Property(segment));
        node->RequireChildren("SetChild");
        start = split + SEPARATOR.size();
    }
    return node->Add(Property(key.substr(start)));
}

Property& Property::Add(Property child)
{
    RequireChildren("Add");
    m_children.push_back(std::make_unique<Property>(std::move(child)));
    return *m_children.back();
}

bool Property::RemoveChild(const std::string& key)
{
    const std::size_t index = FindDirect(key);
    if (index == m_children.size())
    {
        return false;
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void Property::RemoveChild(std::size_t index)
{
    if (index >= m_children.size())
    {
        ThrowMissing(m_name, "at index " + std::to_string(index) + " (count " + std::to_string(m_children.size()) + ")");
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
}

void Property::Clear()
{
    m_children.clear();
    m_value = std::monostate();
}

std::weak_ptr<const void> Property::Lifetime() const
{
    // Atomic, so that several threads reading one shared tree may ask at once.
    std::shared_ptr<const void> lifetime = std::atomic_load(&m_lifetime);
    if (!lifetime)
    {
        const std::shared_ptr<const void> fresh = std::make_shared<char>('\0');
        lifetime = std::atomic_compare_exchange_strong(&m_lifetime, &lifetime, fresh) ? fresh : lifetime;
    }
    return lifetime;
}

Property::iterator Property::begin() { return iterator(this, 0); }
Property::iterator Property::end() { return iterator(this, m_children.size()); }
Property::const_iterator Property::begin() const { return const_iterator(this, 0); }
Property::const_iterator Property::end() const { return const_iterator(this, m_children.size()); }

bool operator==(const Property& left, const Property& right)
{
    if (left.m_name != right.m_name || left.m_value != right.m_value || left.m_children.size() != right.m_children.size())
    {
        return false;
    }
    for (std::size_t index = 0; index < left.m_children.size(); ++index)
    {
        if (*left.m_children[index] != *right.m_children[index])
        {
            return false;
        }
    }
    return true;
}

bool operator!=(const Property& left, const Property& right)
{
    return !(left == right);
}

} // namespace Korvel::Core
