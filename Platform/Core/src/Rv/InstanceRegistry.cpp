/*
 * Keeps a process-wide registry of untyped object pointers by name, where several objects may
 * share one name. Initialize must run before objects can register, and Deinitialize removes the
 * registry. AutoInstanceRegistrator holds one registration and withdraws it on destruction. The
 * registry does not own the objects it lists.
 */
#include "Korvel/Rv/InstanceRegistry.h"

#include <glog/logging.h>

#include <atomic>
#include <utility>

namespace Korvel::Rv
{
namespace
{
// Atomic so that Instance can read it without a lock; the mutex only keeps Initialize and
// Deinitialize apart.
std::atomic<InstanceRegistry*> g_registry{nullptr};
std::mutex g_lifetimeMutex;
}

void InstanceRegistry::Initialize()
{
    std::lock_guard<std::mutex> lock(g_lifetimeMutex);
    if (g_registry.load())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "already initialized";
        return;
    }
    g_registry.store(new InstanceRegistry);
}

void InstanceRegistry::Deinitialize()
{
    std::lock_guard<std::mutex> lock(g_lifetimeMutex);
    // Cleared before the delete, so later Instance calls get null. Pointers fetched earlier must
    // no longer be in use.
    InstanceRegistry* registry = g_registry.exchange(nullptr);
    if (!registry)
        return;
    {
        // The inner block releases this lock before the registry, which contains the mutex, is
        // deleted.
        std::lock_guard<std::mutex> entriesLock(registry->m_mutex);
        if (!registry->m_entries.empty())
            LOG(INFO) << __PRETTY_FUNCTION__ << ": " << registry->m_entries.size()
                      << " objects still registered";
    }
    delete registry;
}

InstanceRegistry* InstanceRegistry::Instance()
{
    return g_registry.load();
}

void InstanceRegistry::DoRegister(const std::string& name, void* object)
{
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.emplace(name, object);
}

void InstanceRegistry::DoUnregister(const std::string& name, void* object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto range = m_entries.equal_range(name);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        if (entry->second == object)
        {
            // Removes one matching entry and leaves other objects under the name. The erase
            // invalidates the iterator, so the loop must end here.
            m_entries.erase(entry);
            return;
        }
    }
}

// Returns null for an unknown name; if several objects share it, callers cannot rely on which one
// they get.
void* InstanceRegistry::DoFind(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : found->second;
}

std::vector<void*> InstanceRegistry::DoFindAll(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<void*> objects;
    auto range = m_entries.equal_range(name);
    for (auto entry = range.first; entry != range.second; ++entry)
        objects.push_back(entry->second);
    return objects;
}

AutoInstanceRegistrator::AutoInstanceRegistrator(std::string name, void* object)
{
    InstanceRegistry* registry = InstanceRegistry::Instance();
    // Without a registry nothing is recorded, and a later Initialize does not make up for it.
    if (!registry || !object)
        return;
    registry->DoRegister(name, object);
    m_name = std::move(name);
    m_object = object;
}

AutoInstanceRegistrator::AutoInstanceRegistrator(AutoInstanceRegistrator&& other) noexcept
    : m_name(std::move(other.m_name))
    , m_object(std::exchange(other.m_object, nullptr))
{
}

AutoInstanceRegistrator& AutoInstanceRegistrator::operator=(AutoInstanceRegistrator&& other) noexcept
{
    if (this != &other)
    {
        // Withdraws the current registration before taking over the other one, which would
        // otherwise overwrite it.
        Reset();
        m_name = std::move(other.m_name);
        m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
}

AutoInstanceRegistrator::~AutoInstanceRegistrator()
{
    Reset();
}

void AutoInstanceRegistrator::Reset() noexcept
{
    // Cleared first, so a repeated Reset does nothing.
    void* object = std::exchange(m_object, nullptr);
    if (!object)
        return;
    // Looked up anew because the registry may have been removed since registration.
    if (InstanceRegistry* registry = InstanceRegistry::Instance())
        registry->DoUnregister(m_name, object);
    m_name.clear();
}
}
