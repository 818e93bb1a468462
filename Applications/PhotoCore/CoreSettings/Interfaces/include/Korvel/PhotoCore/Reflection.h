#pragma once

// Run-time descriptions of processing settings classes: each reflected class registers one meta
// class naming its properties and binding them to its getters and setters, so that its values can
// be written and read property by property.

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/Settings.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvel::Reflection
{
// Type hints of the property types.
enum TypeHint : int
{
    TYPE_HINT_NONE = 1,
    TYPE_HINT_BOOL = 2,
    TYPE_HINT_UINT8 = 4,
    TYPE_HINT_INT32 = 7,
    TYPE_HINT_UINT32 = 8,
    TYPE_HINT_FLOAT = 11,
    TYPE_HINT_DOUBLE = 12,
    TYPE_HINT_ENUM = 13,
    TYPE_HINT_STRING = 14,
};

class IMetaClass
{
public:
    virtual ~IMetaClass() = default;
    virtual std::string GetClassId() const = 0;
    virtual double GetDouble(const Proc::Settings& settings, const std::string& name) const = 0;
    virtual std::int64_t GetInt64(const Proc::Settings& settings, const std::string& name) const = 0;
    virtual std::string GetString(const Proc::Settings& settings, const std::string& name) const = 0;
    virtual void SetDouble(Proc::Settings& settings, const std::string& name, double value) const = 0;
    virtual void SetInt64(Proc::Settings& settings, const std::string& name, std::int64_t value) const = 0;
    virtual void SetString(Proc::Settings& settings, const std::string& name, const std::string& value) const = 0;
    // Property names in ascending byte-wise order.
    virtual std::vector<std::string> GetProperties() const = 0;
    // TYPE_HINT_NONE for a name that is not a property.
    virtual int GetTypeHint(const std::string& name) const = 0;
    virtual std::string GetPropertyAlternativeName(const std::string& name) const = 0;
};

class MetaPropertyAbstract
{
public:
    MetaPropertyAbstract(std::string name, int typeHint) : m_name(std::move(name)), m_typeHint(typeHint) {}
    virtual ~MetaPropertyAbstract() = default;
    virtual double GetDouble(const Proc::Settings& settings) const = 0;
    virtual std::int64_t GetInt64(const Proc::Settings& settings) const = 0;
    virtual std::string GetString(const Proc::Settings& settings) const = 0;
    virtual void SetDouble(Proc::Settings& settings, double value) const = 0;
    virtual void SetInt64(Proc::Settings& settings, std::int64_t value) const = 0;
    virtual void SetString(Proc::Settings& settings, const std::string& value) const = 0;

    const std::string& GetName() const { return m_name; }
    int GetTypeHint() const { return m_typeHint; }

private:
    std::string m_name;
    int m_typeHint;
};

// Conversions between a property's own type and the three value kinds of a meta class.
template <class T, class Enable = void>
struct PropertyTraits;

template <>
struct PropertyTraits<bool>
{
    static constexpr int HINT = TYPE_HINT_BOOL;
    static double ToDouble(bool v) { return v ? 1.0 : 0.0; }
    static std::int64_t ToInt64(bool v) { return v ? 1 : 0; }
    static std::string ToString(bool v) { return v ? "1" : "0"; }
    static bool FromDouble(double x) { return !(std::fabs(x) < 1e-5); }
    static bool FromInt64(std::int64_t v) { return v != 0; }
    // A number: not 0 is true.
    static bool FromString(const std::string& s) { return std::stoll(s) != 0; }
};

// A double truncated toward zero as an int64 whose low 32 bits are those of the exact value;
// not-a-number gives 0.
inline std::int64_t TruncateToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    double t = std::trunc(x);
    if (!(std::fabs(t) < 9.2e18))
        t = std::fmod(t, 4294967296.0);
    return static_cast<std::int64_t>(t);
}

template <class T>
struct IntegerPropertyTraits
{
    static double ToDouble(T v) { return static_cast<double>(v); }
    static std::int64_t ToInt64(T v) { return static_cast<std::int64_t>(v); }
    static std::string ToString(T v) { return std::to_string(v); }
    static T FromDouble(double x) { return static_cast<T>(TruncateToInt64(x)); }
    static T FromInt64(std::int64_t v) { return static_cast<T>(v); }
    static T FromString(const std::string& s) { return static_cast<T>(std::stoll(s)); }
};

template <>
struct PropertyTraits<std::uint8_t> : IntegerPropertyTraits<std::uint8_t>
{
    static constexpr int HINT = TYPE_HINT_UINT8;
    static std::string ToString(std::uint8_t v) { return std::to_string(unsigned(v)); }
    static std::uint8_t FromString(const std::string& s) { return static_cast<std::uint8_t>(std::stoi(s)); }
};

template <>
struct PropertyTraits<std::int32_t> : IntegerPropertyTraits<std::int32_t>
{
    static constexpr int HINT = TYPE_HINT_INT32;
    static std::int32_t FromString(const std::string& s) { return std::stoi(s); }
};

template <>
struct PropertyTraits<std::uint32_t> : IntegerPropertyTraits<std::uint32_t>
{
    static constexpr int HINT = TYPE_HINT_UINT32;
    static std::uint32_t FromString(const std::string& s) { return static_cast<std::uint32_t>(std::stoi(s)); }
};

// Enumerations are handled as their 32-bit unsigned value.
template <class E>
struct PropertyTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr int HINT = TYPE_HINT_ENUM;
    using U = PropertyTraits<std::uint32_t>;
    static double ToDouble(E v) { return U::ToDouble(static_cast<std::uint32_t>(v)); }
    static std::int64_t ToInt64(E v) { return U::ToInt64(static_cast<std::uint32_t>(v)); }
    static std::string ToString(E v) { return U::ToString(static_cast<std::uint32_t>(v)); }
    static E FromDouble(double x) { return static_cast<E>(U::FromDouble(x)); }
    static E FromInt64(std::int64_t v) { return static_cast<E>(U::FromInt64(v)); }
    static E FromString(const std::string& s) { return static_cast<E>(U::FromString(s)); }
};

template <>
struct PropertyTraits<double>
{
    static constexpr int HINT = TYPE_HINT_DOUBLE;
    static double ToDouble(double v) { return v; }
    static std::int64_t ToInt64(double v) { return TruncateToInt64(v); }
    static std::string ToString(double v) { return std::to_string(v); }
    static double FromDouble(double x) { return x; }
    static double FromInt64(std::int64_t v) { return static_cast<double>(v); }
    static double FromString(const std::string& s) { return std::stod(s); }
};

// A colour travels as its 32-bit RGBA value; as text it is that value in decimal.
template <>
struct PropertyTraits<Proc::Color>
{
    static constexpr int HINT = TYPE_HINT_UINT32;
    using U = PropertyTraits<std::uint32_t>;
    static double ToDouble(Proc::Color v) { return U::ToDouble(v.rgba()); }
    static std::int64_t ToInt64(Proc::Color v) { return U::ToInt64(v.rgba()); }
    static std::string ToString(Proc::Color v) { return U::ToString(v.rgba()); }
    static Proc::Color FromDouble(double x) { return Proc::Color::FromRGBA(U::FromDouble(x)); }
    static Proc::Color FromInt64(std::int64_t v) { return Proc::Color::FromRGBA(U::FromInt64(v)); }
    static Proc::Color FromString(const std::string& s) { return Proc::Color::FromRGBA(U::FromString(s)); }
};

// One property bound to a getter and a setter of ProcSettings.
template <class ProcSettings, class GetResult, class SetArgument>
class MetaProperty : public MetaPropertyAbstract
{
public:
    using Value = std::decay_t<GetResult>;
    using Traits = PropertyTraits<Value>;
    using Setter = void (ProcSettings::*)(SetArgument);
    using Getter = GetResult (ProcSettings::*)() const;

    MetaProperty(std::string name, Setter setter, Getter getter)
        : MetaPropertyAbstract(std::move(name), Traits::HINT), m_setter(setter), m_getter(getter)
    {
    }

    static std::shared_ptr<MetaPropertyAbstract> Create(std::string name, Setter setter, Getter getter)
    {
        return std::make_shared<MetaProperty>(std::move(name), setter, getter);
    }

    double GetDouble(const Proc::Settings& settings) const override { return Traits::ToDouble(Get(settings)); }
    std::int64_t GetInt64(const Proc::Settings& settings) const override { return Traits::ToInt64(Get(settings)); }
    std::string GetString(const Proc::Settings& settings) const override { return Traits::ToString(Get(settings)); }
    void SetDouble(Proc::Settings& settings, double value) const override
    {
        Set(settings, [&] { return Traits::FromDouble(value); });
    }
    void SetInt64(Proc::Settings& settings, std::int64_t value) const override
    {
        Set(settings, [&] { return Traits::FromInt64(value); });
    }
    void SetString(Proc::Settings& settings, const std::string& value) const override
    {
        Set(settings, [&] { return Traits::FromString(value); });
    }

private:
    Value Get(const Proc::Settings& settings) const
    {
        const auto& typed = dynamic_cast<const ProcSettings&>(settings);
        if (!m_getter)
            throw std::runtime_error("Trying to call null function");
        return (typed.*m_getter)();
    }
    // The value is converted before anything changes, so a failed parse leaves the property.
    template <class Convert>
    void Set(Proc::Settings& settings, Convert convert) const
    {
        auto& typed = dynamic_cast<ProcSettings&>(settings);
        if (!m_setter)
            throw std::runtime_error("Trying to call null function");
        (typed.*m_setter)(convert());
    }

    Setter m_setter;
    Getter m_getter;
};

// The meta class of one processing settings class.
template <class ProcSettings>
class MetaClass : public IMetaClass
{
public:
    static std::shared_ptr<MetaClass> Create() { return std::make_shared<MetaClass>(); }

    // A second property of the same name is ignored.
    template <class GetResult, class SetArgument>
    MetaClass& Add(const std::string& name, void (ProcSettings::*setter)(SetArgument),
                   GetResult (ProcSettings::*getter)() const)
    {
        m_properties.emplace(name, MetaProperty<ProcSettings, GetResult, SetArgument>::Create(name, setter, getter));
        return *this;
    }

    std::string GetClassId() const override { return ProcSettings::CLASS_ID; }
    double GetDouble(const Proc::Settings& settings, const std::string& name) const override
    {
        return Property(name).GetDouble(settings);
    }
    std::int64_t GetInt64(const Proc::Settings& settings, const std::string& name) const override
    {
        return Property(name).GetInt64(settings);
    }
    std::string GetString(const Proc::Settings& settings, const std::string& name) const override
    {
        return Property(name).GetString(settings);
    }
    void SetDouble(Proc::Settings& settings, const std::string& name, double value) const override
    {
        Property(name).SetDouble(settings, value);
    }
    void SetInt64(Proc::Settings& settings, const std::string& name, std::int64_t value) const override
    {
        Property(name).SetInt64(settings, value);
    }
    void SetString(Proc::Settings& settings, const std::string& name, const std::string& value) const override
    {
        Property(name).SetString(settings, value);
    }
    std::vector<std::string> GetProperties() const override
    {
        std::vector<std::string> names;
        for (const auto& entry : m_properties)
            names.push_back(entry.first);
        return names;
    }
    int GetTypeHint(const std::string& name) const override
    {
        const auto found = m_properties.find(name);
        return found == m_properties.end() ? TYPE_HINT_NONE : found->second->GetTypeHint();
    }
    std::string GetPropertyAlternativeName(const std::string& name) const override
    {
        const auto found = m_alternativeNames.find(name);
        return found == m_alternativeNames.end() ? name : found->second;
    }

private:
    const MetaPropertyAbstract& Property(const std::string& name) const
    {
        const auto found = m_properties.find(name);
        if (found == m_properties.end())
            throw std::invalid_argument("Invalid property");
        return *found->second;
    }

    std::map<std::string, std::shared_ptr<MetaPropertyAbstract>> m_properties;
    std::map<std::string, std::string> m_alternativeNames;
};

class IMetaClassContainer
{
public:
    virtual ~IMetaClassContainer() = default;
    // Empty when no meta class is registered under the class id.
    virtual std::shared_ptr<IMetaClass> GetMetaClass(const std::string& classId) const = 0;
    // The key of the first meta class (by key) describing the settings' class; empty when none.
    virtual std::string FindMetaClass(const Proc::Settings& settings) const = 0;
};

class MetaClassContainer : public IMetaClassContainer
{
public:
    // Keyed by the meta class's class id; a second meta class for a class id is ignored.
    MetaClassContainer& Add(const std::shared_ptr<IMetaClass>& metaClass);

    std::shared_ptr<IMetaClass> GetMetaClass(const std::string& classId) const override;
    std::string FindMetaClass(const Proc::Settings& settings) const override;

private:
    std::map<std::string, std::shared_ptr<IMetaClass>> m_metaClasses;
};
}

namespace Korvel::PhotoCore
{
// The process-wide container of meta classes, for lookups.
std::shared_ptr<Reflection::IMetaClassContainer> GetReflectionContainer();
// The same container, writable: the reflected settings classes register into it at load.
std::shared_ptr<Reflection::MetaClassContainer> GetReflectionContainerPrivate();
}
