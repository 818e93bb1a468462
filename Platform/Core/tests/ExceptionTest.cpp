#include <Korvel/Exception.h>

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include <Korvel/Core/Exceptions.h>

namespace
{

template <class E>
void ExpectMessageThenStack(const E& original)
{
    const E withStack = Korvel::AddStack(original);
    const std::string text = withStack.what();
    const std::string prefix = std::string(original.what()) + "\n";
    ASSERT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_GT(text.size(), prefix.size()) << "stack text expected after the newline";
}

} // namespace

TEST(ExceptionTest, AddStackOnStandardErrorsAppendsNewlineAndStack)
{
    ExpectMessageThenStack(std::runtime_error("Muxer is not opened"));
    ExpectMessageThenStack(std::logic_error("Empty providers list!"));
    ExpectMessageThenStack(std::invalid_argument(""));
    ExpectMessageThenStack(std::domain_error("Unsupported RVM Project version"));
}

TEST(ExceptionTest, AddStackOnKorvelExceptionReturnsTheSameObject)
{
    const Korvel::Core::IOException original("disk full");
    const Korvel::Core::IOException& result = Korvel::AddStack(original);
    EXPECT_EQ(&result, &original);
    const std::string* stack = boost::get_error_info<Korvel::TagCallStack>(original);
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->empty());
    EXPECT_STREQ(original.what(), "disk full");
}

TEST(ExceptionTest, AddStackOnOtherStandardErrorsAttachesTheStackTag)
{
    const auto extended = Korvel::AddStack(std::bad_alloc());
    const std::bad_alloc& asBadAlloc = extended;
    EXPECT_NE(asBadAlloc.what(), nullptr);
    EXPECT_NE(boost::get_error_info<Korvel::TagCallStack>(extended), nullptr);
}

TEST(ExceptionTest, ThrownExceptionKeepsDescriptionTagsAndHierarchy)
{
    try
    {
        boost::throw_exception(Korvel::AddStack(Korvel::Core::WrongTypeIsRequested()
                                                << Korvel::TagDescription("wrong") << Korvel::TagFilename("f.json")),
                               BOOST_CURRENT_LOCATION);
    }
    catch (const Korvel::Core::PropertyException& e)
    {
        EXPECT_STREQ(e.what(), "wrong");
        EXPECT_EQ(Korvel::GetDescription(e), "wrong");
        EXPECT_EQ(*boost::get_error_info<Korvel::TagFilename>(e), "f.json");
        EXPECT_NE(boost::get_error_info<Korvel::TagCallStack>(e), nullptr);
        EXPECT_NE(dynamic_cast<const Korvel::Exception*>(&e), nullptr);
        return;
    }
    ADD_FAILURE() << "not caught as PropertyException";
}

TEST(ExceptionTest, WhatWithoutDescriptionNamesTheClass)
{
    const Korvel::Core::JsonException e;
    EXPECT_STREQ(e.what(), "Korvel::Core::JsonException");
    EXPECT_EQ(Korvel::GetDescription(e), "");
}
