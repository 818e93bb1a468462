/*
 * Tests how shape tools get their presets from JSON documents, either a replacement on disk or the
 * embedded one, and how a preset becomes the applied one. Small helpers build replacement
 * documents as text, WriteLocal puts them where the storages look, and a storage created
 * afterwards reads them. Results are compared as lists of preset ids, signals through QSignalSpy
 * and load errors through LogCapture. A replacement therefore has to be written, and the log
 * capture started, before the storage under test is constructed.
 */
#include <ScreenPainting/ShapePresetFlatStorage.h>
#include <ScreenPainting/ShapePresetStorage.h>

#include "ToolStorageLoading.h"

#include <Korvel/Testing/LogCapture.h>

#include <ResourcesFolderTest.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Korvel::Rv::Service::ScreenPainting;
using Korvel::Testing::LogCapture;

namespace
{
using ShapePresetStorageTest = Korvel::PhotoUtil::Testing::ResourcesFolderTest;

// Keeps the order of the group, so comparisons check the order of the presets too.
std::vector<std::string> Ids(const ShapePresetGroup& group)
{
    std::vector<std::string> ids;
    for (const ShapePreset& preset : group.GetPresets())
        ids.push_back(preset.GetPresetId());
    return ids;
}

// The ids of the applied presets of every group of a storage.
std::vector<std::string> Applied(const ShapePresetStorage& storage)
{
    std::vector<std::string> ids;
    for (const ShapePresetGroup& group : storage.GetGroups())
        for (const ShapePreset& preset : group.GetPresets())
            if (preset.IsApplied())
                ids.push_back(preset.GetPresetId());
    return ids;
}

// The row is the last argument of the signal; taking it from the back ignores any arguments before
// it.
std::vector<int> Rows(const QSignalSpy& spy)
{
    std::vector<int> rows;
    for (const QList<QVariant>& arguments : spy)
        rows.push_back(arguments.back().toInt());
    return rows;
}

// A preset of a replacement document.
std::string Preset(const std::string& id, const std::string& classId = "ArrowInfo")
{
    // Preset("m") gives {"image":"x","info":{"name":"ArrowInfo","data":{"PresetID":"m"}}}. The
    // arguments are pasted in unescaped, so they must not contain quotes or backslashes.
    return R"({"image":"x","info":{"name":")" + classId + R"(","data":{"PresetID":")" + id + R"("}}})";
}

// Takes the groups as finished JSON objects separated by commas; their position in the text is the
// group index a tool asks for.
std::string Document(const std::string& groups)
{
    return R"({"config":{"schemaVersion":0,"groups":[)" + groups + "]}}";
}
} // namespace

// Each shape tool has a storage and a model of its own, whose one applied preset is the first of
// the tool's group; for the shaped arrows that is group 1 of the arrows document.
TEST_F(ShapePresetStorageTest, FlatStoragesApplyTheFirstPresetOfTheirGroup)
{
    struct Case
    {
        ToolType type;
        std::string groupName;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {ToolType::ClassicArrows, "Classic Arrows",
         {"arrow1", "arrow2", "arrow3", "arrow4", "arrow5", "arrow6", "arrow7", "arrow8", "arrow9", "arrow10",
          "arrow11", "arrow12"}},
        {ToolType::ShapedArrows, "Shaped Arrows", {"shapedarrow1", "shapedarrow2", "shapedarrow3", "shapedarrow4"}},
        {ToolType::Lines, "Lines", {"line1", "line2", "line3"}},
        {ToolType::Markers, "Markers", {"marker1"}},
        {ToolType::Frames, "Frames", {"rect1", "rect2", "ellipse1"}},
    };
    // Owns the storages of the loop, so they all live until the end of the test. Each one must
    // come up with its own first preset while the earlier ones still exist.
    QObject owner;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.groupName);
        auto* flat = new ShapePresetFlatStorage(c.type, &owner);
        EXPECT_EQ(flat->GetGroup().GetOriginalName(), c.groupName);
        EXPECT_EQ(flat->GetGroup().GetLocalizedName().toStdString(), c.groupName);
        EXPECT_EQ(Ids(flat->GetGroup()), c.ids);
        EXPECT_EQ(flat->GetCurrentPreset().GetPresetId(), c.ids.front());
        EXPECT_TRUE(flat->GetGroup()[0].IsApplied());
        EXPECT_TRUE(flat->GetGroup()[0].GetSettings());
        // The model is a QObject child of the flat storage. Applied() looks through all groups of
        // that model: for the shaped arrows the classic group belongs to the same document, and
        // none of its presets may be applied.
        const auto storages = flat->findChildren<ShapePresetStorage*>();
        ASSERT_EQ(storages.size(), 1);
        EXPECT_EQ(Applied(*storages[0]), std::vector<std::string>{c.ids.front()});
    }

    // No presets for dragging the area and for text.
    for (ToolType type : {ToolType::DragArea, ToolType::Text})
    {
        // These two tools get an empty group and no model at all, yet asking for the current
        // preset must still work and return an invalid handle.
        ShapePresetFlatStorage flat(type, nullptr);
        EXPECT_TRUE(flat.GetGroup().GetPresets().empty());
        EXPECT_EQ(flat.GetGroup().GetOriginalName(), "");
        EXPECT_FALSE(flat.GetCurrentPreset().IsValid());
        EXPECT_TRUE(flat.findChildren<ShapePresetStorage*>().isEmpty());
    }
}

TEST_F(ShapePresetStorageTest, ApplyingAnotherPresetReportsTheClearedRowThenTheNewOne)
{
    ShapePresetFlatStorage classic(ToolType::ClassicArrows, nullptr);
    ShapePresetFlatStorage shaped(ToolType::ShapedArrows, nullptr);
    QSignalSpy changed(&classic, &ShapePresetFlatStorage::PresetChanged);
    ShapePresetStorage* storage = classic.findChild<ShapePresetStorage*>();
    ASSERT_NE(storage, nullptr);
    QSignalSpy storageChanged(storage, &ShapePresetStorage::PresetChanged);

    // A copy of the handle is enough: Apply() changes the model behind it, and the storage shows
    // the result.
    ShapePreset fourth = classic.GetGroup()[3];
    fourth.Apply();
    // Row 0 was applied from the start, so it is reported as cleared before row 3 is reported as
    // applied.
    EXPECT_EQ(Rows(changed), (std::vector<int>{0, 3}));
    ASSERT_EQ(storageChanged.size(), 2);
    // The underlying storage reports group and row: group 0, the classic arrows, and row 3.
    EXPECT_EQ(storageChanged[1], (QList<QVariant>{0, 3}));
    EXPECT_EQ(classic.GetCurrentPreset().GetPresetId(), "arrow4");
    EXPECT_FALSE(classic.GetGroup()[0].IsApplied());
    // The shaped arrows have a model of their own.
    EXPECT_EQ(shaped.GetCurrentPreset().GetPresetId(), "shapedarrow1");
    EXPECT_TRUE(shaped.GetGroup()[0].IsApplied());

    changed.clear();
    // The preset is applied already, so nothing changes and no signal may be sent.
    fourth.Apply();
    EXPECT_TRUE(changed.isEmpty());
}

// Handles live on their model: afterwards they are invalid, keep their id and do nothing.
TEST_F(ShapePresetStorageTest, HandleOutlivingItsModelIsInvalidAndKeepsItsId)
{
    // Declared outside the block so that it outlives the storage and its model.
    ShapePreset kept;
    {
        ShapePresetFlatStorage frames(ToolType::Frames, nullptr);
        kept = frames.GetGroup()[1];
        EXPECT_TRUE(kept.IsValid());
        EXPECT_EQ(kept.GetSettings()->GetPresetId(), "rect2");
    }
    EXPECT_FALSE(kept.IsValid());
    // The id lives in the handle itself, while settings, image and applied state need the model
    // and are gone with it.
    EXPECT_EQ(kept.GetPresetId(), "rect2");
    EXPECT_FALSE(kept.GetSettings());
    EXPECT_TRUE(kept.GetImage().isNull());
    EXPECT_FALSE(kept.IsApplied());
    // No expectation follows; the call just has to return without touching the destroyed model.
    kept.Apply();

    // A handle that never had a model behaves like one that lost it.
    ShapePreset empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetPresetId(), "");
    EXPECT_FALSE(empty.GetSettings());
    empty.Apply();
}

// A replacement arrows document that cannot serve a tool: the error names the file and the tool
// reads the embedded document; a tool the replacement serves keeps it.
TEST_F(ShapePresetStorageTest, ReplacementThatCannotServeTheToolFallsBackToTheEmbeddedDocument)
{
    const std::string localClassic = "[" + Preset("own1") + "," + Preset("own2") + "]";
    struct Case
    {
        std::string name;
        std::string document;
        std::string classicFirst; // the classic tool's first preset
    };
    // Both arrow tools read the same file, the classic one group 0 and the shaped one group 1. A
    // missing or empty group 1, or a preset without a shape in it, costs just the shaped tool the
    // replacement, so the classic tool still starts with own1. An unknown class or broken JSON
    // spoils the whole document, and then the classic tool falls back to arrow1 too.
    const Case cases[] = {
        {"one group", Document(R"({"name":"Classic","items":)" + localClassic + "}"), "own1"},
        {"empty group", Document(R"({"name":"Classic","items":)" + localClassic + R"(},{"name":"Shaped","items":[]})"),
         "own1"},
        {"no groups", Document(""), "arrow1"},
        {"unknown class", Document(R"({"name":"Classic","items":)" + localClassic
                                   + R"(},{"name":"Shaped","items":[)" + Preset("s1", "Spiral") + "]}"),
         "arrow1"},
        {"preset without shape", Document(R"({"name":"Classic","items":)" + localClassic
                                          + R"(},{"name":"Shaped","items":[{"image":"y"}]})"),
         "own1"},
        {"not a document", "{\"config\":", "arrow1"},
    };
    const std::string path = (m_resources / "Shape-Arrows-utf8.json").string();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteLocal("Shape-Arrows-utf8.json", c.document);
        // A new capture for each case, so errors of earlier cases are not counted.
        LogCapture log;
        ShapePresetFlatStorage shaped(ToolType::ShapedArrows, nullptr);
        EXPECT_EQ(Ids(shaped.GetGroup()),
                  (std::vector<std::string>{"shapedarrow1", "shapedarrow2", "shapedarrow3", "shapedarrow4"}));
        EXPECT_EQ(shaped.GetCurrentPreset().GetPresetId(), "shapedarrow1");
        // Read before the classic storage is created, because in some cases that one fails on the
        // same file as well.
        const auto errors = log.Texts(google::GLOG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

        ShapePresetFlatStorage classic(ToolType::ClassicArrows, nullptr);
        EXPECT_EQ(classic.GetCurrentPreset().GetPresetId(), c.classicFirst);
    }
}

// When the embedded document cannot serve the tool either, the tool gets no presets.
TEST_F(ShapePresetStorageTest, ToolGetsNoPresetsWhenNoDocumentServesIt)
{
    QObject owner;
    {
        LogCapture log;
        // The third field is the index of the group the tool needs. There is no replacement of
        // this name, so the single error is about the embedded document.
        EXPECT_EQ(LoadToolStorage({"VovudEroShape", "Shape-Missing-utf8.json", 0}, &owner), nullptr);
        const auto errors = log.Texts(google::GLOG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(":/VovudEroShape/configs/Shape-Missing-utf8.json"), std::string::npos) << errors[0];
    }
    {
        // The markers document has one group, on disk and embedded.
        WriteLocal("Shape-Markers-utf8.json", Document(R"({"name":"Mine","items":[)" + Preset("m") + "]}"));
        LogCapture log;
        // Index 1 is past the end in both documents. The replacement is tried first, then the
        // embedded one, and each failure logs an error of its own.
        EXPECT_EQ(LoadToolStorage({"VovudEroShape", "Shape-Markers-utf8.json", 1}, &owner), nullptr);
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 2u);
    }
    // A storage that failed to serve the tool must not stay behind as a child of the owner.
    EXPECT_TRUE(owner.children().isEmpty());
}

// A storage on its own: a document without presets leaves it empty, with no current preset.
TEST_F(ShapePresetStorageTest, StorageOfADocumentWithoutPresetsHasNoCurrentPreset)
{
    // Covers a document with no groups at all and one whose single group has no items.
    for (const std::string& groups : {std::string(), std::string(R"({"name":"Empty","items":[]})")})
    {
        WriteLocal("Shape-Lines-utf8.json", Document(groups));
        ShapePresetStorage storage("VovudEroShape", "Shape-Lines-utf8.json", nullptr);
        EXPECT_FALSE(storage.GetCurrentPreset().IsValid());
        EXPECT_TRUE(Applied(storage).empty());
    }
    WriteLocal("Shape-Lines-utf8.json", Document(R"({"name":"Own","items":[)" + Preset("a") + "]}"));
    ShapePresetStorage local("VovudEroShape", "Shape-Lines-utf8.json", nullptr);
    EXPECT_EQ(local.GetCurrentPreset().GetPresetId(), "a");
    // The replacement written above is still on disk. EmbeddedOnly has to pass it by, hence line1
    // and not "a".
    ShapePresetStorage embedded("VovudEroShape", "Shape-Lines-utf8.json", ShapePresetStorage::Source::EmbeddedOnly,
                                nullptr);
    EXPECT_EQ(embedded.GetCurrentPreset().GetPresetId(), "line1");
    EXPECT_EQ(embedded.GetGroups().size(), 1u);
}
