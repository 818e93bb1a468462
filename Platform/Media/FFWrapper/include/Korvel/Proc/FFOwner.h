#pragma once

#include <utility>

namespace Korvel::Proc
{
// Sole owner of one FFmpeg object, freed by `Free` (a function taking T**, as most FFmpeg free
// functions do, which also clears the pointer). Movable, not copyable.
template <class T, void (*Free)(T**)>
class FFOwner
{
public:
    FFOwner() noexcept = default;
    // Adopts `object` (may be null).
    explicit FFOwner(T* object) noexcept : m_object(object) {}
    FFOwner(FFOwner&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    FFOwner& operator=(FFOwner&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    FFOwner(const FFOwner&) = delete;
    FFOwner& operator=(const FFOwner&) = delete;
    ~FFOwner() { reset(); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    // The address of the held pointer, for FFmpeg calls that allocate into T** (the previous
    // object is freed first).
    T** out() noexcept
    {
        reset();
        return &m_object;
    }
    T* release() noexcept { return std::exchange(m_object, nullptr); }
    void reset(T* object = nullptr) noexcept
    {
        T* previous = std::exchange(m_object, object);
        if (previous)
            Free(&previous);
    }

private:
    T* m_object = nullptr;
};
}
