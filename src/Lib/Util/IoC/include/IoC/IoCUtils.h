#pragma once

#include <Hypodermic/ComponentContext.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Weak singletons: the container asks the factory for a new object on every resolution, and
// the factory hands out the one live object of its type while anybody holds it, making a new
// one after the last holder has let it go. The container keeps no strong reference.
//
// The weak reference is a function-local static of the call operator: one per template
// instantiation, shared by every factory object and every container of the process. Reading
// and replacing it is not synchronised; resolve one weak-singleton type on one thread at a time.
// A weak singleton whose constructor needs another one uses that one's own reference.

namespace Korvel::Rv
{
// Creates objects with the function given at construction. A function that returns null
// makes the factory return null; it is called again at the next resolution.
// An empty function throws std::bad_function_call, which is logged and rethrown.
template <class T>
class WeakSingletonFactory
{
public:
    using CreateFunction = std::function<std::shared_ptr<T>(Hypodermic::ComponentContext&)>;

    explicit WeakSingletonFactory(CreateFunction create)
        : m_create(std::move(create))
    {
    }

    std::shared_ptr<T> operator()(Hypodermic::ComponentContext& context) const
    {
        static std::weak_ptr<T> instance;
        if (std::shared_ptr<T> living = instance.lock())
            return living;
        std::shared_ptr<T> created;
        try
        {
            created = m_create(context);
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
            throw;
        }
        instance = created;
        return created;
    }

private:
    CreateFunction m_create;
};

// Creates AutowireableInstanceType by resolving it from the container, which autowires it
// when it has no registration, and hands it out as InterfaceType. Register it with
//   builder.registerInstanceFactory(WeakSingletonAutowireableFactory<Impl, IInterface>())
// and add as<>() for every further interface that shares the one object.
//
// A failed creation (an exception from the container or from a constructor) writes one ERROR
// line, the factory's signature followed by ": " and the exception's diagnostic text, and
// rethrows the same exception. The weak reference keeps its previous state, so the next
// resolution tries again. The hit path is one lock() of the weak reference: no allocation,
// no container lookup, no mutex.
template <class AutowireableInstanceType, class InterfaceType>
class WeakSingletonAutowireableFactory
{
    static_assert(std::is_convertible<AutowireableInstanceType*, InterfaceType*>::value,
                  "AutowireableInstanceType must be InterfaceType or derive publicly from it");

public:
    std::shared_ptr<InterfaceType> operator()(Hypodermic::ComponentContext& context) const
    {
        static std::weak_ptr<InterfaceType> instance;
        if (std::shared_ptr<InterfaceType> living = instance.lock())
            return living;

        // Only the creation is guarded: the rest cannot throw.
        std::shared_ptr<AutowireableInstanceType> created;
        try
        {
            created = context.resolve<AutowireableInstanceType>();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
            throw;
        }
        instance = created;
        return created;
    }
};

// Lets the container autowire T under a type of its own, for weak singletons whose interface
// is T itself: WeakSingletonAutowireableFactory<AutowireableTypeWrapper<T>, T>. It takes
// exactly T's constructor arguments and adds nothing.
template <class T>
class AutowireableTypeWrapper : public T
{
public:
    using T::T;
};
}
