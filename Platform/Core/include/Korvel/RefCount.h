#pragma once

// Intrusive reference counting for framework objects held in boost::intrusive_ptr.
//
// A new object starts with a count of 0; wrapping it in an intrusive_ptr takes the first
// reference, so a factory returns `boost::intrusive_ptr<T>(new T)` and the caller owns one
// reference. The last Release deletes the object.
//
// Interfaces derive virtually from IRefCountable, so a class may implement several of them
// and still own exactly one counter:
//
//   class IFoo : public virtual Korvel::IRefCountable { ... };
//   class IBar : public virtual Korvel::IRefCountable { ... };
//   class FooBar final : public Korvel::RefCounted<IFoo, IBar> { ... };
//
// or, where a helper base does not fit, put KORVEL_REFCOUNT_IMPL into the class body.

#include <atomic>

#include <boost/intrusive_ptr.hpp>

namespace Korvel
{

class IRefCountable
{
public:
    virtual ~IRefCountable() = default;

    // Each returns the count after the operation. They are const so that pointers to const
    // objects (boost::intrusive_ptr<const T>) can share ownership too.
    virtual long AddRef() const = 0;
    virtual long GetRefCount() const = 0;
    virtual long Release() const = 0;
};

// Thread-safe counter that an IRefCountable implementation keeps as a member.
// Release() only counts down; deleting the owner at 0 is the owner's job (see RefCounted).
class RefCountImpl
{
public:
    RefCountImpl() noexcept = default;
    // A copied object is a new object: its count starts again at 0.
    RefCountImpl(const RefCountImpl&) noexcept {}
    RefCountImpl& operator=(const RefCountImpl&) noexcept { return *this; }

    long AddRef() noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    long Release() noexcept { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    long GetRefCount() const noexcept { return m_count.load(std::memory_order_acquire); }

private:
    std::atomic<long> m_count{0};
};

// Implements IRefCountable for a class deriving from one or more interfaces.
template <class... Bases>
class RefCounted : public Bases...
{
public:
    using Bases::Bases...;
    RefCounted() = default;

    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override
    {
        const long count = m_refCount.Release();
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

private:
    mutable RefCountImpl m_refCount;
};

inline void intrusive_ptr_add_ref(const IRefCountable* object)
{
    object->AddRef();
}

inline void intrusive_ptr_release(const IRefCountable* object)
{
    object->Release();
}

} // namespace Korvel

// Implements IRefCountable inside a class body. Leaves the access at private.
#define KORVEL_REFCOUNT_IMPL                                                                       \
public:                                                                                            \
    long AddRef() const override { return m_korvelRefCount.AddRef(); }                           \
    long GetRefCount() const override { return m_korvelRefCount.GetRefCount(); }                 \
    long Release() const override                                                                \
    {                                                                                              \
        const long korvelCount = m_korvelRefCount.Release();                                     \
        if (korvelCount == 0)                                                                      \
        {                                                                                          \
            delete this;                                                                           \
        }                                                                                          \
        return korvelCount;                                                                        \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    mutable ::Korvel::RefCountImpl m_korvelRefCount;
