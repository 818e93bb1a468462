#include <Korvel/RefCount.h>

#include <gtest/gtest.h>

namespace
{

class IFirst : public virtual Korvel::IRefCountable
{
public:
    virtual int First() const = 0;
};

class ISecond : public virtual Korvel::IRefCountable
{
public:
    virtual int Second() const = 0;
};

int g_destroyed = 0;

class Both final : public Korvel::RefCounted<IFirst, ISecond>
{
public:
    ~Both() override { ++g_destroyed; }
    int First() const override { return 1; }
    int Second() const override { return 2; }
};

class WithMacro final : public IFirst
{
public:
    ~WithMacro() override { ++g_destroyed; }
    int First() const override { return 3; }
    KORVEL_REFCOUNT_IMPL
};

} // namespace

TEST(RefCountTest, OneCounterAcrossInterfacesAndDeletionAtZero)
{
    g_destroyed = 0;
    {
        boost::intrusive_ptr<Both> object(new Both);
        EXPECT_EQ(object->GetRefCount(), 1);
        boost::intrusive_ptr<IFirst> first = object;
        boost::intrusive_ptr<const ISecond> second(object.get());
        EXPECT_EQ(object->GetRefCount(), 3);
        object.reset();
        first.reset();
        EXPECT_EQ(second->GetRefCount(), 1);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);

    {
        boost::intrusive_ptr<IFirst> object(new WithMacro);
        EXPECT_EQ(object->First(), 3);
        EXPECT_EQ(object->GetRefCount(), 1);
    }
    EXPECT_EQ(g_destroyed, 2);
}
