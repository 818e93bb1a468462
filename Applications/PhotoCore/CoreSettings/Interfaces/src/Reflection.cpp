/*
 * Keeps metaclasses by class id in one shared container. GetReflectionContainerPrivate gives the
 * concrete type with its Add method, and GetReflectionContainer hands out the same object as its
 * interface.
 */
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::Reflection
{
MetaClassContainer& MetaClassContainer::Add(const std::shared_ptr<IMetaClass>& metaClass)
{
    // emplace keeps the first metaclass stored under an id; a later one with that id is dropped
    // silently.
    m_metaClasses.emplace(metaClass->GetClassId(), metaClass);
    return *this;
}

std::shared_ptr<IMetaClass> MetaClassContainer::GetMetaClass(const std::string& classId) const
{
    const auto found = m_metaClasses.find(classId);
    return found == m_metaClasses.end() ? nullptr : found->second;
}

std::string MetaClassContainer::FindMetaClass(const Proc::Settings& settings) const
{
    for (const auto& entry : m_metaClasses)
    {
        if (entry.second->GetClassId() == settings.GetClassId())
            return entry.first;
    }
    // An empty string tells the caller that nothing matches.
    return {};
}
}

namespace Korvel::PhotoCore
{
std::shared_ptr<Reflection::MetaClassContainer> GetReflectionContainerPrivate()
{
    static const auto container = std::make_shared<Reflection::MetaClassContainer>();
    return container;
}

std::shared_ptr<Reflection::IMetaClassContainer> GetReflectionContainer()
{
    return GetReflectionContainerPrivate();
}
}
