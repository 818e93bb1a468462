/*
 * Drives SerializerProperty, which reads and writes a Property tree held by the caller, and checks
 * both the values read back and the nodes left in the tree. An object passed to Set writes its
 * fields through its own Serialize; the tree then holds its class identifier under "name" and its
 * fields under "data", and Get hands them to Deserialize. Point and Anonymous are the objects sent
 * down this path, one with an identifier and one without. The last test takes real format settings
 * through JSON and back. Each test builds its own root, so their order does not matter.
 */
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
using Core::Property;

namespace
{
class Point : public ISerializable
{
public:
    static const std::string CLASS_ID;
    const std::string& GetClassId() const override { return CLASS_ID; }
    void Serialize(const boost::intrusive_ptr<ISerializer>& s) const override
    {
        s->Set("x", x);
        s->Set("label", label);
    }
    void Deserialize(const boost::intrusive_ptr<const ISerializer>& s) override
    {
        // The field's current value serves as the default, so a key missing from the tree leaves
        // that field as it was.
        x = s->Get("x", x);
        label = s->Get("label", label);
    }
    long long x = 0;
    std::string label;
};
const std::string Point::CLASS_ID = "point";

// Does not override GetClassId, so it stands for objects stored with an empty identifier. It
// writes the single key "v" and reads nothing back.
class Anonymous : public ISerializable
{
public:
    void Serialize(const boost::intrusive_ptr<ISerializer>& s) const override { s->Set("v", 1); }
    void Deserialize(const boost::intrusive_ptr<const ISerializer>&) override {}
};
} // namespace

TEST(Serializer, RootWithoutNameOrDataWritesDirectlyAndReportsItsName)
{
    Property root("PhotoCoreDump");
    // The root has neither "name" nor "data", so keys become its direct children and the class
    // identifier falls back to the node's own name.
    auto s = SerializerProperty::Create(root);
    EXPECT_EQ("PhotoCoreDump", s->GetClassId());
    s->Set("a", 5);
    // A repeated key replaces the value in its node, which is why six calls leave five children.
    s->Set("a", 7);
    s->Set("b", "text");
    s->Set("c", true);
    s->Set("d", 2.5);
    s->Set("e", boost::rational<long long>(30000, 1001));
    ASSERT_EQ(5u, root.Count());
    EXPECT_EQ("a", root[0].GetName()); // rewritten in place
    EXPECT_EQ(7, root["a"].GetInt64());
    // A string literal converts to bool more readily than to std::string in overload resolution,
    // so without care for literals this would be stored as true.
    EXPECT_EQ(Property::Type::String, root["b"].GetType()); // a literal is text, not bool
    EXPECT_EQ("text", s->Get("b", "default"));
    EXPECT_TRUE(s->Get("c", false));
    EXPECT_DOUBLE_EQ(2.5, s->Get("d", 0.0));
    EXPECT_EQ(boost::rational<long long>(30000, 1001), s->Get("e", boost::rational<long long>()));
    // A missing key yields the default, and the next check shows that asking did not create it.
    EXPECT_EQ(3, s->Get("missing", 3));
    EXPECT_FALSE(s->Exists("missing"));
}

TEST(Serializer, ObjectsAreStoredUnderNameAndDataAndReadBack)
{
    Property root("root");
    Point point;
    point.x = 42;
    point.label = "here";
    // Each temporary serializer is gone after its statement; the values stay because they live in
    // the tree.
    SerializerProperty::Create(root)->Set("p", point);
    SerializerProperty::Create(root)->Set("anon", Anonymous());

    EXPECT_EQ("point", root["p"]["name"].GetString());
    EXPECT_EQ(42, root["p"]["data"]["x"].GetInt64());
    EXPECT_EQ("", root["anon"]["name"].GetString()); // empty identifier still written

    Point read;
    auto s = SerializerProperty::Create(root);
    ASSERT_TRUE(s->Get("p", read));
    EXPECT_EQ(42, read.x);
    EXPECT_EQ("here", read.label);
    EXPECT_EQ("point", s->GetItem("p")->GetClassId());

    Point untouched;
    untouched.x = 9;
    // False means nothing was found, and the target keeps its old contents, here x = 9.
    EXPECT_FALSE(s->Get("absent", untouched));
    EXPECT_EQ(9, untouched.x);
    // Absent objects and collections come back as null, not as an exception, so callers test the
    // pointer before using it.
    EXPECT_EQ(nullptr, s->GetItem("absent"));
    EXPECT_EQ(nullptr, s->GetCollection("absent"));
}

TEST(Serializer, NodeWithNameButNoDataIsReadFromItself)
{
    Property node("node");
    node.SetChildT("name", std::string("cls"));
    node.SetChildT("k", 4);
    // With no "data" child to step into, keys are looked up beside "name" in the node itself.
    auto s = SerializerProperty::Create(node);
    EXPECT_EQ("cls", s->GetClassId());
    EXPECT_EQ(4, s->Get("k", 0));
}

TEST(Serializer, GetAsDoubleAcceptsIntegersAndDoublesOnly)
{
    Property root("root");
    auto s = SerializerProperty::Create(root);
    s->Set("i", 3);
    s->Set("d", 1.25);
    s->Set("t", "x");
    EXPECT_DOUBLE_EQ(3.0, s->GetAsDouble("i", 0.5));
    EXPECT_DOUBLE_EQ(1.25, s->GetAsDouble("d", 0.5));
    // "x" is the text stored under "t", not a key, so this is the missing-key case and gives the
    // default.
    EXPECT_DOUBLE_EQ(0.5, s->GetAsDouble("x", 0.5));
    // The default covers only a missing key; a value of the wrong type throws instead of being
    // hidden by 0.5.
    EXPECT_THROW(s->GetAsDouble("t", 0.5), Core::WrongTypeIsRequested);
}

TEST(Serializer, WritingAnObjectOverAPlainValueThrowsMethodIsNotApplicable)
{
    Property root("root");
    auto s = SerializerProperty::Create(root);
    // "k" now holds a plain value, and such a node cannot take the children an object needs. The
    // other direction is allowed: a plain value may replace an object.
    s->Set("k", 1);
    EXPECT_THROW(s->Set("k", Point()), Core::MethodIsNotApplicable);
    EXPECT_THROW(s->AddItem("k"), Core::MethodIsNotApplicable);
}

TEST(Serializer, AnObjectWrittenOverAnotherKeepsNoneOfItsKeys)
{
    Property root("root");
    auto s = SerializerProperty::Create(root);
    Point point;
    point.label = "old";
    s->Set("p", point);
    // Anonymous writes only "v", so "label" would still be found below "data" if the old object
    // were not cleared first.
    s->Set("p", Anonymous());

    EXPECT_EQ("", s->GetItem("p")->GetClassId());
    EXPECT_FALSE(s->GetItem("p")->Exists("label"));
    EXPECT_EQ(1, s->GetItem("p")->Get("v", 0));
    EXPECT_EQ(2u, root["p"].Count()); // "name" and "data" only
}

// Serializers opened inside an object that a later write replaces must not reach the freed nodes.
TEST(Serializer, SerializersInsideAReplacedObjectThrowInsteadOfTouchingFreedNodes)
{
    // Pairs a text for failure messages with a write that replaces "p" through the serializer it
    // is given.
    const std::pair<const char*, std::function<void(ISerializer&)>> overwrites[] = {
        {"a value", [](ISerializer& s) { s.Set("p", 5); }},
        {"another object", [](ISerializer& s) { s.Set("p", Anonymous()); }},
    };
    for (const auto& [what, overwrite] : overwrites)
    {
        Property root("root");
        auto s = SerializerProperty::Create(root);
        s->Set("p", Point());
        // From here four serializers are opened at different depths inside "p": the object, a
        // child item, a collection and its first element. All must exist before the overwrite,
        // since the test is about what they do afterwards.
        const auto item = s->GetItem("p");
        const auto nested = item->AddItem("inner");
        const auto list = item->SetCollection("list");
        // Set on a collection appends an element, which gives index 0 something to open.
        list->Set("v", 1);
        const auto element = (*list)[0];

        overwrite(*s);

        EXPECT_THROW(item->Set("x", 1), Core::PropertyException) << what;
        EXPECT_THROW(item->Get("x", 0), Core::PropertyException) << what;
        EXPECT_THROW(nested->Set("x", 1), Core::PropertyException) << what;
        EXPECT_THROW(list->AddItem(), Core::PropertyException) << what;
        // Reads have to throw just as writes do, because they too would touch the removed nodes.
        EXPECT_THROW(list->Count(), Core::PropertyException) << what;
        EXPECT_THROW(element->Exists("v"), Core::PropertyException) << what;
        EXPECT_TRUE(s->Exists("p")) << what; // the serializer that wrote is untouched
        s->Set("q", 2);
        EXPECT_EQ(2, s->Get("q", 0)) << what;
    }
}

TEST(Serializer, CollectionsAppendElementsInOrder)
{
    Property root("root");
    auto s = SerializerProperty::Create(root);
    auto list = s->SetCollection("list");
    // On a collection each Set appends a new element holding just that key, so using "v" twice
    // gives two elements, not one rewritten value. With the point and the AddItem element the
    // total is four.
    list->Set("v", 1);
    list->Set("v", 1);
    Point point;
    point.x = 5;
    list->Set("P", point);
    list->AddItem()->Set("w", 2);

    ASSERT_EQ(4u, list->Count());
    EXPECT_EQ(1u, root["list"][0].Count());
    EXPECT_EQ(1, (*list)[1]->Get("v", 0));
    auto element = (*list)[2];
    // The element only wraps the point under "P" and has no identifier of its own; "point" is
    // found one level further down.
    EXPECT_EQ("", element->GetClassId());
    EXPECT_EQ("point", element->GetItem("P")->GetClassId());
    Point read;
    ASSERT_TRUE(element->Get("P", read));
    EXPECT_EQ(5, read.x);
    EXPECT_EQ(2, (*list)[3]->Get("w", 0));
    EXPECT_EQ(4u, s->GetCollection("list")->Count());
}

// The worked example: JPEG and TIFF settings in a FormatSettingsCollection survive JSON, are
// recreated by class identifier, and equal the originals.
TEST(Serializer, FormatSettingsCollectionRoundTripsThroughJson)
{
    std::vector<IFormatSettings::Ptr> original = {new JpegFormatSettings(1), new TiffFormatSettings("packbits")};
    Property root("root");
    // The serializer that opens the collection is a temporary, while the collection goes on being
    // used in the loop, so it must not depend on the caller keeping its parent.
    auto collection = SerializerProperty::Create(root)->SetCollection(IFormatSettings::FORMAT_SETTINGS);
    for (const auto& settings : original)
        collection->Set(IFormatSettings::FORMAT_SETTING, *settings);

    EXPECT_EQ("jpegFormatSettings", root["FormatSettingsCollection"][0]["FormatSetting"]["name"].GetString());
    EXPECT_EQ(1, root["FormatSettingsCollection"][0]["FormatSetting"]["data"][Conf::IFormatCodec::TAG_QUALITY].GetInt64());
    EXPECT_EQ("packbits", root["FormatSettingsCollection"][1]["FormatSetting"]["data"]["compression_algo"].GetString());

    // Reading into a second tree ensures that the values compared below have passed through the
    // JSON text.
    Property reread("root");
    Core::PropertySerializer::FromJson(reread, Core::PropertySerializer::ToJson(root, true), true);
    const auto readCollection = SerializerProperty::Create(reread)->GetCollection(IFormatSettings::FORMAT_SETTINGS);
    ASSERT_TRUE(readCollection);
    ASSERT_EQ(2u, readCollection->Count());
    for (std::uint64_t i = 0; i < readCollection->Count(); ++i)
    {
        const auto element = (*readCollection)[i];
        // The identifier has to be read first: it selects the concrete settings type, and only
        // then is there an object for Get to fill. For element 0 it is "jpegFormatSettings".
        auto settings = IFormatSettings::CreateFormatSettings(element->GetItem(IFormatSettings::FORMAT_SETTING)->GetClassId());
        ASSERT_TRUE(element->Get(IFormatSettings::FORMAT_SETTING, *settings));
        EXPECT_TRUE(*settings == *original[i]) << i;
    }
}
