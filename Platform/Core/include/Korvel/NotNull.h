#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Korvel
{
template <class Pointer>
class NotNull;

// A shared pointer that is never null: building or assigning it from null throws
// std::logic_error. It is copied rather than moved, so a moved-from value still holds.
template <class T>
class NotNull<std::shared_ptr<T>>
{
public:
    using element_type = T;
    using pointer_type = std::shared_ptr<T>;

    NotNull(std::shared_ptr<T> pointer)
        : m_pointer(Checked(std::move(pointer)))
    {
    }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    NotNull(std::shared_ptr<U> pointer)
        : m_pointer(Checked(std::shared_ptr<T>(std::move(pointer))))
    {
    }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    NotNull(const NotNull<std::shared_ptr<U>>& other)
        : m_pointer(other.get())
    {
    }

    NotNull(std::nullptr_t) = delete;
    NotNull(const NotNull&) = default;
    NotNull& operator=(const NotNull&) = default;

    NotNull& operator=(std::shared_ptr<T> pointer)
    {
        m_pointer = Checked(std::move(pointer));
        return *this;
    }

    const std::shared_ptr<T>& get() const noexcept { return m_pointer; }
    T* operator->() const noexcept { return m_pointer.get(); }
    T& operator*() const noexcept { return *m_pointer; }

    operator const std::shared_ptr<T>&() const noexcept { return m_pointer; }

    template <class U,
              class = std::enable_if_t<!std::is_same<U, T>::value && std::is_convertible<T*, U*>::value>>
    operator std::shared_ptr<U>() const
    {
        return m_pointer;
    }

    explicit operator bool() const noexcept { return true; }

private:
    static std::shared_ptr<T> Checked(std::shared_ptr<T> pointer)
    {
        if (!pointer)
            throw std::logic_error("NotNull can not initialized by null");
        return pointer;
    }

    std::shared_ptr<T> m_pointer;
};

template <class T, class U>
bool operator==(const NotNull<std::shared_ptr<T>>& left, const NotNull<std::shared_ptr<U>>& right)
{
    return left.get() == right.get();
}

template <class T, class U>
bool operator!=(const NotNull<std::shared_ptr<T>>& left, const NotNull<std::shared_ptr<U>>& right)
{
    return left.get() != right.get();
}

template <class T, class U>
bool operator<(const NotNull<std::shared_ptr<T>>& left, const NotNull<std::shared_ptr<U>>& right)
{
    return left.get() < right.get();
}

template <class T, class U>
bool operator==(const NotNull<std::shared_ptr<T>>& left, const std::shared_ptr<U>& right)
{
    return left.get() == right;
}

template <class T, class U>
bool operator==(const std::shared_ptr<U>& left, const NotNull<std::shared_ptr<T>>& right)
{
    return left == right.get();
}

template <class T, class U>
bool operator!=(const NotNull<std::shared_ptr<T>>& left, const std::shared_ptr<U>& right)
{
    return left.get() != right;
}

template <class T, class U>
bool operator!=(const std::shared_ptr<U>& left, const NotNull<std::shared_ptr<T>>& right)
{
    return left != right.get();
}
}
