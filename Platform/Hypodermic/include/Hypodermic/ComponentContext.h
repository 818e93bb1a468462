#pragma once

#include "Hypodermic/ResolutionException.h"
#include "Hypodermic/detail/Autowiring.h"
#include "Hypodermic/detail/Registration.h"
#include "Hypodermic/detail/TypeName.h"

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Hypodermic
{
class Container;

// What factories and activation handlers receive: resolves objects from the container.
//
// resolve<T>() gives the object of the last ordinary registration of T, or of the first
// use-if-none registration of T when T has no ordinary one. A T without registration is
// autowired (a new object each time) when it is a class with a public constructor whose
// parameters are all std::shared_ptr; otherwise (an interface, for example) it is null.
// Autowiring resolves each parameter the same way, except that a parameter type that is
// neither registered nor autowireable throws ResolutionException instead of passing null.
// resolve<Container>() and resolve<ComponentContext>() give the container itself.
class ComponentContext
{
public:
    virtual ~ComponentContext() = default;

    template <class T>
    std::shared_ptr<T> resolve();

    // One object per ordinary registration of T, in registration order; when T has none, the
    // object of its first use-if-none registration. Types without registration give an empty list.
    template <class T>
    std::vector<std::shared_ptr<T>> resolveAll();

    // The object of the registration of T under this name; null when there is none.
    template <class T>
    std::shared_ptr<T> resolveNamed(const std::string& name);

protected:
    struct Lookup
    {
        bool found = false;
        detail::Instance instance; // points at the looked-up type
    };

    // Marks an object as being built for as long as it lives; building an object again
    // while it is being built throws ResolutionException.
    class ActivationScope
    {
    public:
        ActivationScope(ComponentContext& context, const void* identity, const std::type_info& type)
            : m_context(context)
        {
            m_context.enterActivation(identity, type);
        }
        ~ActivationScope() { m_context.leaveActivation(); }
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;

    private:
        ComponentContext& m_context;
    };

    virtual std::unique_lock<std::recursive_mutex> lockResolution() = 0;
    virtual Lookup resolveRegistered(std::type_index type, const std::string* name) = 0;
    virtual std::vector<detail::Instance> resolveAllRegistered(std::type_index type) = 0;
    virtual void enterActivation(const void* identity, const std::type_info& type) = 0;
    virtual void leaveActivation() = 0;
    virtual std::shared_ptr<Container> sharedContainer() = 0;
    virtual std::shared_ptr<ComponentContext> sharedContext() = 0;

private:
    template <class Dependency>
    friend std::shared_ptr<Dependency> detail::resolveDependency(ComponentContext&, const detail::DependencyOverrides*,
                                                                 const std::type_info&);

    // dependent: the type whose constructor needs T, or null for a direct resolve.
    template <class T>
    std::shared_ptr<T> resolveType(const std::type_info* dependent);

    template <class T>
    std::shared_ptr<T> autowireUnregistered(const std::type_info* dependent);
};

template <class T>
std::shared_ptr<T> ComponentContext::resolve()
{
    return resolveType<std::remove_cv_t<T>>(nullptr);
}

template <class T>
std::vector<std::shared_ptr<T>> ComponentContext::resolveAll()
{
    using Type = std::remove_cv_t<T>;
    const auto lock = lockResolution();
    const std::vector<detail::Instance> instances = resolveAllRegistered(typeid(Type));
    std::vector<std::shared_ptr<T>> result;
    result.reserve(instances.size());
    for (const detail::Instance& instance : instances)
        result.push_back(std::static_pointer_cast<Type>(instance));
    return result;
}

template <class T>
std::shared_ptr<T> ComponentContext::resolveNamed(const std::string& name)
{
    using Type = std::remove_cv_t<T>;
    const auto lock = lockResolution();
    const Lookup lookup = resolveRegistered(typeid(Type), &name);
    return std::static_pointer_cast<Type>(lookup.instance);
}

template <class T>
std::shared_ptr<T> ComponentContext::resolveType(const std::type_info* dependent)
{
    if constexpr (std::is_same<T, Container>::value)
        return sharedContainer();
    else if constexpr (std::is_same<T, ComponentContext>::value)
        return sharedContext();
    else
    {
        const auto lock = lockResolution();
        const Lookup lookup = resolveRegistered(typeid(T), nullptr);
        if (lookup.found)
            return std::static_pointer_cast<T>(lookup.instance);
        return autowireUnregistered<T>(dependent);
    }
}

template <class T>
std::shared_ptr<T> ComponentContext::autowireUnregistered(const std::type_info* dependent)
{
    if constexpr (detail::isAutowireable<T>)
    {
        const ActivationScope scope(*this, &typeid(T), typeid(T));
        return detail::autowire<T>(*this, nullptr);
    }
    else
    {
        // Asked for directly, a type that cannot be built is simply absent; needed by a
        // constructor, it makes that constructor impossible to call.
        if (!dependent)
            return nullptr;
        throw ResolutionException("Cannot resolve " + detail::typeName(typeid(T)) + ", needed by " +
                                  detail::typeName(*dependent) +
                                  ": it has no registration and cannot be autowired");
    }
}

namespace detail
{
// Kept apart from AutowiredArgument so that it is instantiated once per dependency type,
// not once per pair of built type and dependency type.
template <class Dependency>
std::shared_ptr<Dependency> resolveDependency(ComponentContext& context, const DependencyOverrides* overrides,
                                              const std::type_info& dependent)
{
    if (overrides)
    {
        for (auto it = overrides->rbegin(); it != overrides->rend(); ++it)
        {
            if (it->dependency == typeid(Dependency))
                return std::static_pointer_cast<Dependency>(it->provide(context));
        }
    }
    return context.template resolveType<Dependency>(&dependent);
}

template <class Owner>
template <class Dependency, class>
AutowiredArgument<Owner>::operator std::shared_ptr<Dependency>() const
{
    return resolveDependency<std::remove_cv_t<Dependency>>(m_context, m_overrides, typeid(Owner));
}
}
}
