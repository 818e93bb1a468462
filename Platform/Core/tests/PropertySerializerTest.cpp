#include <Korvel/Core/PropertySerializer.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/DataOutputString.h>

using Korvel::Core::DataInputString;
using Korvel::Core::DataOutputString;
using Korvel::Core::JsonException;
using Korvel::Core::Property;
using Korvel::Core::PropertySerializer;

namespace
{

Property RoundTrip(const Property& root, bool withRootName)
{
    std::string text;
    PropertySerializer::Serialize(root, DataOutputString::Create(&text), withRootName);
    Property back(withRootName ? "" : root.GetName());
    PropertySerializer::Deserialize(back, DataInputString::Create(&text), withRootName);
    return back;
}

Property Parse(const std::string& text, bool withRootName = false)
{
    Property root("root");
    PropertySerializer::FromJson(root, text, withRootName);
    return root;
}

} // namespace

TEST(PropertySerializerTest, RoundTripKeepsEveryValueTypeApart)
{
    Property root("config");
    root.CreateChildT("int", std::int64_t{5});
    root.CreateChildT("double", 5.0);
    root.CreateChildT("negativeDouble", -0.25);
    root.CreateChildT("bigDouble", 1e300);
    root.CreateChildT("bool", true);
    root.CreateChildT("numberText", "5");
    root.CreateChildT("boolText", "true");
    root.CreateChildT("rational", Property::Rational(30000, 1001));
    root.CreateChildT("wholeRational", Property::Rational(4, 2));
    root.CreateChildT("int64Max", std::numeric_limits<std::int64_t>::max());
    root.CreateChildT("int64Min", std::numeric_limits<std::int64_t>::min());
    root.CreateChildT("bytes", std::string("\xff\x00\x80raw", 6));
    root.Add(Property("empty"));

    for (const bool withRootName : {true, false})
    {
        SCOPED_TRACE(withRootName);
        const Property back = RoundTrip(root, withRootName);
        EXPECT_EQ(back, root);
        EXPECT_EQ(back["double"].GetType(), Property::Type::Double);
        EXPECT_EQ(back["int"].GetType(), Property::Type::Int64);
        EXPECT_EQ(back["numberText"].GetType(), Property::Type::String);
        EXPECT_EQ(back["wholeRational"].GetRational(), Property::Rational(2, 1));
    }
}

TEST(PropertySerializerTest, WritesDocumentedJsonForms)
{
    struct Case
    {
        Property node;
        std::string json;
    };
    Property named("n");
    named.CreateChildT("b", 1);
    named.CreateChildT("a", 2);
    Property anonymous("list");
    anonymous.Add(Property("", 1));
    anonymous.Add(Property("", "x"));
    Property repeated("r");
    repeated.CreateChildT("k", 1);
    repeated.CreateChildT("k", 2);
    Property soleTagName("t");
    soleTagName.CreateChildT("@rational", "not a rational");

    const Case cases[] = {
        {Property("v", 5.0), "5.0"},
        {Property("v", 1), "1"},
        {Property("v", false), "false"},
        {Property("v", "text"), "\"text\""},
        {Property("v", Property::Rational(1, 3)), R"({"@rational":[1,3]})"},
        {Property("v", std::string("\xff", 1)), R"({"@base64":"/w=="})"},
        {Property("v", std::nan("")), "null"},
        {Property("v"), "{}"},
        {named, R"({"b":1,"a":2})"},
        {anonymous, R"([1,"x"])"},
        {repeated, R"({"@children":[{"k":1},{"k":2}]})"},
        {soleTagName, R"({"@children":[{"@rational":"not a rational"}]})"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PropertySerializer::ToJson(c.node, false), c.json);
    }
    EXPECT_EQ(PropertySerializer::ToJson(named, true), R"({"n":{"b":1,"a":2}})");
}

TEST(PropertySerializerTest, KeepsChildOrderPastTenChildren)
{
    Property root("order");
    for (int i = 14; i >= 0; --i)
    {
        root.CreateChildT(std::to_string(i), i);
    }
    const Property back = RoundTrip(root, true);
    ASSERT_EQ(back.Count(), 15u);
    for (std::size_t i = 0; i < back.Count(); ++i)
    {
        EXPECT_EQ(back[i].GetName(), std::to_string(14 - i));
    }
}

TEST(PropertySerializerTest, KeepsEmptyAndDuplicateNames)
{
    Property root("");
    root.CreateChildT("a", 1);
    root.CreateChildT("", 2);
    root.CreateChildT("a", 3);
    root.CreateChildT("", 4);
    Property& nested = root.Add(Property("a"));
    nested.Add(Property("", "x"));
    nested.Add(Property("", "y"));

    const Property back = RoundTrip(root, true);
    EXPECT_EQ(back, root);
    EXPECT_EQ(back["a"].GetInt64(), 1);
    EXPECT_EQ(back[""].GetInt64(), 2);
}

TEST(PropertySerializerTest, ReadsCollectionsAndNull)
{
    const Property list = Parse(R"([1, 2.5, null, {"0": "a", "1": "b"}])");
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_EQ(list[0].GetInt64(), 1);
    EXPECT_EQ(list[1].GetDouble(), 2.5);
    EXPECT_EQ(list[2].GetType(), Property::Type::Node);
    EXPECT_EQ(list[3]["1"].GetString(), "b");
    EXPECT_EQ(Parse("1e2").GetType(), Property::Type::Double);
}

TEST(PropertySerializerTest, RootNameFollowsTheFlag)
{
    EXPECT_EQ(Parse(R"({"config":{"x":1}})", true).GetName(), "config");
    const Property body = Parse(R"({"config":{"x":1}})", false);
    EXPECT_EQ(body.GetName(), "root");
    EXPECT_TRUE(body.ChildExists("config/x"));
}

TEST(PropertySerializerTest, BadTextThrowsJsonExceptionAndKeepsTheRoot)
{
    struct Case
    {
        std::string text;
        bool withRootName;
    };
    const Case cases[] = {
        {"", false},
        {"{", false},
        {"{\"a\":1,}", false},
        {"not json", false},
        {"[1] 2", false},
        {"18446744073709551615", false},
        {R"({"@rational":[1,0]})", false},
        {R"({"@rational":[1]})", false},
        {R"({"@rational":[1.5,2]})", false},
        {R"({"@base64":"!!"})", false},
        {R"({"@children":[{"a":1,"b":2}]})", false},
        {"[1,2]", true},
        {R"({"a":1,"b":2})", true},
        {std::string(600, '[') + std::string(600, ']'), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Property root("keep");
        root.CreateChildT("x", 1);
        const Property before = root;
        try
        {
            PropertySerializer::FromJson(root, c.text, c.withRootName);
            ADD_FAILURE() << "no exception";
        }
        catch (const JsonException& e)
        {
            EXPECT_NE(boost::get_error_info<JsonException::TagParseError>(e), nullptr);
        }
        EXPECT_EQ(root, before);
    }
}
