#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Korvel
{
// Sole owner of one object. Unlike std::unique_ptr it forgets the object before deleting
// it, so code that runs during the object's destruction sees an empty holder.
template <class T>
class UniquePtr
{
public:
    UniquePtr() noexcept = default;
    explicit UniquePtr(T* object) noexcept : m_object(object) {}
    UniquePtr(std::nullptr_t) noexcept {}

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    UniquePtr(std::unique_ptr<U>&& object) noexcept : m_object(object.release())
    {
    }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    UniquePtr(UniquePtr<U>&& other) noexcept : m_object(other.release())
    {
    }

    UniquePtr(UniquePtr&& other) noexcept : m_object(other.release()) {}

    UniquePtr& operator=(UniquePtr&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    UniquePtr(const UniquePtr&) = delete;
    UniquePtr& operator=(const UniquePtr&) = delete;

    ~UniquePtr() { reset(); }

    // Clears the holder first, then deletes the previous object.
    void reset(T* object = nullptr) noexcept
    {
        static_assert(sizeof(T) > 0, "the owned type must be complete where the owner is destroyed");
        T* previous = m_object;
        m_object = object;
        delete previous;
    }

    T* release() noexcept
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* get() const noexcept { return m_object; }

private:
    T* m_object = nullptr;
};

// Owning pointer whose constness follows the owner: through a const PropagateConstPtr only a
// const object is reachable. This is the holder of every class's private Impl:
//
//     class Foo { ...; ~Foo(); struct Impl; Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl; };
//
// Impl may stay incomplete in the header as long as Foo's destructor is defined where Impl is
// complete.
template <class T, template <class> class Holder = UniquePtr>
class PropagateConstPtr
{
public:
    using element_type = T;

    PropagateConstPtr() noexcept = default;
    PropagateConstPtr(std::nullptr_t) noexcept {}
    explicit PropagateConstPtr(T* object) noexcept : m_holder(object) {}

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    PropagateConstPtr(std::unique_ptr<U>&& object) noexcept : m_holder(object.release())
    {
    }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    PropagateConstPtr(Holder<U>&& object) noexcept : m_holder(std::move(object))
    {
    }

    PropagateConstPtr(PropagateConstPtr&&) noexcept = default;
    PropagateConstPtr& operator=(PropagateConstPtr&&) noexcept = default;
    PropagateConstPtr(const PropagateConstPtr&) = delete;
    PropagateConstPtr& operator=(const PropagateConstPtr&) = delete;

    ~PropagateConstPtr() = default;

    void reset(T* object = nullptr) noexcept { m_holder.reset(object); }

    T* get() noexcept { return m_holder.get(); }
    const T* get() const noexcept { return m_holder.get(); }

    T* operator->() noexcept { return m_holder.get(); }
    const T* operator->() const noexcept { return m_holder.get(); }

    T& operator*() noexcept { return *m_holder.get(); }
    const T& operator*() const noexcept { return *m_holder.get(); }

    explicit operator bool() const noexcept { return m_holder.get() != nullptr; }

    friend bool operator==(const PropagateConstPtr& pointer, std::nullptr_t) noexcept { return !pointer; }
    friend bool operator!=(const PropagateConstPtr& pointer, std::nullptr_t) noexcept { return !!pointer; }

private:
    Holder<T> m_holder;
};

// Also accepted spelling: PropagateConstPtr<UniquePtr<Impl>> is PropagateConstPtr<Impl, UniquePtr>.
template <class T>
class PropagateConstPtr<UniquePtr<T>, UniquePtr> : public PropagateConstPtr<T, UniquePtr>
{
public:
    using PropagateConstPtr<T, UniquePtr>::PropagateConstPtr;
};
}
