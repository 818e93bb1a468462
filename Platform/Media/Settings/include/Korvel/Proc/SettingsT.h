#pragma once

#include <Korvel/Proc/Settings.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace Korvel::Proc
{
// Implements the Settings plumbing for a value class with a static CLASS_ID and operator==:
//   class SettingsFoo : public SettingsT<SettingsFoo> { public: static const std::string CLASS_ID; ... };
// IsEqualTo casts the other settings to the same class (std::bad_cast for another class).
template <class Derived>
class SettingsT : public Settings
{
public:
    const std::string& GetClassId() const override { return Derived::CLASS_ID; }
    std::unique_ptr<Settings> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool IsEqualTo(const Settings& other) const override
    {
        return static_cast<const Derived&>(*this) == dynamic_cast<const Derived&>(other);
    }
};
}
