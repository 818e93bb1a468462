#include "Korvel/NotNull.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
struct Base
{
    virtual ~Base() = default;
    int value = 1;
};
struct Derived : Base
{
};

TEST(NotNullTest, NullThrowsLogicErrorWithTheFixedText)
{
    const auto expectThrows = [](auto build) {
        try
        {
            build();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
        }
    };
    expectThrows([] { Korvel::NotNull<std::shared_ptr<Base>> pointer(std::shared_ptr<Base>{}); });
    expectThrows([] { Korvel::NotNull<std::shared_ptr<Base>> pointer(std::shared_ptr<Derived>{}); });
    expectThrows([] {
        Korvel::NotNull<std::shared_ptr<Base>> pointer(std::make_shared<Base>());
        pointer = std::shared_ptr<Base>{};
    });
}

TEST(NotNullTest, GivesAccessToTheSharedObject)
{
    auto derived = std::make_shared<Derived>();
    Korvel::NotNull<std::shared_ptr<Base>> pointer(derived);
    pointer->value = 5;
    EXPECT_EQ((*pointer).value, 5);
    EXPECT_EQ(pointer.get(), derived);
    EXPECT_TRUE(pointer == std::shared_ptr<Base>(derived));

    const std::shared_ptr<Base>& asShared = pointer;
    EXPECT_EQ(asShared.use_count(), 2);

    Korvel::NotNull<std::shared_ptr<Derived>> narrow(derived);
    Korvel::NotNull<std::shared_ptr<Base>> widened(narrow);
    std::shared_ptr<Base> converted = narrow;
    EXPECT_EQ(widened.get(), converted);
}

TEST(NotNullTest, StaysValidAfterBeingMovedFrom)
{
    Korvel::NotNull<std::shared_ptr<Base>> source(std::make_shared<Base>());
    Korvel::NotNull<std::shared_ptr<Base>> target(std::move(source));
    EXPECT_NE(source.get(), nullptr);
    EXPECT_EQ(source, target);
}
}
