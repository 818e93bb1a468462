// The undo storage's frames: the memory check keeping the current frame and mask, undo through
// swapped steps, and the document read back by a second storage on the same folder.

#include "TestImageFiles.h"
#include "UndoStorageTestSupport.h"
#include "WarningLines.h"
#include "FrameTestSupport.h"

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoCore/ShapeUndo.h>
#include <Korvel/PhotoCore/UndoManager.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace UndoStorageTest;

constexpr std::uint32_t SIDE = 128;
constexpr std::uint64_t FRAME_BYTES = SIDE * SIDE * 4;
constexpr std::uint64_t MASK_BYTES = SIDE * SIDE;

std::string ShapeText(const ShapeInfo& shape)
{
    Core::Property node("shape");
    shape.Serialize(PhotoUtil::SerializerProperty::Create(node));
    return Core::PropertySerializer::ToJson(node, false);
}

// The memory held once the swap thread has written what was queued (at most 10 s).
std::uint64_t SettledSize(const IPhotoCoreUndo& storage, std::uint64_t expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (storage.GetCoreSize() != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return storage.GetCoreSize();
}

class PhotoCoreUndoStorageTest : public testing::Test
{
protected:
    std::string Folder() const { return m_dir.path().toStdString() + "/ScreenPainting"; }

    // A step of its own frame and a first mask, then one more mask change.
    static void AddStepWithMasks(IPhotoCoreUndo& storage, std::uint32_t seed)
    {
        FramePtr mask = BlankMask(SIDE, SIDE);
        Paint(mask, Rect(seed % 50, 10, seed % 50 + 30, 40), seed);
        storage.Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, seed), mask, Info(CropInfo{}));
        FramePtr changed = Copy(mask);
        Paint(changed, Rect(60, seed % 60, 100, seed % 60 + 20), seed + 1000);
        storage.AddMask(changed);
    }

    QTemporaryDir m_dir;
};

TEST_F(PhotoCoreUndoStorageTest, OverTheLimitOnlyTheCurrentFrameAndMaskStayAndUndoReadsTheRestBack)
{
    // A limit of one byte: every check swaps.
    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names(), 1);
    struct State
    {
        std::string frame;
        std::string mask;
    };
    std::vector<State> record;
    const auto remember = [&] {
        record.push_back({Bytes(storage->GetVideo(NO_INDEX)), Bytes(storage->GetMask(NO_INDEX))});
    };
    Korvel::PhotoUtil::Testing::WarningLines log;
    for (std::uint32_t step = 0; step < 50; ++step)
    {
        FramePtr mask = BlankMask(SIDE, SIDE);
        Paint(mask, Rect(step, 10, step + 30, 40), step);
        storage->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, step), mask, Info(CropInfo{}));
        remember();
        FramePtr changed = Copy(mask);
        Paint(changed, Rect(60, step, 100, step + 20), step + 1000);
        storage->AddMask(changed);
        remember();
    }
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().rfind("Memory usage: ", 0), 0u);
    EXPECT_NE(log.Lines().front().find(". Swap required"), std::string::npos);

    EXPECT_EQ(SettledSize(*storage, FRAME_BYTES + MASK_BYTES), FRAME_BYTES + MASK_BYTES);
    EXPECT_EQ(Bytes(storage->GetVideo(NO_INDEX)), record.back().frame);
    EXPECT_EQ(Bytes(storage->GetMask(NO_INDEX)), record.back().mask);

    for (std::size_t position = record.size() - 1; position-- > 0;)
    {
        ASSERT_TRUE(storage->IsUndoEnabled());
        storage->Undo();
        ASSERT_EQ(Bytes(storage->GetVideo(NO_INDEX)), record[position].frame) << position;
        ASSERT_EQ(Bytes(storage->GetMask(NO_INDEX)), record[position].mask) << position;
    }
    EXPECT_FALSE(storage->IsUndoEnabled());
    for (std::size_t position = 1; position < record.size(); ++position)
    {
        storage->Redo();
        ASSERT_EQ(Bytes(storage->GetMask(NO_INDEX)), record[position].mask) << position;
    }
}

TEST_F(PhotoCoreUndoStorageTest, WithoutAFolderNothingIsSwapped)
{
    auto storage = IPhotoCoreUndo::Create(ioPath(), Names(), 1);
    Korvel::PhotoUtil::Testing::WarningLines log;
    AddStepWithMasks(*storage, 1);
    AddStepWithMasks(*storage, 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GE(storage->GetCoreSize(), 2 * FRAME_BYTES);

    // Nor by the frame store itself, which would write into the working directory.
    FrameStorage store(ioPath(), Names());
    store.AddFrame(BlankMask(8, 8));
    store.SwapExcept({});
    store.WaitForSwap();
    EXPECT_EQ(store.GetSize(), 64u);
    EXPECT_FALSE(store.HasFile(0));
}

TEST_F(PhotoCoreUndoStorageTest, ASecondStorageOnTheFolderReadsTheDocumentBack)
{
    PhotoUtil::Testing::InitializeMediaCore();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const std::string picturePath = m_dir.filePath("background.png").toStdString();
    ASSERT_TRUE(picture.save(QString::fromStdString(picturePath), "PNG"));

    Core::Property root("root");
    std::vector<std::string> frames;
    std::vector<std::string> masks;
    std::string shapes;
    std::string background;
    Index maskIndex = NO_INDEX;
    auto first = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    {
        first->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, 1, 1, 0), nullptr, Info(CropInfo{}));
        AddStepWithMasks(*first, 5);
        RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
        first->SetShape(ShapeInfo(rectangle), nullptr);
        TextInfo text(IToolsId::TEXT);
        text.Settings().text = "note";
        first->SetShape(ShapeInfo(text), nullptr);
        first->RemoveShapeAll(SHAPE_TYPE_RECTANGLE);
        background = Bytes(first->GetBackground(ioPath(picturePath)));
        for (Index step = 0; step < first->GetVideoCount(); ++step)
        {
            frames.push_back(Bytes(first->GetVideo(step)));
            masks.push_back(Bytes(first->GetMask(step)));
        }
        maskIndex = first->GetCurrentMaskIndex();
        for (const ShapeInfo& shape : first->GetShapeItems(SHAPE_TYPE_ALL))
            shapes += ShapeText(shape);
        first->Serialize(PhotoUtil::SerializerProperty::Create(root));
        first.reset(); // the swap thread finishes the files the document names
    }
    ASSERT_TRUE(QFile::remove(QString::fromStdString(picturePath)));

    const auto readBack = [&](IPhotoCoreUndo& second) {
        EXPECT_EQ(second.GetVideoCount(), frames.size());
        EXPECT_EQ(second.GetCurrentIndex(), 1u);
        EXPECT_EQ(second.GetCurrentMaskIndex(), maskIndex);
        for (Index step = 0; step < second.GetVideoCount(); ++step)
        {
            EXPECT_EQ(Bytes(second.GetVideo(step)), frames[step]) << step;
            EXPECT_EQ(Bytes(second.GetMask(step)), masks[step]) << step;
        }
        std::string read;
        for (const ShapeInfo& shape : second.GetShapeItems(SHAPE_TYPE_ALL))
            read += ShapeText(shape);
        EXPECT_EQ(read, shapes);
        EXPECT_EQ(second.GetShapeActiveItemCount(SHAPE_TYPE_ALL), 1u);
        EXPECT_EQ(Bytes(second.GetBackground(ioPath(picturePath))), background);
    };

    {
        auto second = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        second->Deserialize(PhotoUtil::SerializerProperty::Create(root));
        readBack(*second);
        // The stored steps: the rectangle's removal, the text, the rectangle, the mask, the step.
        int undone = 0;
        for (; second->IsUndoEnabled(); ++undone)
            second->Undo();
        EXPECT_EQ(undone, 5);
        EXPECT_EQ(second->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u);
        EXPECT_EQ(second->GetCurrentIndex(), 0u);
    }

    // An older document without the undo manager: one step per mask entry.
    ASSERT_TRUE(root.RemoveChild("UndoManager"));
    auto older = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    older->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    readBack(*older);
    int undone = 0;
    for (; older->IsUndoEnabled(); ++undone)
        older->Undo();
    EXPECT_EQ(undone, 2); // three mask entries: 1 of the first step, 2 of the second
}
}

namespace
{
std::string DocumentJson(const PhotoUtil::ISerializable& object)
{
    Core::Property root("root");
    object.Serialize(PhotoUtil::SerializerProperty::Create(root));
    return Core::PropertySerializer::ToJson(root, false);
}

void ReadJson(PhotoUtil::ISerializable& object, const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    object.Deserialize(PhotoUtil::SerializerProperty::Create(root));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(PhotoCoreUndoStorageTest, DocumentsWithRepeatedShapeNamesOrMissingFramesAreRefusedUnread)
{
    FrameStorage store(ioPath(Folder()), Names());
    ShapeUndo shapes(&store, UndoManager::Create(store));
    shapes.SetShape(ShapeInfo(LineInfo(IToolsId::SHAPE_LINE)), nullptr);
    shapes.SetShape(ShapeInfo(ArrowInfo(IToolsId::SHAPE_ARROW)), nullptr);
    const std::string document = DocumentJson(shapes);

    ShapeUndo read(&store, UndoManager::Create(store));
    ReadJson(read, document);
    EXPECT_EQ(read.GetShapeItemCount(SHAPE_TYPE_ALL), 2u);
    EXPECT_THROW(ReadJson(read, document), PhotoCoreException); // the names are taken
    EXPECT_EQ(read.GetShapeItemCount(SHAPE_TYPE_ALL), 2u);
    ShapeUndo twice(&store, UndoManager::Create(store));
    EXPECT_THROW(ReadJson(twice, Replaced(document, "Item_00000001", "Item_00000000")), PhotoCoreException);
    EXPECT_EQ(twice.GetShapeItemCount(SHAPE_TYPE_ALL), 0u);

    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    AddStepWithMasks(*storage, 3);
    const std::string steps = DocumentJson(*storage);
    storage.reset(); // its files are complete
    auto other = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    AddStepWithMasks(*other, 4);
    const std::string frame = Bytes(other->GetVideo(NO_INDEX));
    EXPECT_THROW(ReadJson(*other, Replaced(steps, "\"FrameIndex\":0,\"Mask\"", "\"FrameIndex\":77,\"Mask\"")),
                 PhotoCoreException);
    EXPECT_EQ(other->GetVideoCount(), 1u);
    EXPECT_EQ(Bytes(other->GetVideo(NO_INDEX)), frame);
    EXPECT_EQ(other->GetCurrentMaskIndex(), 1u);
}
}
