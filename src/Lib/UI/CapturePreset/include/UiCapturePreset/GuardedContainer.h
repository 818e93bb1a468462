#pragma once

#include <QObject>
#include <QPointer>

#include <type_traits>

namespace Korvel::Rv::CapturePreset
{
// A pointer that reads as null once the object it points to is gone.
template <class T, class Enable = void>
class GuardedContainer;

// For QObject types: a guarded pointer with the semantics of QPointer.
template <class T>
class GuardedContainer<T, std::enable_if_t<std::is_base_of<QObject, T>::value>>
{
public:
    explicit GuardedContainer(T* object = nullptr)
        : m_object(object)
    {
    }

    T* Get() const { return m_object.data(); }
    explicit operator bool() const { return !m_object.isNull(); }

private:
    QPointer<T> m_object;
};
}
