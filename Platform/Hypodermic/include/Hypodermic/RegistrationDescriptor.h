#pragma once

#include "Hypodermic/ComponentContext.h"
#include "Hypodermic/detail/Registration.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Hypodermic
{
// The fluent side of one registration of a ContainerBuilder; T is the registered type
// (the implementation type, or the result type of an instance factory).
template <class T>
class RegistrationDescriptor
{
public:
    explicit RegistrationDescriptor(std::shared_ptr<detail::Registration> registration)
        : m_registration(std::move(registration))
    {
    }

    // Also resolvable as I; several calls expose one registration (and, for a single
    // instance, its one object) under several types. Without as, asSelf or named the
    // registration is exposed under T.
    template <class I>
    RegistrationDescriptor& as()
    {
        static_assert(std::is_convertible<T*, I*>::value, "as<I>(): I must be T or a public base of T");
        m_registration->exposures.push_back({typeid(I), false, std::string(), &detail::castInstance<T, I>});
        return *this;
    }

    RegistrationDescriptor& asSelf() { return as<T>(); }

    // Resolvable as I under this name with resolveNamed, and not by resolve or resolveAll.
    template <class I>
    RegistrationDescriptor& named(const std::string& name)
    {
        static_assert(std::is_convertible<T*, I*>::value, "named<I>(): I must be T or a public base of T");
        m_registration->exposures.push_back({typeid(I), true, name, &detail::castInstance<T, I>});
        return *this;
    }

    // One object per container, made at the first resolution and held until the container dies.
    RegistrationDescriptor& singleInstance()
    {
        m_registration->isSingleInstance = true;
        return *this;
    }

    // A stand-by: used for a type only when the type has no ordinary registration at all,
    // whichever was added first.
    RegistrationDescriptor& useIfNone()
    {
        m_registration->isUseIfNone = true;
        return *this;
    }

    // handler(ComponentContext&, const std::shared_ptr<T>&) runs once for each new non-null
    // object of this registration, before the object is handed out.
    template <class Handler>
    RegistrationDescriptor& onActivated(Handler&& handler)
    {
        m_registration->activationHandlers.emplace_back(
            [handler = std::forward<Handler>(handler)](ComponentContext& context,
                                                       const detail::Instance& instance) mutable {
                handler(context, std::static_pointer_cast<T>(instance));
            });
        return *this;
    }

    // When T is autowired, its constructor parameter std::shared_ptr<I> receives the object
    // resolved for Provided (a new Provided per resolution unless Provided is registered otherwise)
    // instead of the object resolved for I. Instances and factories ignore it.
    template <class I, class Provided>
    RegistrationDescriptor& with()
    {
        static_assert(std::is_convertible<Provided*, I*>::value,
                      "with<I, Provided>(): Provided must be I or derive publicly from I");
        m_registration->dependencyOverrides.push_back(
            {typeid(std::remove_cv_t<I>), [](ComponentContext& context) -> detail::Instance {
                 std::shared_ptr<std::remove_cv_t<I>> dependency = context.resolve<Provided>();
                 return dependency;
             }});
        return *this;
    }

private:
    std::shared_ptr<detail::Registration> m_registration;
};
}
