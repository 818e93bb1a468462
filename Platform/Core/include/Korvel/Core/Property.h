#pragma once

// Typed property tree. A node has a name and either a value (string, 64-bit integer, bool,
// double, rational) or an ordered list of children. Child names may be empty and may repeat;
// lookups by key find the first child with that name.
//
// A key that contains SEPARATOR ("/") and is not itself the name of a child walks a path:
// node["resize/mode"] is node["resize"]["mode"]. SetChild creates the missing nodes of a path.
//
// Children have stable addresses: a reference to a child stays valid while siblings are added
// or the parent is moved, until that child itself is removed or the parent is cleared or assigned.
// Whoever keeps such a reference beyond a call can watch the node's Lifetime() to learn when it
// is gone.
//
// Errors: a missing key or index throws PropertyException, reading a value as another type
// throws WrongTypeIsRequested, adding a child to a value node throws MethodIsNotApplicable
// (both derive from PropertyException).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <boost/rational.hpp>

#include <Korvel/Core/Exceptions.h>

namespace Korvel::Core
{

class Property
{
public:
    enum class Type
    {
        Node,     // no value: an empty node or a node with children
        String,
        Int64,
        Bool,
        Double,
        Rational,
    };

    using Rational = boost::rational<long long>;

    static const std::string SEPARATOR;

    template <class NodeT>
    class ChildIterator;
    using iterator = ChildIterator<Property>;
    using const_iterator = ChildIterator<const Property>;

    // Value types a node can be assigned: strings, bool, integers, floating point, Rational.
    template <class T>
    static constexpr bool IsValueType =
        std::is_same_v<std::decay_t<T>, std::string> || std::is_same_v<std::decay_t<T>, const char*>
        || std::is_same_v<std::decay_t<T>, char*> || std::is_arithmetic_v<std::decay_t<T>>
        || std::is_same_v<std::decay_t<T>, Rational>;

    Property();
    explicit Property(std::string name);
    template <class T, class = std::enable_if_t<IsValueType<T>>>
    Property(std::string name, T&& value) : Property(std::move(name))
    {
        *this = std::forward<T>(value);
    }

    Property(const Property& other);
    // The new node's content is taken over; the moved-from node stays a node of its own.
    Property(Property&& other) noexcept;
    Property& operator=(const Property& other);
    // Assigning a node's own descendant (by copy or move) is allowed.
    Property& operator=(Property&& other) noexcept;
    ~Property();

    const std::string& GetName() const;
    void SetName(std::string name);

    Type GetType() const;
    static const char* GetTypeName(Type type);
    // True for a node that holds a value; such a node has no children.
    bool IsValue() const;

    // Value assignment replaces the value and removes any children; the name stays.
    Property& operator=(const std::string& value);
    Property& operator=(std::string&& value);
    Property& operator=(const char* value);
    Property& operator=(bool value);
    Property& operator=(double value);
    Property& operator=(const Rational& value);
    template <class T>
    std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, Property&> operator=(T value)
    {
        return AssignInt64(static_cast<std::int64_t>(value));
    }
    template <class T>
    std::enable_if_t<std::is_floating_point_v<T> && !std::is_same_v<T, double>, Property&> operator=(T value)
    {
        return *this = static_cast<double>(value);
    }

    // Typed reads; WrongTypeIsRequested for another type (no numeric conversions).
    const std::string& GetString() const;
    std::int64_t GetInt64() const;
    bool GetBool() const;
    double GetDouble() const;
    Rational GetRational() const;

    // Children.
    std::size_t Count() const;
    bool ChildExists(const std::string& key) const;
    iterator FindChild(const std::string& key);
    const_iterator FindChild(const std::string& key) const;
    // Existing child; PropertyException when absent.
    Property& operator[](const std::string& key);
    const Property& operator[](const std::string& key) const;
    Property& operator[](std::size_t index);
    const Property& operator[](std::size_t index) const;
    // The child named key, appended as an empty node when absent.
    Property& SetChild(const std::string& key);
    // Appends a child and returns it.
    Property& Add(Property child);
    // Assigns value to SetChild(key): the first child named key keeps its position; a new one is
    // appended (along a path when key is one).
    template <class T>
    Property& SetChildT(const std::string& key, T&& value);
    // Appends a direct child named key (taken literally) holding value.
    template <class T>
    Property& CreateChildT(const std::string& key, T&& value);
    // Removes the first child named key (a direct child); false when there is none.
    bool RemoveChild(const std::string& key);
    void RemoveChild(std::size_t index);
    // Removes the value and all children.
    void Clear();

    // Expires when this node is destroyed (assigning or moving its content does not end it).
    // A copy or a moved-to node has a lifetime of its own.
    std::weak_ptr<const void> Lifetime() const;

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // Same name, type, value and children (in order).
    friend bool operator==(const Property& left, const Property& right);
    friend bool operator!=(const Property& left, const Property& right);

private:
    using Value = std::variant<std::monostate, std::string, std::int64_t, bool, double, Rational>;

    Property& AssignInt64(std::int64_t value);
    void AssignValue(Value value);
    // Throws MethodIsNotApplicable when the node holds a value.
    void RequireChildren(const char* method) const;
    [[noreturn]] void ThrowWrongType(Type requested) const;
    // Index of the first direct child named name, or Count().
    std::size_t FindDirect(const std::string& name) const;
    // Owner and index of the child for key (direct name first, then a path); nullptr when absent.
    const Property* Locate(const std::string& key, std::size_t& index) const;

    std::string m_name;
    Value m_value;
    std::vector<std::unique_ptr<Property>> m_children;
    // Created on the first Lifetime() call; released (so expired) only by the destructor.
    mutable std::shared_ptr<const void> m_lifetime;
};

template <class NodeT>
class Property::ChildIterator
{
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Property;
    using difference_type = std::ptrdiff_t;
    using pointer = NodeT*;
    using reference = NodeT&;

    ChildIterator() = default;
    ChildIterator(NodeT* owner, std::size_t index) : m_owner(owner), m_index(index) {}
    template <class Other, class = std::enable_if_t<std::is_const_v<NodeT> && !std::is_const_v<Other>>>
    ChildIterator(const ChildIterator<Other>& other) : m_owner(other.m_owner), m_index(other.m_index)
    {
    }

    reference operator*() const { return *m_owner->m_children[m_index]; }
    pointer operator->() const { return m_owner->m_children[m_index].get(); }
    ChildIterator& operator++()
    {
        ++m_index;
        return *this;
    }
    ChildIterator operator++(int)
    {
        ChildIterator before = *this;
        ++m_index;
        return before;
    }
    ChildIterator& operator--()
    {
        --m_index;
        return *this;
    }
    ChildIterator operator--(int)
    {
        ChildIterator before = *this;
        --m_index;
        return before;
    }

    // Iterators from different nodes never compare equal, so a path lookup that fails
    // (== end() of the node asked) and one that succeeds deeper are told apart.
    friend bool operator==(const ChildIterator& left, const ChildIterator& right)
    {
        return left.m_owner == right.m_owner && left.m_index == right.m_index;
    }
    friend bool operator!=(const ChildIterator& left, const ChildIterator& right) { return !(left == right); }

private:
    template <class>
    friend class ChildIterator;
    friend class Property;

    NodeT* m_owner = nullptr;
    std::size_t m_index = 0;
};

template <class T>
Property& Property::SetChildT(const std::string& key, T&& value)
{
    RequireChildren("SetChildT");
    return SetChild(key) = std::forward<T>(value);
}

template <class T>
Property& Property::CreateChildT(const std::string& key, T&& value)
{
    RequireChildren("CreateChildT");
    return Add(Property(key, std::forward<T>(value)));
}

// Typed read of a node: std::string, bool, any integer type (range-checked), float or double,
// Property::Rational. Throws WrongTypeIsRequested like the getters.
template <class T>
T GetValue(const Property& node)
{
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, std::string>)
    {
        return node.GetString();
    }
    else if constexpr (std::is_same_v<U, bool>)
    {
        return node.GetBool();
    }
    else if constexpr (std::is_integral_v<U>)
    {
        const std::int64_t value = node.GetInt64();
        if constexpr (std::is_signed_v<U>)
        {
            if (value < static_cast<std::int64_t>(std::numeric_limits<U>::min())
                || value > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
            {
                BOOST_THROW_EXCEPTION(AddStack(WrongTypeIsRequested("Integer value does not fit the requested type")
                                               << TagPropertyName(node.GetName()) << TagPropertyType("int64")));
            }
        }
        else
        {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<U>::max())
            {
                BOOST_THROW_EXCEPTION(AddStack(WrongTypeIsRequested("Integer value does not fit the requested type")
                                               << TagPropertyName(node.GetName()) << TagPropertyType("int64")));
            }
        }
        return static_cast<U>(value);
    }
    else if constexpr (std::is_floating_point_v<U>)
    {
        return static_cast<U>(node.GetDouble());
    }
    else if constexpr (std::is_same_v<U, Property::Rational>)
    {
        return node.GetRational();
    }
    else
    {
        static_assert(!sizeof(U), "GetValue: not a property value type");
    }
}

} // namespace Korvel::Core
