#include <Korvel/Core/Property.h>

#include <gtest/gtest.h>

using Korvel::Core::GetValue;
using Korvel::Core::MethodIsNotApplicable;
using Korvel::Core::Property;
using Korvel::Core::PropertyException;
using Korvel::Core::WrongTypeIsRequested;

TEST(PropertyTest, TypedValuesAndWrongTypeReads)
{
    Property node("n");
    node = 7;
    EXPECT_EQ(node.GetType(), Property::Type::Int64);
    EXPECT_EQ(GetValue<long long>(node), 7);
    EXPECT_EQ(GetValue<int>(node), 7);
    EXPECT_THROW(node.GetDouble(), WrongTypeIsRequested);
    EXPECT_THROW(node.GetString(), PropertyException);

    node = "text";
    EXPECT_EQ(node.GetType(), Property::Type::String);
    EXPECT_EQ(GetValue<std::string>(node), "text");
    node = 2.5f;
    EXPECT_EQ(node.GetDouble(), 2.5);
    node = Property::Rational(6, 4);
    EXPECT_EQ(GetValue<Property::Rational>(node), Property::Rational(3, 2));
    node = false;
    EXPECT_FALSE(node.GetBool());
    EXPECT_EQ(node.GetName(), "n");

    node = std::int64_t{1} << 40;
    EXPECT_THROW(GetValue<int>(node), WrongTypeIsRequested);
    try
    {
        node.GetString();
    }
    catch (const WrongTypeIsRequested& e)
    {
        EXPECT_EQ(*boost::get_error_info<Korvel::Core::TagRequestedType>(e), "string");
        EXPECT_EQ(*boost::get_error_info<Korvel::Core::TagPropertyType>(e), "int64");
    }
}

TEST(PropertyTest, ChildAccessByKeyIndexAndPath)
{
    Property root("root");
    root.SetChild("resize/mode") = 4;
    root.CreateChildT("dup", 1);
    root.CreateChildT("dup", 2);
    root.CreateChildT("a/b", "literal");

    EXPECT_EQ(root.Count(), 4u);
    EXPECT_EQ(root["resize"]["mode"].GetInt64(), 4);
    EXPECT_EQ(root["resize" + Property::SEPARATOR + "mode"].GetInt64(), 4);
    EXPECT_EQ(root["dup"].GetInt64(), 1);
    EXPECT_EQ(root[2].GetInt64(), 2);
    EXPECT_EQ(root["a/b"].GetString(), "literal");
    EXPECT_TRUE(root.ChildExists("resize/mode"));
    EXPECT_FALSE(root.ChildExists("resize/width"));

    EXPECT_NE(root.FindChild("resize/mode"), root.end());
    EXPECT_EQ(root.FindChild("resize/mode")->GetInt64(), 4);
    EXPECT_EQ(root.FindChild("missing"), root.end());
    EXPECT_EQ(root.FindChild("resize/missing"), root.end());

    EXPECT_THROW(root["missing"], PropertyException);
    EXPECT_THROW(root[99], PropertyException);
    EXPECT_EQ(root.Count(), 4u) << "reads never create children";
}

TEST(PropertyTest, SetChildTAssignsInPlaceOrAppends)
{
    Property root("root");
    root.SetChildT("a", 5);
    root.SetChildT("b", 1);
    root.SetChildT("a", 7);
    ASSERT_EQ(root.Count(), 2u);
    EXPECT_EQ(root[0].GetName(), "a");
    EXPECT_EQ(root[0].GetInt64(), 7);
    EXPECT_EQ(&root.SetChild("b"), &root[1]);
}

TEST(PropertyTest, ValueNodesCannotTakeChildren)
{
    Property root("root", 1);
    EXPECT_THROW(root.Add(Property("x")), MethodIsNotApplicable);
    EXPECT_THROW(root.SetChild("x"), MethodIsNotApplicable);
    try
    {
        root.SetChildT("x", 1);
        ADD_FAILURE();
    }
    catch (const MethodIsNotApplicable& e)
    {
        EXPECT_EQ(*boost::get_error_info<Korvel::Core::TagMethodName>(e), "SetChildT");
        EXPECT_EQ(*boost::get_error_info<Korvel::Core::TagPropertyName>(e), "root");
    }
    Property parent("p");
    parent.SetChild("leaf") = 1;
    EXPECT_THROW(parent.SetChild("leaf/deeper"), MethodIsNotApplicable);

    // Assigning a value to a node with children replaces them.
    parent = "now a value";
    EXPECT_EQ(parent.Count(), 0u);
}

TEST(PropertyTest, ChildReferencesSurviveSiblingsAndAssigningADescendant)
{
    Property root("root");
    Property& first = root.Add(Property("first"));
    for (int i = 0; i < 100; ++i)
    {
        root.Add(Property("sibling", i));
    }
    first.SetChildT("x", 1);
    EXPECT_EQ(root["first/x"].GetInt64(), 1);

    const Property copy = root;
    EXPECT_EQ(copy, root);
    EXPECT_NE(&copy[0], &root[0]) << "copies are deep";

    root = root["first"];
    EXPECT_EQ(root.GetName(), "first");
    EXPECT_EQ(root["x"].GetInt64(), 1);
    Property other = copy;
    other = std::move(other["first"]);
    EXPECT_EQ(other["x"].GetInt64(), 1);
}

TEST(PropertyTest, LifetimeEndsOnlyWithTheNode)
{
    Property root("root");
    Property& object = root.SetChild("object");
    const std::weak_ptr<const void> child = object.SetChild("child").Lifetime();
    const std::weak_ptr<const void> ofObject = object.Lifetime();
    EXPECT_FALSE(child.expired());

    Property moved(std::move(root["object"]));
    object = Property("other");
    EXPECT_FALSE(ofObject.expired()) << "moving or assigning content keeps the node";
    EXPECT_FALSE(child.expired()) << "the child moved along";

    moved = 5; // a value replaces the children
    EXPECT_TRUE(child.expired());
    root.Clear();
    EXPECT_TRUE(ofObject.expired());
}
