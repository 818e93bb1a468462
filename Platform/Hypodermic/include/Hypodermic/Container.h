#pragma once

#include "Hypodermic/ComponentContext.h"
#include "Hypodermic/ResolutionException.h"
#include "Hypodermic/detail/Registration.h"
#include "Hypodermic/detail/TypeName.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

namespace Hypodermic
{
// The container a ContainerBuilder builds. It keeps the objects of single-instance
// registrations until it is destroyed (the last created is destroyed first) and holds no
// other object. Resolutions are serialised by one recursive mutex.
class Container : public ComponentContext, public std::enable_shared_from_this<Container>
{
public:
    static std::shared_ptr<Container> create(std::vector<detail::Registration> registrations)
    {
        return std::shared_ptr<Container>(new Container(std::move(registrations)));
    }

    ~Container() override
    {
        for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it)
            m_singleInstances[*it].reset();
    }

    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

protected:
    std::unique_lock<std::recursive_mutex> lockResolution() override
    {
        return std::unique_lock<std::recursive_mutex>(m_mutex);
    }

    Lookup resolveRegistered(std::type_index type, const std::string* name) override
    {
        const Binding* binding = findBinding(Key{type, name != nullptr, name ? *name : std::string()});
        if (!binding)
            return {};
        return {true, binding->cast(instanceOf(binding->registration))};
    }

    std::vector<detail::Instance> resolveAllRegistered(std::type_index type) override
    {
        const std::vector<Binding>* bindings = findAllBindings(Key{type, false, std::string()});
        std::vector<detail::Instance> instances;
        if (!bindings)
            return instances;
        instances.reserve(bindings->size());
        for (const Binding& binding : *bindings)
            instances.push_back(binding.cast(instanceOf(binding.registration)));
        return instances;
    }

    void enterActivation(const void* identity, const std::type_info& type) override
    {
        const bool alreadyBuilding =
            std::any_of(m_activations.begin(), m_activations.end(),
                        [identity](const Activation& activation) { return activation.identity == identity; });
        m_activations.push_back({identity, &type});
        if (alreadyBuilding)
        {
            std::string chain;
            for (const Activation& activation : m_activations)
                chain += (chain.empty() ? "" : " -> ") + detail::typeName(*activation.type);
            m_activations.pop_back();
            throw ResolutionException("Circular dependency: " + chain);
        }
    }

    void leaveActivation() override { m_activations.pop_back(); }

    std::shared_ptr<Container> sharedContainer() override { return shared_from_this(); }
    std::shared_ptr<ComponentContext> sharedContext() override { return shared_from_this(); }

private:
    struct Key
    {
        std::type_index type;
        bool isNamed;
        std::string name;

        bool operator<(const Key& other) const
        {
            return std::tie(type, isNamed, name) < std::tie(other.type, other.isNamed, other.name);
        }
    };

    struct Binding
    {
        std::size_t registration;
        detail::InstanceCaster cast;
    };

    struct Activation
    {
        const void* identity;
        const std::type_info* type;
    };

    explicit Container(std::vector<detail::Registration> registrations)
        : m_registrations(std::move(registrations))
        , m_singleInstances(m_registrations.size())
    {
        for (std::size_t index = 0; index < m_registrations.size(); ++index)
            bind(index);
        // Of several use-if-none registrations of one key only the first is ever used.
        for (auto& [key, bindings] : m_useIfNoneBindings)
            bindings.erase(bindings.begin() + 1, bindings.end());
    }

    void bind(std::size_t index)
    {
        const detail::Registration& registration = m_registrations[index];
        auto& bindings = registration.isUseIfNone ? m_useIfNoneBindings : m_ordinaryBindings;
        const std::vector<detail::Exposure> self{registration.selfExposure};
        const auto& exposures = registration.exposures.empty() ? self : registration.exposures;
        for (const detail::Exposure& exposure : exposures)
        {
            std::vector<Binding>& list = bindings[Key{exposure.type, exposure.isNamed, exposure.name}];
            // One registration exposed twice under one key still counts once.
            if (list.empty() || list.back().registration != index)
                list.push_back({index, exposure.cast});
        }
    }

    // The last ordinary registration, else the first use-if-none registration.
    const Binding* findBinding(const Key& key) const
    {
        const auto ordinary = m_ordinaryBindings.find(key);
        if (ordinary != m_ordinaryBindings.end())
            return &ordinary->second.back();
        const auto useIfNone = m_useIfNoneBindings.find(key);
        if (useIfNone != m_useIfNoneBindings.end())
            return &useIfNone->second.front();
        return nullptr;
    }

    // Every ordinary registration, else the first use-if-none registration.
    const std::vector<Binding>* findAllBindings(const Key& key) const
    {
        const auto ordinary = m_ordinaryBindings.find(key);
        if (ordinary != m_ordinaryBindings.end())
            return &ordinary->second;
        const auto useIfNone = m_useIfNoneBindings.find(key);
        return useIfNone != m_useIfNoneBindings.end() ? &useIfNone->second : nullptr;
    }

    detail::Instance instanceOf(std::size_t index)
    {
        const detail::Registration& registration = m_registrations[index];
        if (registration.isSingleInstance && m_singleInstances[index])
            return m_singleInstances[index];

        const ActivationScope scope(*this, &registration, *registration.implementationType);
        detail::Instance instance = registration.activate(*this, registration.dependencyOverrides);
        if (!instance)
            return instance;
        if (registration.isSingleInstance)
        {
            m_singleInstances[index] = instance;
            m_creationOrder.push_back(index);
        }
        try
        {
            for (const detail::ActivationHandler& handler : registration.activationHandlers)
                handler(*this, instance);
        }
        catch (...)
        {
            if (registration.isSingleInstance)
                forgetSingleInstance(index);
            throw;
        }
        return instance;
    }

    void forgetSingleInstance(std::size_t index)
    {
        m_singleInstances[index].reset();
        const auto position = std::find(m_creationOrder.rbegin(), m_creationOrder.rend(), index);
        if (position != m_creationOrder.rend())
            m_creationOrder.erase(std::next(position).base());
    }

    std::recursive_mutex m_mutex;
    std::vector<detail::Registration> m_registrations;
    std::map<Key, std::vector<Binding>> m_ordinaryBindings;
    std::map<Key, std::vector<Binding>> m_useIfNoneBindings;
    std::vector<detail::Instance> m_singleInstances;
    std::vector<std::size_t> m_creationOrder;
    std::vector<Activation> m_activations;
};
}
