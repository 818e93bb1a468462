/*
 * Covers what is specific to each kind of shape and to the handle that owns it: the JSON it writes
 * and reads, the creator table that maps class ids to kinds, and the sharing or cloning of shapes
 * between handles. One table describes each kind with its fields filled in and the keys it must
 * write. From there a shape goes to JSON, back through the creator lookup into a new handle, and
 * to JSON again. Reading into an existing shape is tested apart, because it merges with what the
 * shape already holds.
 */
#include "ShapeTestSupport.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace ShapeTest;

// Written by every kind ahead of its own keys. The lists are compared as vectors, so the order
// counts as well as the names.
const std::vector<std::string> kShapeKeys{
    "Index", "Visible", "Saved", "InfoTypeBaseToolName", "PresetID", "ZValue", "ChangeType", "ToolName",
    "PreserveToolId", "PositionX", "PositionY", "RotationAngle", "PositionDefault", "TextColor", "OutlineColor", "Opacity"};
// Shared by the kinds that draw a stroke, and placed between the common keys and those of the kind
// itself.
const std::vector<std::string> kStrokeKeys{"Thickness", "OutlineThickness", "Style"};

// Appends the parts to the common keys in the order given, so a row must list them in the order in
// which its kind writes them.
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> keys = kShapeKeys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// Every attribute of the common part away from its default.
void SetCommonFields(ShapeInfoBase& shape)
{
    shape.SetIndex(7);
    shape.SetVisible(false);
    shape.SetSaved(true);
    shape.SetPresetId("preset-3");
    shape.SetZValue(150.5);
    shape.SetChangeType(4);
    // Differs from the tool the rows construct their shapes with, so mixing up the two stored tool
    // names would be caught.
    shape.SetCurrentTool(IToolsId::TILTSHIFT_CUSTOM);
    shape.SetPreserveToolIdOnUndo(true);
    shape.GetPosition() = PositionType(0.2, 0.3, -45.0, false);
}

void SetColours(RenderingTypeBase& settings)
{
    // All components differ, so swapped channels or colours stored under each other's key cannot
    // go unnoticed.
    settings.color = Proc::Color(10, 20, 30, 40);
    settings.outlineColor = Proc::Color(200, 100, 50, 25);
    settings.opacity = 128;
}

void SetStroke(LineInfoBaseDetails::RenderingTypeLineBase& stroke)
{
    stroke.thickness = 5;
    stroke.outlineThickness = 1.5;
    stroke.style = 3;
}

template <class Line>
void SetLine(Line& s)
{
    SetColours(s);
    SetStroke(s);
    s.length = 0.6;
}

template <class Box>
void SetBox(Box& s)
{
    s.width = 0.35;
    s.height = 0.45;
}

// What is expected of one kind. The shape comes from a function, so building it happens inside the
// test loop, where the trace names the kind.
struct KindRow
{
    const char* classId;
    ShapeType type;
    std::function<ShapeInfo()> make;
    std::vector<std::string> keys;
};

// One row per kind. The callbacks take their settings as auto because each kind has its own
// settings type; the shared setters above work on the base types or are templates for the same
// reason.
std::vector<KindRow> KindRows()
{
    const auto tool = IToolsId::SHAPE_LINE;
    return {
        {"ArrowInfo", SHAPE_TYPE_ARROW,
         [=] {
             return MakeShape<ArrowInfo>(tool, [](auto& s) {
                 SetLine(s);
                 s.headType = 3;
                 s.tailType = 1;
             });
         },
         Keys({kStrokeKeys, {"Length", "ArrowTypeHead", "ArrowTypeTail"}})},
        {"BalloonInfo", SHAPE_TYPE_BALLOON,
         [=] {
             return MakeShape<BalloonInfo>(tool, [](auto& s) {
                 SetColours(s);
                 SetBox(s);
                 s.adjustSizeByText = true;
             });
         },
         Keys({{"Width", "Height", "AdjustSizeByText"}})},
        {"EllipseInfo", SHAPE_TYPE_ELLIPSE,
         [=] {
             return MakeShape<EllipseInfo>(tool, [](auto& s) {
                 SetColours(s);
                 SetStroke(s);
                 SetBox(s);
             });
         },
         Keys({kStrokeKeys, {"Width", "Height"}})},
        {"ForegroundInfo", SHAPE_TYPE_FOREGROUND,
         [=] {
             return MakeShape<ForegroundInfo>(tool, [](auto& s) {
                 SetColours(s);
                 // Different values per axis, so writing one of them twice would fail.
                 s.scale = ScaleType(2.0, 3.0);
                 s.smooth = 1;
                 s.morph = 2;
                 s.adapt = 3;
                 s.inUse = true;
             });
         },
         Keys({{"Scale", "Smooth", "Morph", "Adapt", "InUse"}})},
        {"LassoInfo", SHAPE_TYPE_LASSO,
         [=] {
             return MakeShape<LassoInfo>(tool, [](auto& s) {
                 SetColours(s);
                 s.activeLasso = 1;
                 s.activePoint = 0;
                 LassoInfoDetails::Lasso first;
                 // A negative coordinate and one point with each button flag, so sign, flag and
                 // point order all have to survive.
                 first.points = {{1, 2, false}, {-3, 4, true}};
                 LassoInfoDetails::Lasso second;
                 // The second lasso has no points, which covers an empty list in the round trip,
                 // and it is the one the active index refers to.
                 second.isMinus = true;
                 s.lassos = {first, second};
             });
         },
         Keys({{"ActiveLasso", "ActivePoint", "LassoItems"}})},
        {"LineInfo", SHAPE_TYPE_LINE, [=] { return MakeShape<LineInfo>(tool, [](auto& s) { SetLine(s); }); },
         Keys({kStrokeKeys, {"Length"}})},
        {"MarkerInfo", SHAPE_TYPE_MARKER,
         [=] {
             return MakeShape<MarkerInfo>(tool, [](auto& s) {
                 SetColours(s);
                 SetBox(s);
             });
         },
         Keys({{"Width", "Height"}})},
        {"PixmapInfo", SHAPE_TYPE_PIXMAP,
         [=] {
             return MakeShape<PixmapInfo>(tool, [](auto& s) {
                 SetColours(s);
                 SetStroke(s);
                 s.roundingEnabled = false;
                 s.roundingRadius = 4.5;
                 s.scale = ScaleType(0.5, 0.25);
                 s.shadow = true;
                 s.shadowColor = Proc::Color(1, 2, 3, 4);
                 s.shadowIntensity = 0.75;
                 // One negative and one positive offset show that the sign is kept and the two
                 // axes are not swapped.
                 s.shadowOffsetX = -2;
                 s.shadowOffsetY = 6;
             });
         },
         Keys({kStrokeKeys,
               {"RoundingEnabled", "RoundingRadius", "Scale", "Shadow", "ShadowColor", "ShadowIntensity",
                "ShadowOffsetX", "ShadowOffsetY"}})},
        {"RectangleInfo", SHAPE_TYPE_RECTANGLE,
         [=] {
             return MakeShape<RectangleInfo>(tool, [](auto& s) {
                 SetColours(s);
                 SetStroke(s);
                 SetBox(s);
                 s.radius = 2.5;
             });
         },
         Keys({kStrokeKeys, {"Width", "Height", "Radius"}})},
        {"ShapedArrow", SHAPE_TYPE_SHAPED_ARROW,
         [=] {
             // This kind's class id is "ShapedArrow", without the "Info" that ends its type name
             // and the other ids. Documents are looked up by the id.
             return MakeShape<ShapedArrowInfo>(tool, [](auto& s) {
                 SetLine(s);
                 s.arrowShape = 2;
             });
         },
         Keys({kStrokeKeys, {"Length", "ArrowShape"}})},
        {"TextInfo", SHAPE_TYPE_TEXT,
         [=] {
             return MakeShape<TextInfo>(tool, [](auto& s) {
                 SetColours(s);
                 s.outlineSize = 1.25;
                 s.borderColor = Proc::Color(9, 8, 7, 6);
                 s.borderOpacity = 100;
                 s.borderSize = 2.0;
                 s.backgroundOpacity = 50;
                 s.backgroundColor = Proc::Color(90, 80, 70, 60);
                 // Letters outside ASCII and quotation marks have to pass through the JSON
                 // escaping both ways.
                 s.text = "Grüße \"quoted\"";
                 s.alignment = 4;
                 s.font = "Sans";
                 s.fontSize = 33;
                 s.fontEffects = 5;
                 s.width = 120.0;
                 s.height = 40.0;
             });
         },
         Keys({{"Text", "TextAlignment", "Font", "FontSize", "FontEffects", "OutlineSize", "BorderSize", "BorderColor",
                "BorderOpacity", "BackgroundColor", "BackgroundOpacity", "Width", "Height"}})},
    };
}

TEST(ShapeKinds, EveryKindWithEveryFieldSetReadsBackEqualAndRewritesTheSameJson)
{
    const auto rows = KindRows();
    // A kind added to the creator table needs a row here too; this number and the id list in the
    // next test have to change with it.
    ASSERT_EQ(rows.size(), 11u);
    for (const KindRow& row : rows)
    {
        SCOPED_TRACE(row.classId);
        ShapeInfo shape = row.make();
        // Applied after the row's own function, so the tool passed to the constructor remains and
        // only the current tool is replaced.
        SetCommonFields(shape.GetImpl());
        ASSERT_EQ(shape.GetClassId(), row.classId);
        ASSERT_EQ(shape->GetShapeType(), row.type);
        EXPECT_EQ(KeysOf(shape), row.keys);

        const std::string json = ToJson(shape);
        const ShapeInfo read = FromJson(json);
        EXPECT_EQ(read.GetClassId(), row.classId);
        EXPECT_EQ(read->GetShapeType(), row.type);
        EXPECT_TRUE(read == shape);
        // Equality ignores the tools, the index, the saved flag and the change type, so the
        // comparison above would pass even if they were lost. They are therefore checked singly.
        EXPECT_EQ(read->GetToolId(), IToolsId::SHAPE_LINE);
        EXPECT_EQ(read->GetCurrentToolID(), IToolsId::TILTSHIFT_CUSTOM);
        EXPECT_TRUE(read->GetPreserveToolIdOnUndo());
        EXPECT_EQ(read->GetIndex(), 7);
        EXPECT_TRUE(read->GetSavedFlag());
        EXPECT_EQ(read->GetChangeType(), 4);
        // Writing the shape again must give the same text, which also covers whatever the equality
        // operator does not look at.
        EXPECT_EQ(ToJson(read), json);

        // A fresh shape of the kind differs from the one with every field changed.
        const auto fresh = ShapeInfoBase::GetCreatorItem(row.classId)->creator(IToolsId::NONE);
        // Guards the round trip against passing trivially: if the fields still had their defaults,
        // a reader that ignored them would look correct.
        EXPECT_FALSE(ShapeInfo(*fresh) == shape);
    }
}

TEST(ShapeKinds, CreatorTableListsTheElevenKindsInItsOrder)
{
    const std::vector<std::string> ids{"ArrowInfo",  "BalloonInfo",   "EllipseInfo", "ForegroundInfo",
                                       "LassoInfo",  "LineInfo",      "MarkerInfo",  "PixmapInfo",
                                       "RectangleInfo", "ShapedArrow", "TextInfo"};
    // The ids are in alphabetical order, and callers see them in the order of the table.
    EXPECT_EQ(ShapeInfo::GetSerializableClassIdList(), ids);
    EXPECT_EQ(ShapeInfoBase::GetCreatorItem(SHAPE_TYPE_PIXMAP)->classId, "PixmapInfo");
    // A lookup that finds nothing returns the end of the table, so it has to be compared before it
    // is dereferenced. The value for all types is no kind of its own, and class ids are
    // case-sensitive.
    EXPECT_EQ(ShapeInfoBase::GetCreatorItem(SHAPE_TYPE_ALL), ShapeInfoBase::GetCreatorTable().end());
    EXPECT_EQ(ShapeInfoBase::GetCreatorItem("lineinfo"), ShapeInfoBase::GetCreatorTable().end());
}

TEST(ShapeKinds, NewShapesCarryTheirDefaults)
{
    const ShapeInfo arrow{ArrowInfo(IToolsId::SHAPE_ARROW)};
    const auto json = ToJson(arrow);
    // The fragments contain no blanks, so they match only the compact form that ToJson produces.
    // They also show which key holds which tool: the one given to the constructor is stored as
    // InfoTypeBaseToolName, while ToolName is the current tool and starts as NONE.
    for (const char* part : {R"("ArrowTypeHead":2)", R"("ArrowTypeTail":0)", R"("Thickness":1)", R"("Length":0.25)",
                             R"("ToolName":"NONE")", R"("InfoTypeBaseToolName":"SHAPE_ARROW")",
                             R"("TextColor":4294967295)", R"("OutlineColor":0)", R"("Index":-1)"})
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
    const auto text = ToJson(ShapeInfo(TextInfo(IToolsId::TEXT)));
    EXPECT_NE(text.find(R"("FontSize":96)"), std::string::npos);
    EXPECT_NE(text.find(R"("TextAlignment":1)"), std::string::npos);
    // A new balloon has a negative width, unlike the 0.25 a rectangle starts with.
    EXPECT_NE(ToJson(ShapeInfo(BalloonInfo(IToolsId::NONE))).find(R"("Width":-1.0)"), std::string::npos);
}

TEST(ShapeKinds, ReadingKeepsDefaultsForMissingKeysAndToleratesOldForms)
{
    // Only a few keys: the others keep the defaults of a fresh shape.
    const ShapeInfo sparse = FromJson(ShapeDocument("RectangleInfo", R"({"Radius":3.0,"ToolName":"SHAPE_FRAME"})"));
    const auto& rectangle = dynamic_cast<const RectangleInfo&>(sparse.GetImpl()).Settings();
    EXPECT_EQ(rectangle.radius, 3.0);
    EXPECT_EQ(rectangle.width, 0.25);
    EXPECT_EQ(rectangle.thickness, 1);
    // ToolName feeds only the current tool. The key for the other tool is missing, so that one
    // stays NONE.
    EXPECT_EQ(sparse->GetCurrentToolID(), IToolsId::SHAPE_FRAME);
    EXPECT_EQ(sparse->GetToolId(), IToolsId::NONE);
    EXPECT_EQ(sparse->GetIndex(), -1);

    // A z-value stored as a whole number is accepted as a double, and the key after it is still
    // read.
    const ShapeInfo integerZ = FromJson(ShapeDocument("LineInfo", R"({"ZValue":150,"ChangeType":2})"));
    EXPECT_EQ(integerZ->GetZValue(), 150.0);
    EXPECT_EQ(integerZ->GetChangeType(), 2);

    const ShapeInfo textZ = FromJson(
        ShapeDocument("LineInfo", R"({"ZValue":"high","ChangeType":6,"InfoTypeBaseToolName":"no such tool"})"));
    // A text where a number belongs leaves the default, and an unknown tool name gives NONE.
    // Neither stops the reading, as the change type of 6 shows.
    EXPECT_EQ(textZ->GetZValue(), 0.0);
    EXPECT_EQ(textZ->GetChangeType(), 6);
    EXPECT_EQ(textZ->GetToolId(), IToolsId::NONE);

    // A z-value beyond the int32 range is kept when the stored one is unreadable (its int32 form
    // is only the default of the second read, and must not be computed by an overflowing cast).
    ShapeInfo far{LineInfo(IToolsId::NONE)};
    far->SetZValue(1e300);
    Core::Property unreadable("root");
    Core::PropertySerializer::FromJson(unreadable, R"({"ZValue":"high"})", false);
    // Reads into the existing shape directly instead of through a handle, which would need a class
    // id, so the old z-value is there to fall back on.
    far->Deserialize(PhotoUtil::SerializerProperty::Create(unreadable));
    EXPECT_EQ(far->GetZValue(), 1e300);

    const ShapeInfo noItems = FromJson(ShapeDocument("LassoInfo", R"({"ActiveLasso":2})"));
    EXPECT_TRUE(dynamic_cast<const LassoInfo&>(noItems.GetImpl()).Settings().lassos.empty());
    const ShapeInfo noPoints =
        FromJson(ShapeDocument("LassoInfo", R"({"LassoItems":[{"LassoIsMinus":true},{}]})"));
    const auto& lassos = dynamic_cast<const LassoInfo&>(noPoints.GetImpl()).Settings().lassos;
    // An empty item still counts as a lasso: it has no points and is not a minus one.
    ASSERT_EQ(lassos.size(), 2u);
    EXPECT_TRUE(lassos[0].isMinus);
    EXPECT_TRUE(lassos[0].points.empty());
    EXPECT_FALSE(lassos[1].isMinus);
}

TEST(ShapeKinds, LassoReadTwiceHoldsItsLassosTwiceAndIsAlwaysSaved)
{
    const ShapeInfo stored = MakeShape<LassoInfo>(IToolsId::NONE, [](auto& s) {
        LassoInfoDetails::Lasso lasso;
        lasso.points = {{1, 1, false}};
        s.lassos = {lasso};
    });
    Core::Property root("root");
    stored.Serialize(PhotoUtil::SerializerProperty::Create(root));
    ShapeInfo twice(stored);
    // Replaces the shared shape with a clone. Without this step the read below would also add to
    // the stored shape, and the two would compare equal.
    twice = ShapeInfo(stored.GetImpl());
    // Reading appends to the lassos already present: one from the clone plus one from the document
    // makes two. Reading into a fresh shape is what gives an exact copy.
    twice->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(dynamic_cast<const LassoInfo&>(twice.GetImpl()).Settings().lassos.size(), 2u);
    EXPECT_FALSE(twice == stored);

    twice->SetSaved(false);
    // A lasso reports itself as saved even with the flag cleared; a line, in contrast, follows its
    // flag.
    EXPECT_TRUE(twice->IsSaved());
    const ShapeInfo line{LineInfo(IToolsId::NONE)};
    EXPECT_FALSE(line->IsSaved());
}

TEST(ShapeInfoHandle, UnknownClassIdThrowsAndLeavesTheHandle)
{
    ShapeInfo shape{LineInfo(IToolsId::SHAPE_LINE)};
    // The address is kept to prove that the failed read did not swap in another shape, not even an
    // equal one.
    const ShapeInfoBase* before = &shape.GetImpl();
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, ShapeDocument("CircleInfo", R"({"Index":3})"), false);
    try
    {
        shape.Deserialize(PhotoUtil::SerializerProperty::Create(root)->GetItem("shape"));
        FAIL() << "no exception";
    }
    catch (const PhotoCoreException& e)
    {
        // The message has to name the unknown id, which is why the exception is caught here
        // instead of using EXPECT_THROW.
        EXPECT_NE(std::string(e.what()).find("CircleInfo"), std::string::npos);
    }
    EXPECT_EQ(&shape.GetImpl(), before);
    EXPECT_EQ(shape.GetClassId(), "LineInfo");
}

TEST(ShapeInfoHandle, CopiesShareWhileHandlesFromShapesAndTransformsClone)
{
    ShapeInfo first{LineInfo(IToolsId::NONE)};
    ShapeInfo copy(first);
    // Copying a handle does not copy the shape, so a change made through one is seen through the
    // other.
    copy->SetZValue(300.0);
    EXPECT_EQ(first->GetZValue(), 300.0);

    // Building a handle from the shape itself clones it, and the change to 400 does not reach the
    // original.
    ShapeInfo clone(first.GetImpl());
    clone->SetZValue(400.0);
    EXPECT_EQ(first->GetZValue(), 300.0);

    // The reference count lives in the shape, so a second pointer made from its raw address joins
    // the same count. The handle built from it still clones, since a const shape must not become
    // changeable through it.
    ShapeInfoBase::ConstPtr constPointer(&first.GetImpl());
    ShapeInfo fromPointer(constPointer);
    EXPECT_NE(&fromPointer.GetImpl(), &first.GetImpl());
    EXPECT_TRUE(fromPointer == first);

    const auto frame = Frame(1000, 500);
    for (const ShapeInfo& result : {first.Transpose(frame, Turns(1)), first.Resize(frame, Frame(2000, 1000)),
                                    first.Crop(frame, ROI{0, 0, 500, 500})})
    {
        // Each transform has to hand out a shape of its own, even though the frame or region could
        // leave some of its values as they were.
        EXPECT_NE(&result.GetImpl(), &first.GetImpl());
        EXPECT_EQ(result->GetRefCount(), 1 + 1); // this handle and the pointer operator-> returned
    }
    EXPECT_EQ(first->GetPosition(), PositionType(0.5, 0.5));
}

TEST(ShapeInfoHandle, AnEmptyHandleRefusesEveryOperationWithALogicError)
{
    ShapeInfo empty;
    EXPECT_FALSE(empty);
    const ShapeInfo full{LineInfo(IToolsId::NONE)};
    Core::Property root("root");
    // Wrapped in functions so that each use runs inside the assertion below. The last one shows
    // that a null pointer is refused at construction, so only default construction, or copying
    // such a handle, yields an empty one.
    const std::vector<std::function<void()>> uses{
        [&] { (void)(empty == full); },
        [&] { (void)(full == empty); },
        [&] { empty.GetClassId(); },
        [&] { empty.Serialize(PhotoUtil::SerializerProperty::Create(root)); },
        [&] { empty.Transpose(Frame(10, 10), Turns(1)); },
        [&] { empty.Resize(Frame(10, 10), Frame(20, 20)); },
        [&] { empty.Crop(Frame(10, 10), ROI{0, 0, 5, 5}); },
        [&] { empty->GetZValue(); },
        [&] { ShapeInfo{ShapeInfoBase::ConstPtr()}; },
    };
    for (const auto& use : uses)
        EXPECT_THROW(use(), std::logic_error);
    // Copying and assigning an empty handle is allowed, as neither touches a shape.
    ShapeInfo copy(empty);
    copy = empty;
    EXPECT_FALSE(copy);
}
}
