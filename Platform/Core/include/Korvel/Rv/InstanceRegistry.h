#pragma once

#include <cstddef>
#include <mutex>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace Korvel::Rv
{
// The readable C++ name of a mangled type name, e.g. of typeid(T).name(); the input itself
// when it cannot be demangled.
std::string Demangle(const char* mangledName);

template <class T>
std::string TypeName()
{
    return Demangle(typeid(T).name());
}

// Process-wide registry in which long-lived objects register themselves under the readable
// name of their interface. It exists between Initialize() and Deinitialize(); Instance() is
// null outside that span. Several objects may share one name; lookups give the earliest
// registered one first.
class InstanceRegistry
{
public:
    static void Initialize();
    static void Deinitialize();
    static InstanceRegistry* Instance();

    template <class T>
    void Register(T* object)
    {
        DoRegister(TypeName<T>(), static_cast<void*>(object));
    }

    template <class T>
    void Unregister(T* object)
    {
        DoUnregister(TypeName<T>(), static_cast<void*>(object));
    }

    // The earliest registered object under T's name, or null.
    template <class T>
    T* Find() const
    {
        return static_cast<T*>(DoFind(TypeName<T>()));
    }

    template <class T>
    std::vector<T*> FindAll() const
    {
        std::vector<T*> result;
        for (void* object : DoFindAll(TypeName<T>()))
            result.push_back(static_cast<T*>(object));
        return result;
    }

    template <class T>
    std::size_t Count() const
    {
        return DoFindAll(TypeName<T>()).size();
    }

    void DoRegister(const std::string& name, void* object);
    // Removes one entry of this name and object; nothing when there is none.
    void DoUnregister(const std::string& name, void* object);
    void* DoFind(const std::string& name) const;
    std::vector<void*> DoFindAll(const std::string& name) const;

    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

private:
    InstanceRegistry() = default;
    ~InstanceRegistry() = default;

    mutable std::mutex m_mutex;
    std::multimap<std::string, void*> m_entries;
};

// Holds one object's entry in the registry: registers it under T's name when built (if the
// registry exists) and unregisters it when destroyed (if the registry still exists).
//
//     Korvel::Rv::AutoInstanceRegistrator m_registration{static_cast<IFileManager*>(this)};
class AutoInstanceRegistrator
{
public:
    AutoInstanceRegistrator() noexcept = default;

    template <class T>
    explicit AutoInstanceRegistrator(T* object)
        : AutoInstanceRegistrator(TypeName<T>(), static_cast<void*>(object))
    {
    }

    AutoInstanceRegistrator(std::string name, void* object);

    AutoInstanceRegistrator(AutoInstanceRegistrator&& other) noexcept;
    AutoInstanceRegistrator& operator=(AutoInstanceRegistrator&& other) noexcept;
    AutoInstanceRegistrator(const AutoInstanceRegistrator&) = delete;
    AutoInstanceRegistrator& operator=(const AutoInstanceRegistrator&) = delete;

    ~AutoInstanceRegistrator();

    // Removes the entry now (if any); the registrator is empty afterwards.
    void Reset() noexcept;
    bool IsRegistered() const noexcept { return m_object != nullptr; }

private:
    std::string m_name;
    void* m_object = nullptr;
};
}
