/*
 * Feeds shipped and test-written preset documents through FilterConfig into a ShapePresetModel and
 * checks what the model then exposes. The model is a two-level tree, groups at the top and presets
 * as leaves, read through its own roles. Contents are compared as text lines built by Describe,
 * while ImageNames, a second consumer of the same parser, collects the image names. Other tests
 * follow the applied flag as it moves between presets, and the signals and icon that go with it.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <ResourcesFolderTest.h>

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace Korvel;
using namespace Korvel::PhotoCore;
using Korvel::VovudEro::VovudEroShape::ShapePresetModel;

namespace
{
const std::string SUBFOLDER = "VovudEroShape";

class ShapePresetModelTest : public PhotoUtil::Testing::ResourcesFolderTest
{
protected:
    // Takes the parser's consumer interface, so the same call fills a ShapePresetModel or an
    // ImageNames. Exceptions from Parse pass through to the test, which the unknown-class test
    // relies on.
    void Load(PhotoUtil::Config::IParserConfigGroup& consumer, const std::string& document)
    {
        PhotoUtil::Config::FilterConfig().Parse(consumer, SUBFOLDER, document, true);
    }
};

// The group must exist: past the last group model.index gives an invalid parent, and the row would
// then address a top-level group instead of a preset.
QModelIndex Preset(const ShapePresetModel& model, int group, int row)
{
    return model.index(row, 0, model.index(group, 0));
}

// The "image" of every preset, in document order.
struct ImageNames : PhotoUtil::Config::IParserConfigGroup
{
    // Appends the names of every group to one list, so a document with 12 and 4 presets gives 16
    // names.
    void ParseGroup(const std::string&, const PhotoUtil::Config::SP<const PhotoUtil::ISerializerCollection>& items,
                    const PhotoUtil::Config::SP<const PhotoUtil::ISerializer>&) override
    {
        for (std::uint64_t i = 0; i < items->Count(); ++i)
            names.push_back((*items)[i]->Get("image", std::string()));
    }
    std::vector<std::string> names;
};

// The returned handle shares the shape object held by the model: editing through it edits the
// preset.
ShapeInfo ShapeOf(const QModelIndex& preset)
{
    return preset.data(ShapePresetModel::ShapeRole).value<ShapeInfo>();
}

// One preset as "group position, group name, preset id, class id, image, tool, kind's own keys".
std::string Describe(const ShapePresetModel& model, int group, int row)
{
    const QModelIndex index = Preset(model, group, row);
    const ShapeInfo shape = ShapeOf(index);
    std::ostringstream out;
    out << group << " " << model.index(group, 0).data(ShapePresetModel::GroupNameRole).toString().toStdString() << " | "
        << shape->GetPresetId() << " " << shape.GetClassId() << " | " << IToolsId::GetToolName(shape->GetCurrentToolID());
    // A reference into shape, which must stay alive until the text is complete. Each cast below
    // tests one kind of settings and adds its keys just when it matches, so a LineInfo ends after
    // the tool name while arrow4 ends in "head 1 tail 1".
    const IRenderingType& settings = shape.GetImpl().RenderingSettings();
    if (auto* arrow = dynamic_cast<const ArrowInfoDetails::RenderingType*>(&settings))
        out << " head " << arrow->headType << " tail " << arrow->tailType;
    if (auto* shaped = dynamic_cast<const ShapedArrowInfoDetails::RenderingType*>(&settings))
        out << " shape " << shaped->arrowShape;
    if (auto* rectangle = dynamic_cast<const RectangleInfoDetails::RenderingType*>(&settings))
        out << " radius " << rectangle->radius;
    return out.str();
}
} // namespace

// Every shipped preset in document order; the shaped arrows are keyed "0", "1", "3", "4" and the
// classic arrows "10" and "11" stay tenth and eleventh.
TEST_F(ShapePresetModelTest, ShippedDocumentsHoldTheirPresetsInDocumentOrder)
{
    // Expected contents of one document. presetsPerGroup is indexed by group position, while
    // presets runs through all groups in one list, so {12, 4} goes with 16 lines.
    struct Document
    {
        std::string name;
        std::vector<int> presetsPerGroup;
        std::vector<std::string> presets;
    };
    // The order of the lines is part of the expectation: keys sorted as text would put "10" and
    // "11" directly after "1" and move two classic arrows up to third and fourth place.
    const Document documents[] = {
        {"Shape-Arrows-utf8.json", {12, 4},
         {"0 Classic Arrows | arrow1 ArrowInfo | SHAPE_ARROW head 0 tail 1",
          "0 Classic Arrows | arrow2 ArrowInfo | SHAPE_ARROW head 0 tail 2",
          "0 Classic Arrows | arrow3 ArrowInfo | SHAPE_ARROW head 0 tail 3",
          "0 Classic Arrows | arrow4 ArrowInfo | SHAPE_ARROW head 1 tail 1",
          "0 Classic Arrows | arrow5 ArrowInfo | SHAPE_ARROW head 2 tail 2",
          "0 Classic Arrows | arrow6 ArrowInfo | SHAPE_ARROW head 3 tail 3",
          "0 Classic Arrows | arrow7 ArrowInfo | SHAPE_ARROW head 4 tail 1",
          "0 Classic Arrows | arrow8 ArrowInfo | SHAPE_ARROW head 4 tail 2",
          "0 Classic Arrows | arrow9 ArrowInfo | SHAPE_ARROW head 4 tail 3",
          "0 Classic Arrows | arrow10 ArrowInfo | SHAPE_ARROW head 5 tail 1",
          "0 Classic Arrows | arrow11 ArrowInfo | SHAPE_ARROW head 5 tail 2",
          "0 Classic Arrows | arrow12 ArrowInfo | SHAPE_ARROW head 5 tail 3",
          "1 Shaped Arrows | shapedarrow1 ShapedArrow | SHAPE_ARROW shape 0",
          "1 Shaped Arrows | shapedarrow2 ShapedArrow | SHAPE_ARROW shape 1",
          "1 Shaped Arrows | shapedarrow3 ShapedArrow | SHAPE_ARROW shape 2",
          "1 Shaped Arrows | shapedarrow4 ShapedArrow | SHAPE_ARROW shape 3"}},
        {"Shape-Lines-utf8.json", {3},
         {"0 Lines | line1 LineInfo | SHAPE_LINE",
          "0 Lines | line2 ArrowInfo | SHAPE_LINE head 4 tail 4",
          "0 Lines | line3 ArrowInfo | SHAPE_LINE head 5 tail 5"}},
        {"Shape-Markers-utf8.json", {1}, {"0 Markers | marker1 MarkerInfo | SHAPE_MARKER"}},
        {"Shape-Frames-utf8.json", {3},
         {"0 Frames | rect1 RectangleInfo | SHAPE_FRAME radius 0",
          "0 Frames | rect2 RectangleInfo | SHAPE_FRAME radius 0.5",
          "0 Frames | ellipse1 EllipseInfo | SHAPE_FRAME"}},
    };
    // Looked up with at(), which throws for a missing name, so a document added to the table above
    // needs an entry here too. Image numbers follow the position in the group, not the preset id:
    // ellipse1 goes with Frames/3.
    const std::map<std::string, std::vector<std::string>> images = {
        {"Shape-Arrows-utf8.json", {"Arrows/1", "Arrows/2", "Arrows/3", "Arrows/4", "Arrows/5", "Arrows/6", "Arrows/7",
                                    "Arrows/8", "Arrows/9", "Arrows/10", "Arrows/11", "Arrows/12", "ShapedArrows/1",
                                    "ShapedArrows/2", "ShapedArrows/3", "ShapedArrows/4"}},
        {"Shape-Lines-utf8.json", {"Lines/1", "Lines/2", "Lines/3"}},
        {"Shape-Markers-utf8.json", {"Markers/1"}},
        {"Shape-Frames-utf8.json", {"Frames/1", "Frames/2", "Frames/3"}},
    };
    for (const Document& document : documents)
    {
        SCOPED_TRACE(document.name);
        ShapePresetModel model;
        Load(model, document.name);
        // Must be fatal: with more groups than expected, presetsPerGroup[group] below would read
        // past its end.
        ASSERT_EQ(model.rowCount(), static_cast<int>(document.presetsPerGroup.size()));
        std::vector<std::string> presets;
        for (int group = 0; group < model.rowCount(); ++group)
        {
            const QModelIndex groupIndex = model.index(group, 0);
            ASSERT_EQ(model.rowCount(groupIndex), document.presetsPerGroup[group]);
            EXPECT_FALSE(model.parent(groupIndex).isValid());
            EXPECT_FALSE(model.IsSingleElement(groupIndex));
            // For a group the role yields an invalid variant, not false; a preset that is not
            // applied yields false.
            EXPECT_FALSE(groupIndex.data(ShapePresetModel::AppliedRole).isValid());
            for (int row = 0; row < model.rowCount(groupIndex); ++row)
            {
                const QModelIndex preset = Preset(model, group, row);
                presets.push_back(Describe(model, group, row));
                EXPECT_EQ(model.parent(preset), groupIndex);
                EXPECT_TRUE(model.IsSingleElement(preset));
                EXPECT_EQ(model.rowCount(preset), 0);
                EXPECT_FALSE(model.index(0, 0, preset).isValid());
                EXPECT_FALSE(preset.data(ShapePresetModel::GroupNameRole).isValid());
                // Nothing applied after loading.
                EXPECT_EQ(preset.data(ShapePresetModel::AppliedRole), QVariant(false));
            }
            EXPECT_FALSE(model.index(model.rowCount(groupIndex), 0, groupIndex).isValid());
        }
        EXPECT_FALSE(model.index(model.rowCount(), 0).isValid());
        EXPECT_EQ(presets, document.presets);

        ImageNames imageNames;
        Load(imageNames, document.name);
        EXPECT_EQ(imageNames.names, images.at(document.name));
    }
}

namespace
{
// One dataChanged: "group/row roles".
std::vector<std::string> Changes(const QSignalSpy& spy)
{
    std::vector<std::string> changes;
    for (const QList<QVariant>& arguments : spy)
    {
        const QModelIndex topLeft = arguments[0].toModelIndex();
        // Each signal must cover a single index, since the text names just topLeft. EXPECT is used
        // because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(topLeft, arguments[1].toModelIndex());
        std::string text = std::to_string(topLeft.parent().row()) + "/" + std::to_string(topLeft.row());
        for (int role : arguments[2].value<QVector<int>>())
            text += " " + std::to_string(role);
        changes.push_back(text);
    }
    return changes;
}
}

TEST_F(ShapePresetModelTest, ApplyingClearsTheAppliedPresetAndAnnouncesTheNewOne)
{
    ShapePresetModel model;
    Load(model, "Shape-Arrows-utf8.json");
    const QModelIndex arrow5 = Preset(model, 0, 4);
    const QModelIndex shapedArrow2 = Preset(model, 1, 1);
    // Applied before the spies exist, so that the next call has a preset to clear and this first
    // change is not recorded.
    ASSERT_TRUE(model.setData(arrow5, true, ShapePresetModel::AppliedRole));

    QSignalSpy changed(&model, &ShapePresetModel::dataChanged);
    // String-based signals are matched by the text moc recorded, so the argument must be spelled
    // PhotoCore::ShapeInfo although the using directives allow a shorter name. A mismatch leaves
    // the spy invalid, which the next assertion catches.
    QSignalSpy announced(&model, SIGNAL(presetChanged(PhotoCore::ShapeInfo)));
    ASSERT_TRUE(announced.isValid());
    // The value is not looked at: false applies too.
    EXPECT_TRUE(model.setData(shapedArrow2, false, ShapePresetModel::AppliedRole));
    // The old preset, group 0 row 4, is cleared before the new one, group 1 row 1, is set, and the
    // new one reports a second role. The roles appear as numbers, so renumbering the model's roles
    // changes this text.
    EXPECT_EQ(Changes(changed), (std::vector<std::string>{"0/4 257", "1/1 257 258"}));
    ASSERT_EQ(announced.size(), 1);
    // Copied out of the spy because announced.clear() below drops the recorded arguments while the
    // handle is still needed at the end of the test.
    const ShapeInfo announcedShape = announced[0][0].value<ShapeInfo>();
    EXPECT_EQ(announcedShape->GetPresetId(), "shapedarrow2");
    EXPECT_EQ(arrow5.data(ShapePresetModel::AppliedRole), QVariant(false));
    EXPECT_EQ(shapedArrow2.data(ShapePresetModel::AppliedRole), QVariant(true));

    // Applying it again, a group, or another role: nothing changes and nothing is announced.
    changed.clear();
    announced.clear();
    EXPECT_TRUE(model.setData(shapedArrow2, true, ShapePresetModel::AppliedRole));
    EXPECT_FALSE(model.setData(model.index(0, 0), true, ShapePresetModel::AppliedRole));
    EXPECT_FALSE(model.setData(model.index(1, 0), true, ShapePresetModel::AppliedRole));
    for (int role : {int(Qt::DisplayRole), int(ShapePresetModel::GroupNameRole), int(ShapePresetModel::ImageRole),
                     int(ShapePresetModel::ShapeRole)})
        EXPECT_FALSE(model.setData(arrow5, true, role)) << role;
    EXPECT_FALSE(model.setData(QModelIndex(), true, ShapePresetModel::AppliedRole));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(announced.isEmpty());
    // Adds up the flag over all groups, since a third preset left applied would go unnoticed by
    // the two checks above.
    int applied = 0;
    for (int group = 0; group < model.rowCount(); ++group)
        for (int row = 0; row < model.rowCount(model.index(group, 0)); ++row)
            applied += Preset(model, group, row).data(ShapePresetModel::AppliedRole).toBool();
    EXPECT_EQ(applied, 1);

    // Both spellings of the type name reach the same meta-type.
    EXPECT_EQ(QMetaType::type("PhotoCore::ShapeInfo"), qMetaTypeId<ShapeInfo>());
    EXPECT_EQ(QMetaType::type("Korvel::PhotoCore::ShapeInfo"), qMetaTypeId<ShapeInfo>());

    // The announced handle and the shape role share the model's own shape object.
    EXPECT_EQ(&announcedShape.GetImpl(), &ShapeOf(shapedArrow2).GetImpl());
    // announcedShape is const; the copy is a second handle to the same object. If shapes detached
    // on write, the edit would not reach the preset read back below.
    ShapeInfo shared = announcedShape;
    shared->SetPresetId("edited");
    EXPECT_EQ(ShapeOf(shapedArrow2)->GetPresetId(), "edited");
}

// The icon follows the applied flag: "normal.png" of the preset's image folder, "pressed.png"
// once applied (the test program carries both pictures of "ShapedArrows/2").
TEST_F(ShapePresetModelTest, IconIsThePressedPictureWhileApplied)
{
    ShapePresetModel model;
    Load(model, "Shape-Arrows-utf8.json");
    const QModelIndex shapedArrow2 = Preset(model, 1, 1);
    // The two pictures differ in size, 1x1 for normal and 2x2 for pressed, so the size alone tells
    // which one was loaded.
    EXPECT_EQ(shapedArrow2.data(ShapePresetModel::ImageRole).value<QImage>().size(), QSize(1, 1));
    model.setData(shapedArrow2, true, ShapePresetModel::AppliedRole);
    EXPECT_EQ(shapedArrow2.data(ShapePresetModel::ImageRole).value<QImage>().size(), QSize(2, 2));
    model.setData(Preset(model, 1, 0), true, ShapePresetModel::AppliedRole);
    EXPECT_EQ(shapedArrow2.data(ShapePresetModel::ImageRole).value<QImage>().size(), QSize(1, 1));
    // The library ships no pictures: the other presets have a null icon, applied or not.
    EXPECT_TRUE(Preset(model, 1, 0).data(ShapePresetModel::ImageRole).value<QImage>().isNull());
    EXPECT_TRUE(Preset(model, 0, 0).data(ShapePresetModel::ImageRole).value<QImage>().isNull());
    EXPECT_FALSE(model.index(1, 0).data(ShapePresetModel::ImageRole).isValid());
}

TEST_F(ShapePresetModelTest, DocumentInTheResourcesFolderReplacesTheEmbeddedOne)
{
    // Written before Load under the name of a shipped document. The shipped one has three presets,
    // so a count of one shows that the local document replaces it and is not merged with it.
    WriteLocal("Shape-Lines-utf8.json", R"({"config":{"schemaVersion":0,"groups":{
        "0":{"name":"Own lines","items":{"0":{"image":"Own/1","info":{"name":"LineInfo",
            "data":{"PresetID":"own1","ToolName":"SHAPE_LINE"}}}}}}}})");
    ShapePresetModel model;
    Load(model, "Shape-Lines-utf8.json");
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.rowCount(model.index(0, 0)), 1);
    EXPECT_EQ(Describe(model, 0, 0), "0 Own lines | own1 LineInfo | SHAPE_LINE");
}

// A shape class that no kind has ends the reading; the groups before it stay.
TEST_F(ShapePresetModelTest, UnknownShapeClassStopsReadingAndKeepsEarlierGroups)
{
    // "Bad" starts with a readable rectangle before the class Hexagon, so the test also shows that
    // a group is kept whole or not at all: r2 must not appear.
    WriteLocal("Shape-Frames-utf8.json", R"({"config":{"schemaVersion":0,"groups":[
        {"name":"Good","items":[{"image":"a","info":{"name":"RectangleInfo","data":{"PresetID":"r"}}}]},
        {"name":"Bad","items":[{"image":"b","info":{"name":"RectangleInfo","data":{"PresetID":"r2"}}},
                               {"image":"c","info":{"name":"Hexagon","data":{"PresetID":"h"}}}]}]}})");
    ShapePresetModel model;
    EXPECT_THROW(Load(model, "Shape-Frames-utf8.json"), PhotoCoreException);
    ASSERT_EQ(model.rowCount(), 1);
    // The data has neither a ToolName nor a radius, hence the tool NONE and radius 0 in the text.
    EXPECT_EQ(Describe(model, 0, 0), "0 Good | r RectangleInfo | NONE radius 0");
}
