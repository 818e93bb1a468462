#pragma once

#include "Hypodermic/ComponentContext.h"
#include "Hypodermic/Container.h"
#include "Hypodermic/RegistrationDescriptor.h"
#include "Hypodermic/detail/Autowiring.h"
#include "Hypodermic/detail/Registration.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Hypodermic
{
namespace detail
{
template <class T>
struct IsSharedPtr : std::false_type
{
};

template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};
}

// Collects registrations, in order, and builds containers from them. Each built container
// gets its own copy of the registrations and its own single instances.
class ContainerBuilder
{
public:
    ContainerBuilder() = default;
    ContainerBuilder(ContainerBuilder&&) noexcept = default;
    ContainerBuilder& operator=(ContainerBuilder&&) noexcept = default;
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    // T built by its constructor with every std::shared_ptr argument resolved; a new object
    // per resolution unless singleInstance() is added.
    template <class T>
    RegistrationDescriptor<T> registerType()
    {
        static_assert(detail::isAutowireable<T>,
                      "registerType<T>(): T needs a public constructor whose parameters are all std::shared_ptr");
        return add<T>(&detail::activateAutowired<T>);
    }

    // A given object, one per container.
    template <class T>
    RegistrationDescriptor<std::remove_cv_t<T>> registerInstance(std::shared_ptr<T> instance)
    {
        using Type = std::remove_cv_t<T>;
        auto descriptor = add<Type>([instance = std::const_pointer_cast<Type>(std::move(instance))](
                                        ComponentContext&, const detail::DependencyOverrides&) -> detail::Instance {
            return instance;
        });
        descriptor.singleInstance();
        return descriptor;
    }

    // factory(ComponentContext&) returns std::shared_ptr<T>; it is called for every new object.
    template <class Factory>
    auto registerInstanceFactory(Factory&& factory)
    {
        using Result = std::decay_t<std::invoke_result_t<std::decay_t<Factory>&, ComponentContext&>>;
        static_assert(detail::IsSharedPtr<Result>::value,
                      "registerInstanceFactory(f): f(ComponentContext&) must return a std::shared_ptr");
        using T = std::remove_cv_t<typename Result::element_type>;
        return add<T>([factory = std::forward<Factory>(factory)](ComponentContext& context,
                                                                 const detail::DependencyOverrides&) mutable
                      -> detail::Instance { return std::const_pointer_cast<T>(factory(context)); });
    }

    // Appends copies of the other builder's registrations, in their order.
    void addRegistrations(const ContainerBuilder& other)
    {
        const auto added = other.m_registrations;
        for (const auto& registration : added)
            m_registrations.push_back(std::make_shared<detail::Registration>(*registration));
    }

    std::shared_ptr<Container> build() const
    {
        std::vector<detail::Registration> registrations;
        registrations.reserve(m_registrations.size());
        for (const auto& registration : m_registrations)
            registrations.push_back(*registration);
        return Container::create(std::move(registrations));
    }

private:
    template <class T>
    RegistrationDescriptor<T> add(detail::Activator activate)
    {
        const detail::Exposure self{typeid(T), false, std::string(), &detail::castInstance<T, T>};
        auto registration = std::make_shared<detail::Registration>(
            detail::Registration{&typeid(T), std::move(activate), {}, self, {}, {}, false, false});
        m_registrations.push_back(registration);
        return RegistrationDescriptor<T>(std::move(registration));
    }

    std::vector<std::shared_ptr<detail::Registration>> m_registrations;
};
}
