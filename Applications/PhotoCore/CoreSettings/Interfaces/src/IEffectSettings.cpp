/*
 * Looks effects up by class id and compares single effects or whole lists of them. The lookup asks
 * HasEffectSettings before it reads the settings, so a simple effect that holds none is passed
 * over. List entries must not be null for the lookup, while the comparisons accept null pointers.
 */
#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/IEffectSettings.h>

namespace Korvel::PhotoCore
{
namespace
{
template <class List>
typename List::value_type FindIn(const List& list, const std::string& classId)
{
    // The first match in list order is returned when two effects share a class id.
    for (const auto& effect : list)
    {
        if (IEffectSettings::HasEffectSettings(*effect) && effect->GetEffectSettings().GetClassId() == classId)
            return effect;
    }
    return nullptr;
}
}

bool IEffectSettings::HasEffectSettings(const IEffectSettings& effect)
{
    const auto* simple = dynamic_cast<const EffectSettingsSimple*>(&effect);
    return simple == nullptr || simple->HasSettings();
}

IEffectSettings::Ptr IEffectSettings::Find(const List& list, const std::string& classId)
{
    return FindIn(list, classId);
}

IEffectSettings::ConstPtr IEffectSettings::Find(const ConstList& list, const std::string& classId)
{
    return FindIn(list, classId);
}

bool IEffectSettings::Equals(const ConstPtr& a, const ConstPtr& b)
{
    // Also covers two null pointers, which count as equal.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return *a == *b;
}

bool IEffectSettings::Equal(const ConstList& a, const ConstList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (!Equals(a[i], b[i]))
            return false;
    }
    return true;
}

IEffectSettings::ConstList IEffectSettings::ToConstList(const List& list)
{
    // The new list points to the same effects, which are not cloned.
    return ConstList(list.begin(), list.end());
}
}
