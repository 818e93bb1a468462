// The serializer helper: objects as JSON text, and the tree form of a face.

#include <Korvel/PhotoCore/ReflectionSerializer.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::PhotoCore;
using CoreUtil::SerializerHelper;
using Face = Proc::Face;

namespace
{
// Sends objects through a property tree, and in one test on through JSON text, then reads them
// back and compares. A SerializerProperty made over a Core::Property writes into that same
// property, which is why the tests can inspect or rearrange the tree between writing and reading.
// This class is the edge case of an object that adds nothing to its tree.
class WritesNothing final : public PhotoUtil::ISerializable
{
public:
    const std::string& GetClassId() const override
    {
        // Static because the method returns a reference, which must outlive the call.
        static const std::string id = "nothing";
        return id;
    }
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>&) const override {}
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>&) override {}
};

Face::FaceItemBase Points(std::initializer_list<std::pair<int, int>> points)
{
    Face::FaceItemBase item;
    for (const auto& [x, y] : points)
        item.push_back(Face::Point{x, y});
    return item;
}

Face SampleFace()
{
    // The point coordinates run from 1 to 22 in order, some negated, so a swapped group, a swapped
    // left and right part or a lost sign breaks the equality check. The second nose part is empty
    // on purpose to cover an empty set inside a filled group.
    return Face(Face::Outline(Points({{1, 2}, {3, 4}, {-5, 6}})), Face::Eyebrows(Points({{7, 8}}), Points({{9, 10}})),
                Face::Nose(Points({{11, 12}, {13, 14}}), Points({})), Face::Eyes(Face::Eye(Points({{15, 16}})),
                                                                            Face::Eye(Points({{17, 18}}))),
                Face::Mouth(Points({{19, 20}}), Points({{21, -22}})), Face::Frame{{-1, -2}, {300, 400}});
}
}

TEST(PicCoreBlocksSerializer, SerializeToStringGivesTheObjectsTreeAsJson)
{
    SettingsBrush brush;
    brush.size = 31;
    brush.smooth = 40;
    brush.index = 92;
    const std::string text = SerializerHelper::SerializeToString(brush);

    Core::Property root;
    Core::PropertySerializer::FromJson(root, text, true);
    SettingsBrush read;
    read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(read.size, 31u);
    EXPECT_EQ(read.smooth, 40u);
    EXPECT_EQ(read.index, 92);

    // The expected text comes from a bare property with the same flag, so the check does not
    // depend on how the JSON is laid out.
    EXPECT_EQ(SerializerHelper::SerializeToString(WritesNothing()), Core::PropertySerializer::ToJson(Core::Property(""), true));
}

TEST(PicCoreBlocksSerializer, AFaceRoundTripsThroughItsTree)
{
    Core::Property root("face");
    SerializerHelper::Serialize(PhotoUtil::SerializerProperty::Create(root), SampleFace());
    // The round trip alone would still pass if writer and reader both changed a key; this pins the
    // names.
    for (const char* key : {"OUTLINE", "EYEBROWS", "NOSE", "EYES", "MOUTH", "FRAME"})
        EXPECT_TRUE(root.ChildExists(key)) << key;

    Face read;
    SerializerHelper::Deserialize(PhotoUtil::SerializerProperty::Create(root), read);
    EXPECT_EQ(read, SampleFace());
    EXPECT_EQ(read.GetFrame().first.x, -1);
    EXPECT_EQ(read.GetFrame().second.y, 400);
}

TEST(PicCoreBlocksSerializer, MissingGroupsReadAsEmpty)
{
    Core::Property full("face");
    SerializerHelper::Serialize(PhotoUtil::SerializerProperty::Create(full), SampleFace());
    // Only the outline survives.
    Core::Property partial("face");
    Core::Property outlineOnly("face");
    SerializerHelper::Serialize(PhotoUtil::SerializerProperty::Create(outlineOnly),
                                Face(Face::Outline(Points({{1, 2}, {3, 4}, {-5, 6}})), {}, {}, {}, {}, {}));
    // Copying just this child leaves the other five groups absent, not present and empty.
    partial.SetChild("OUTLINE") = outlineOnly["OUTLINE"];

    // Starts from a full face so that anything the read fails to clear shows up: the frame's
    // second x has to go from 300 to 0.
    Face read = SampleFace();
    SerializerHelper::Deserialize(PhotoUtil::SerializerProperty::Create(partial), read);
    EXPECT_EQ(read, Face(Face::Outline(Points({{1, 2}, {3, 4}, {-5, 6}})), {}, {}, {}, {}, {}));
    EXPECT_EQ(read.GetFrame().second.x, 0);

    // Holds a point beforehand, so an empty result can only come from the read.
    Face::FaceItemBase item = Points({{1, 1}});
    SerializerHelper::Deserialize(PhotoUtil::SerializerProperty::Create(partial), item);
    EXPECT_TRUE(item.empty()) << "a node without CONTOUR is an empty point set";
}
