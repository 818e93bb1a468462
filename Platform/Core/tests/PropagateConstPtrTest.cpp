#include "Korvel/PropagateConstPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace
{
// The Impl pattern: Impl is incomplete where the owner is declared.
class Owner
{
public:
    explicit Owner(int* destroyed);
    ~Owner();
    int Value() const;
    void SetValue(int value);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

struct Owner::Impl
{
    int* destroyed;
    int value = 0;
    ~Impl() { ++*destroyed; }
};

Owner::Owner(int* destroyed) : m_impl(new Impl{destroyed}) {}
Owner::~Owner() = default;
int Owner::Value() const { return m_impl->value; }
void Owner::SetValue(int value) { m_impl->value = value; }

struct Item
{
    int value = 0;
};
using Pointer = Korvel::PropagateConstPtr<Item, Korvel::UniquePtr>;

static_assert(std::is_same<decltype(std::declval<Pointer&>().operator->()), Item*>::value);
static_assert(std::is_same<decltype(std::declval<const Pointer&>().operator->()), const Item*>::value);
static_assert(std::is_same<decltype(*std::declval<const Pointer&>()), const Item&>::value);
static_assert(std::is_same<decltype(std::declval<const Pointer&>().get()), const Item*>::value);
static_assert(!std::is_copy_constructible<Pointer>::value);
static_assert(std::is_nothrow_move_constructible<Pointer>::value);
// The nested spelling names the same holder.
static_assert(std::is_base_of<Pointer, Korvel::PropagateConstPtr<Korvel::UniquePtr<Item>>>::value);

TEST(PropagateConstPtrTest, OwnerDeletesItsImplExactlyOnce)
{
    int destroyed = 0;
    {
        Owner owner(&destroyed);
        owner.SetValue(4);
        EXPECT_EQ(owner.Value(), 4);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(PropagateConstPtrTest, DestructionClearsThePointerBeforeDeletingTheObject)
{
    struct Probe
    {
        const Korvel::PropagateConstPtr<Probe, Korvel::UniquePtr>* holder = nullptr;
        bool* holderWasEmpty = nullptr;
        ~Probe() { *holderWasEmpty = holder->get() == nullptr; }
    };
    bool holderWasEmpty = false;
    {
        Korvel::PropagateConstPtr<Probe, Korvel::UniquePtr> holder(new Probe);
        holder->holder = &holder;
        holder->holderWasEmpty = &holderWasEmpty;
    }
    EXPECT_TRUE(holderWasEmpty);
}

TEST(PropagateConstPtrTest, MovingTransfersOwnershipAndResetDeletes)
{
    int destroyed = 0;
    struct Counted
    {
        int* destroyed;
        ~Counted() { ++*destroyed; }
    };
    Korvel::PropagateConstPtr<Counted, Korvel::UniquePtr> first(std::make_unique<Counted>(Counted{&destroyed}));
    destroyed = 0;  // the temporary above
    Korvel::PropagateConstPtr<Counted, Korvel::UniquePtr> second(std::move(first));
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    second.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(second == nullptr);
}
}
