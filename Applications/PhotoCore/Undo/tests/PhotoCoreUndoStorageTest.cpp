// The undo storage's frames: the memory check keeping the current frame and mask, undo through
// swapped steps and through frames that cannot be read, and the document read back by a second
// storage on the same folder, with the painter settings of its masks; refused documents change
// nothing.

#include "TestImageFiles.h"
#include "UndoStorageTestSupport.h"
#include "WarningLines.h"
#include "FrameTestSupport.h"

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>
#include <Korvel/PhotoCore/ShapeUndo.h>
#include <Korvel/PhotoCore/UndoManager.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <Lumetra/Testing/SmallFileSystem.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <typeinfo>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace UndoStorageTest;

constexpr std::uint32_t SIDE = 128;
// The product is worked out in 32 bits and is small enough for it: 128 * 128 * 4 = 65536 bytes for
// a BGRA frame. A mask has one byte per pixel, so 16384. The swap tests wait for their sum, 81920.
constexpr std::uint64_t FRAME_BYTES = SIDE * SIDE * 4;
constexpr std::uint64_t MASK_BYTES = SIDE * SIDE;

// Shapes are compared by the JSON they serialize to, so two of them count as equal when a document
// would store the same values for both.
std::string ShapeText(const ShapeInfo& shape)
{
    Core::Property node("shape");
    shape.Serialize(PhotoUtil::SerializerProperty::Create(node));
    return Core::PropertySerializer::ToJson(node, false);
}

// The memory held once the swap thread has written what was queued (at most 10 s).
std::uint64_t SettledSize(const IPhotoCoreUndo& storage, std::uint64_t expected)
{
    // The swap thread writes on its own time, so the size is polled, against a steady clock that a
    // change of the system time cannot move. On a timeout the last size is still returned, and the
    // caller's comparison then shows the real number.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (storage.GetCoreSize() != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return storage.GetCoreSize();
}

class PhotoCoreUndoStorageTest : public testing::Test
{
protected:
    // Storages made one after another in the same test share this folder, which is how a second
    // one finds the frame files of the first. Another test has a fixture, and so a folder, of its
    // own.
    std::string Folder() const { return m_dir.path().toStdString() + "/ScreenPainting"; }

    // A step of its own frame and a first mask, then one more mask change.
    static void AddStepWithMasks(IPhotoCoreUndo& storage, std::uint32_t seed)
    {
        FramePtr mask = BlankMask(SIDE, SIDE);
        // The remainders keep both blocks inside the 128 pixel square for any seed: at most 79 to
        // the right here and 79 down below. Seed 5 paints columns 5 to 34 and rows 10 to 39, then
        // columns 60 to 99 and rows 5 to 24.
        Paint(mask, Rect(seed % 50, 10, seed % 50 + 30, 40), seed);
        storage.Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, seed), mask, Info(CropInfo{}));
        // The second block goes on a copy, so the mask already handed to Add keeps its pixels.
        // Undoing the change must bring those back.
        FramePtr changed = Copy(mask);
        Paint(changed, Rect(60, seed % 60, 100, seed % 60 + 20), seed + 1000);
        storage.AddMask(changed);
    }

    // Deleted with the fixture, which outlives the storages local to a test body, so their swap
    // threads are done with the folder by then.
    QTemporaryDir m_dir;
};

TEST_F(PhotoCoreUndoStorageTest, OverTheLimitOnlyTheCurrentFrameAndMaskStayAndUndoReadsTheRestBack)
{
    // A limit of one byte: every check swaps.
    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names(), 1);
    // What the storage showed after each change, as strings of bytes. The record shares no frame
    // with the storage, so a later undo that changes a mask in place cannot change the expected
    // value too.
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
    // Each round leaves two records, the step with its first mask and the mask change, so 50
    // rounds give 100 states to walk back through.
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
    // A search with rfind from position 0 can match at the very start only, so this tests a
    // prefix.
    EXPECT_EQ(log.Lines().front().rfind("Memory usage: ", 0), 0u);
    EXPECT_NE(log.Lines().front().find(". Swap required"), std::string::npos);

    // With a limit of one byte, what may stay is the current frame and the current mask, 65536 +
    // 16384 bytes. The wait is needed because a frame counts as held until the swap thread has
    // written it.
    EXPECT_EQ(SettledSize(*storage, FRAME_BYTES + MASK_BYTES), FRAME_BYTES + MASK_BYTES);
    EXPECT_EQ(Bytes(storage->GetVideo(NO_INDEX)), record.back().frame);
    EXPECT_EQ(Bytes(storage->GetMask(NO_INDEX)), record.back().mask);

    // The last record is the present state, so the walk starts one before it: the condition
    // compares 99 with 0 and then lowers it, and the body sees 98 down to 0. That makes 99 undos,
    // after which none may be left.
    for (std::size_t position = record.size() - 1; position-- > 0;)
    {
        ASSERT_TRUE(storage->IsUndoEnabled());
        storage->Undo();
        ASSERT_EQ(Bytes(storage->GetVideo(NO_INDEX)), record[position].frame) << position;
        ASSERT_EQ(Bytes(storage->GetMask(NO_INDEX)), record[position].mask) << position;
    }
    EXPECT_FALSE(storage->IsUndoEnabled());
    // Redo starts from record 0, so the first state to compare is record 1. Each redo needs a
    // snapshot that may have been swapped out again during the undos.
    for (std::size_t position = 1; position < record.size(); ++position)
    {
        storage->Redo();
        ASSERT_EQ(Bytes(storage->GetMask(NO_INDEX)), record[position].mask) << position;
    }
}

// Every file of the folder emptied for as long as the object lives, then written back.
class DamagedFiles
{
public:
    // The bytes are kept before the file is emptied, and the file itself stays, so a read finds it
    // but gets no pixels. Call this only when the swap thread is idle, as after SettledSize: a
    // file written meanwhile would be whole again, or be overwritten with older bytes by the
    // destructor.
    explicit DamagedFiles(const std::string& folder)
    {
        for (const auto& file : FrameTest::FilesIn(folder))
        {
            m_kept.emplace_back(file, FrameTest::ReadAll(file));
            FrameTest::WriteAll(file, "");
        }
    }
    // Restoring at the end of the scope lets a test repeat the same undo or redo on the same
    // storage and see it succeed.
    ~DamagedFiles()
    {
        for (const auto& [file, bytes] : m_kept)
            FrameTest::WriteAll(file, bytes);
    }
    // Lets a test make sure that something was damaged; with no files in the folder the failure it
    // waits for could not come from them.
    std::size_t Count() const { return m_kept.size(); }

private:
    std::vector<std::pair<std::filesystem::path, std::string>> m_kept;
};

TEST_F(PhotoCoreUndoStorageTest, AFrameThatCannotBeReadKeepsTheStorageWhereTheUndoManagerIs)
{
    // A limit of one byte: every check swaps out all but the current frame and mask.
    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names(), 1);
    // Step 0 gets a single mask and no mask change, so undoing step 1 has to fetch exactly this
    // mask, whose bytes are kept for the end.
    FramePtr firstMask = BlankMask(SIDE, SIDE);
    Paint(firstMask, Rect(5, 5, 40, 40), 1);
    const std::string firstMaskBytes = Bytes(firstMask);
    storage->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, 1), firstMask, Info(CropInfo{}));
    AddStepWithMasks(*storage, 2);
    const std::string changedMask = Bytes(storage->GetMask(NO_INDEX));
    // AddStepWithMasks made two undoable changes. This takes back the later one: the storage stays
    // at step 1 and its mask index falls from 1 to 0.
    storage->Undo(); // the mask change of step 1
    ASSERT_EQ(storage->GetCurrentMaskIndex(), 0u);

    // A redo that cannot read the change's snapshot.
    ASSERT_EQ(SettledSize(*storage, FRAME_BYTES + MASK_BYTES), FRAME_BYTES + MASK_BYTES);
    {
        const DamagedFiles damaged(Folder());
        ASSERT_GT(damaged.Count(), 0u);
        // The failed redo must leave both sides where they were, the mask at index 0 and the undo
        // manager with the redo still on offer. Had one of them moved on, the redo after the block
        // would apply the wrong change or none.
        EXPECT_THROW(storage->Redo(), PhotoCoreException);
        EXPECT_EQ(storage->GetCurrentMaskIndex(), 0u);
        EXPECT_TRUE(storage->IsRedoEnabled());
    }
    storage->Redo();
    EXPECT_EQ(storage->GetCurrentMaskIndex(), 1u);
    EXPECT_EQ(Bytes(storage->GetMask(NO_INDEX)), changedMask);
    // Back to step 1 with its first mask, so that the next undo is the one that removes the whole
    // step and crosses to step 0.
    storage->Undo();

    // An undo of step 1 that cannot read step 0's mask.
    ASSERT_EQ(SettledSize(*storage, FRAME_BYTES + MASK_BYTES), FRAME_BYTES + MASK_BYTES);
    {
        const DamagedFiles damaged(Folder());
        // Here the failure comes while changing steps: the current index must stay 1 and the undo
        // must stay enabled, so it can be done again once the files are back.
        EXPECT_THROW(storage->Undo(), PhotoCoreException);
        EXPECT_EQ(storage->GetCurrentIndex(), 1u);
        EXPECT_TRUE(storage->IsUndoEnabled());
    }
    storage->Undo();
    EXPECT_EQ(storage->GetCurrentIndex(), 0u);
    EXPECT_FALSE(storage->IsUndoEnabled());
    EXPECT_EQ(Bytes(storage->GetMask(NO_INDEX)), firstMaskBytes);
}

TEST_F(PhotoCoreUndoStorageTest, WithoutAFolderNothingIsSwapped)
{
    // The limit of one byte would force a swap at each check if there were a folder. Without one,
    // no warning may appear and both frames, 2 * 65536 bytes, must still be held; the masks come
    // on top, hence "at least".
    auto storage = IPhotoCoreUndo::Create(ioPath(), Names(), 1);
    Korvel::PhotoUtil::Testing::WarningLines log;
    AddStepWithMasks(*storage, 1);
    AddStepWithMasks(*storage, 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GE(storage->GetCoreSize(), 2 * FRAME_BYTES);

    // Nor by the frame store itself, which would write into the working directory.
    FrameStorage store(ioPath(), Names());
    store.AddFrame(BlankMask(8, 8));
    // An empty list of exceptions asks for all frames to be swapped out, and the wait makes the
    // two checks below final. The 8 by 8 mask must still count its 64 bytes and have no file.
    store.SwapExcept({});
    store.WaitForSwap();
    EXPECT_EQ(store.GetSize(), 64u);
    EXPECT_FALSE(store.HasFile(0));
}

TEST_F(PhotoCoreUndoStorageTest, AFullSwapFolderIsToldAndItsFramesStayInMemoryUntilThereIsRoom)
{
    namespace fs = std::filesystem;
    const fs::path mountPoint = fs::path(m_dir.path().toStdString()) / "small";
    // The disk holds 1048576 bytes and the filler takes 1024000 of them. At most 24576 are left,
    // too few for a frame of 65536, so each write of a frame fails for want of room.
    Lumetra::Testing::SmallFileSystem disk(QString::fromStdString(mountPoint.string()), "1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    // Somebody else's data leaves less room than one frame.
    FrameTest::WriteAll(mountPoint / "filler", std::string(1000 << 10, 'x'));
    const auto storage = IPhotoCoreUndo::Create(ioPath(mountPoint / "swap"), Names(), 1);
    // The lookup gives a null pointer when the exception carries no code, so that case yields a
    // default code instead of a crash.
    const auto codeOf = [](const PhotoCoreException& e) {
        const PhotoCoreError* code = boost::get_error_info<TagPhotoCoreErrorCode>(e);
        return code ? *code : PhotoCoreError{};
    };

    // Every step is kept; once the swap thread has given up on the frames, a change or the memory
    // check tells why.
    int told = 0;
    // An Add may report the failure of an earlier swap, and its own step must be kept all the
    // same: the count of 4 below holds whether or not one of these calls threw.
    for (std::uint32_t step = 0; step < 4; ++step)
    {
        try
        {
            storage->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, step), nullptr, Info(CropInfo{}));
        }
        catch (const PhotoCoreException& e)
        {
            EXPECT_EQ(codeOf(e), PhotoCoreError::FrameStorage);
            ++told;
        }
    }
    // If no Add has thrown yet, the swap thread may simply not have reached the failure, so the
    // memory check is repeated until it is told or 20 seconds are over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (told == 0 && std::chrono::steady_clock::now() < deadline)
    {
        try
        {
            storage->CheckForSize();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        catch (const PhotoCoreException& e)
        {
            EXPECT_EQ(codeOf(e), PhotoCoreError::FrameStorage);
            ++told;
        }
    }
    EXPECT_GT(told, 0) << "the full folder was never told";
    ASSERT_EQ(storage->GetVideoCount(), 4u);
    // A frame whose write failed has to stay in memory and be counted there: 4 * 65536 = 262144
    // bytes. Dropping it would lose the picture, as no file holds it.
    EXPECT_EQ(storage->GetCoreSize(), 4 * FRAME_BYTES) << "frames that could not be written are counted";
    for (std::uint32_t step = 0; step < 4; ++step)
        EXPECT_TRUE(FrameTest::HoldsSeed(storage->GetVideo(step), step)) << step;

    // With room again, a later check writes them.
    fs::remove(mountPoint / "filler");
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // These steps have no masks, so the goal is one frame, the current one. The other three take
    // 196608 bytes, which fit now that the filler is gone.
    while (storage->GetCoreSize() != FRAME_BYTES && std::chrono::steady_clock::now() < later)
    {
        try
        {
            storage->CheckForSize();
        }
        catch (const PhotoCoreException&)
        {
            // a swap that failed before the room came back
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(storage->GetCoreSize(), FRAME_BYTES);
    // Steps 0 to 2 now have to come from their files, so this also shows that the retried writes
    // are complete.
    for (std::uint32_t step = 0; step < 4; ++step)
        EXPECT_TRUE(FrameTest::HoldsSeed(storage->GetVideo(step), step)) << step;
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
        // A first step of one pixel and without a mask: the document must carry frames of
        // different sizes and a step that has no mask at all.
        first->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, 1, 1, 0), nullptr, Info(CropInfo{}));
        AddStepWithMasks(*first, 5);
        RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
        first->SetShape(ShapeInfo(rectangle), nullptr);
        TextInfo text(IToolsId::TEXT);
        text.Settings().text = "note";
        first->SetShape(ShapeInfo(text), nullptr);
        // The rectangle is removed but the change can still be undone, so the document must hold
        // it as an inactive shape. One active shape, the text, remains.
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
        // The document names frames by their files, so it is written while the storage lives, and
        // the storage is then ended before anyone reads those files.
        first->Serialize(PhotoUtil::SerializerProperty::Create(root));
        first.reset(); // the swap thread finishes the files the document names
    }
    // With the picture gone, the second storage can answer for the background from its own stored
    // copy alone; the path just tells which one is asked for.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(picturePath)));

    // Shared by the full document and the older one without an undo manager: both must show the
    // same current state and differ only in how far they can be undone.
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
    // Without stored steps the history is rebuilt from the masks. Three entries give two undos, as
    // the first entry is the starting state, and the shape changes can no longer be undone.
    auto older = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    older->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    readBack(*older);
    int undone = 0;
    for (; older->IsUndoEnabled(); ++undone)
        older->Undo();
    EXPECT_EQ(undone, 2); // three mask entries: 1 of the first step, 2 of the second
}

// The painter a mask was drawn with: its class and every value it writes; "<none>" without one.
std::string PainterText(const MaskInfo& info)
{
    // The class name comes from the object itself, not the pointer's type, so two painters with
    // equal values but different classes still differ. Its spelling depends on the compiler, which
    // does no harm as texts are compared within one run.
    const auto& painter = info.extension.painterSettings;
    if (!painter)
        return "<none>";
    Core::Property node("painter");
    PhotoUtil::SerializerProperty::Create(node)->Set("item", *painter);
    return std::string(typeid(*painter).name()) + " " + painter->GetClassId() + " "
           + Core::PropertySerializer::ToJson(node, false);
}

// The bounds say which rectangle the mask change covers, so a caller passes the area it has
// painted, or the whole mask for a first mask or a clearing.
MaskInfo DrawnWith(const ISettingsPainter::Ptr& painter, const CropInfo& bounds)
{
    using Blender::IBlender;
    const IBlender::Initializer palette(IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0));
    return MaskInfo(bounds, MaskInfo::MaskInfoEx(painter, palette));
}

TEST_F(PhotoCoreUndoStorageTest, PainterSettingsOfTheMasksComeBackWithTheDocumentAndThroughUndo)
{
    const boost::intrusive_ptr<SettingsPainterSelBrush> selection(new SettingsPainterSelBrush());
    selection->SetDrawingToolName("selection brush");
    selection->SetCurrentTool(IToolsId::RETOUCH);
    const boost::intrusive_ptr<SettingsPainterClone> stamp(new SettingsPainterClone());
    stamp->opacity = 40;
    stamp->offsetX = -7;
    stamp->offsetY = 12;
    // This painter mixes names, flags, negative numbers and a list of pairs, so each kind of value
    // has to survive the document.
    const boost::intrusive_ptr<SettingsPainterEffectsPackageBlendSource> package(
        new SettingsPainterEffectsPackageBlendSource());
    package->SetDrawingToolName("package brush");
    package->packageName = "sharpen";
    package->presetName = "strong";
    package->restoreAlpha = true;
    package->invertFrames = true;
    package->priorities = {{"blur", 2}, {"sharpen", -1}};
    package->maskMode = -3;
    package->value = 8;
    const boost::intrusive_ptr<SettingsPainterColorBrush> colour(new SettingsPainterColorBrush());
    colour->opacity = 55;
    colour->color = Proc::Color(10, 20, 30, 200);
    colour->isEraser = true;
    const boost::intrusive_ptr<SettingsPainterSelEraser> eraser(new SettingsPainterSelEraser());
    eraser->SetCurrentTool(IToolsId::BRUSH);

    // The step is kept beside the painter because an undo can cross steps: the five records belong
    // to steps 0, 0, 1, 1 and 1.
    struct State
    {
        Index step;
        std::string painter;
    };
    std::vector<State> record;
    std::vector<std::string> stepPainters;
    Core::Property root("root");
    {
        auto first = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        const auto remember = [&] {
            record.push_back({first->GetCurrentIndex(), PainterText(first->GetMaskInfo(NO_INDEX))});
        };
        // A step whose first mask is drawn with one painter and its next change with another.
        const auto addStep = [&](std::uint32_t seed, const CropInfo& area, const ISettingsPainter::Ptr& painter,
                                 const CropInfo& changeArea, const ISettingsPainter::Ptr& changePainter) {
            FramePtr mask = BlankMask(SIDE, SIDE);
            Paint(mask, area, seed);
            first->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, SIDE, SIDE, seed), mask,
                       DrawnWith(painter, Rect(0, 0, SIDE, SIDE)));
            remember();
            FramePtr changed = Copy(mask);
            Paint(changed, changeArea, seed + 1);
            first->AddMask(changed, DrawnWith(changePainter, changeArea));
            remember();
        };
        addStep(1, Rect(5, 10, 35, 40), selection, Rect(60, 10, 100, 30), stamp);
        addStep(3, Rect(20, 20, 50, 50), package, Rect(70, 70, 90, 90), colour);
        // A cleared selection has no mask, yet the change still has a painter, and that painter
        // must be stored and come back like the others.
        first->AddMask(nullptr, DrawnWith(eraser, Rect(0, 0, SIDE, SIDE))); // clears the selection
        remember();
        ASSERT_EQ(record.size(), 5u);
        ASSERT_EQ(record.back().step, 1u);
        // All ten pairs must differ, or an undo that brought back the wrong painter could still
        // match its record.
        for (std::size_t one = 0; one < record.size(); ++one)
            for (std::size_t other = one + 1; other < record.size(); ++other)
                ASSERT_NE(record[one].painter, record[other].painter) << one << " " << other;

        // For each step this is the painter of its latest mask: the stamp for step 0 and the
        // eraser for step 1.
        for (Index step = 0; step < first->GetVideoCount(); ++step)
            stepPainters.push_back(PainterText(first->GetMaskInfo(step)));
        first->Serialize(PhotoUtil::SerializerProperty::Create(root));
        first.reset(); // the swap thread finishes the files the document names
    }

    auto second = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    second->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    ASSERT_EQ(second->GetVideoCount(), stepPainters.size());
    for (Index step = 0; step < second->GetVideoCount(); ++step)
        EXPECT_EQ(PainterText(second->GetMaskInfo(step)), stepPainters[step]) << step;
    // The texts above are made by the same serialization on both sides, so a value it left out
    // would go unnoticed. These fields are therefore read from the object itself.
    const auto* stamped =
        dynamic_cast<const SettingsPainterClone*>(second->GetMaskInfo(0).extension.painterSettings.get());
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(stamped->opacity, 40);
    EXPECT_EQ(stamped->offsetX, -7);
    EXPECT_EQ(stamped->offsetY, 12);
    EXPECT_EQ(PainterText(second->GetMaskInfo(1)), record.back().painter);

    // Four undos lead from the eraser to the selection brush. The one from record 2 to record 1
    // leaves step 1 and must show the stamp, the last painter of step 0, not its first.
    for (std::size_t position = record.size() - 1; position-- > 0;)
    {
        ASSERT_TRUE(second->IsUndoEnabled()) << position;
        second->Undo();
        ASSERT_EQ(second->GetCurrentIndex(), record[position].step) << position;
        EXPECT_EQ(PainterText(second->GetMaskInfo(NO_INDEX)), record[position].painter) << position;
    }
    EXPECT_FALSE(second->IsUndoEnabled());
    const auto* selected =
        dynamic_cast<const SettingsPainterSelBrush*>(second->GetMaskInfo(NO_INDEX).extension.painterSettings.get());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetDrawingToolName(), "selection brush");
    EXPECT_EQ(selected->GetCurrentToolID(), IToolsId::RETOUCH);

    for (std::size_t position = 1; position < record.size(); ++position)
    {
        ASSERT_TRUE(second->IsRedoEnabled()) << position;
        second->Redo();
        ASSERT_EQ(second->GetCurrentIndex(), record[position].step) << position;
        EXPECT_EQ(PainterText(second->GetMaskInfo(NO_INDEX)), record[position].painter) << position;
    }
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

// Changes the first match only, so other mentions of the name keep their old value and the
// document contradicts itself. A missing text is reported as a failure, since an unchanged
// document would test nothing; it is an EXPECT because ASSERT cannot be used in a function that
// returns a value.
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
    // Reading adds to the shapes already there, so the same document a second time brings names
    // that exist. The count must stay 2, with no shape added before the refusal.
    EXPECT_THROW(ReadJson(read, document), PhotoCoreException); // the names are taken
    EXPECT_EQ(read.GetShapeItemCount(SHAPE_TYPE_ALL), 2u);
    ShapeUndo twice(&store, UndoManager::Create(store));
    EXPECT_THROW(ReadJson(twice, Replaced(document, "Item_00000001", "Item_00000000")), PhotoCoreException);
    // The first shape is valid by itself, but it must not remain once the second one repeats its
    // name.
    EXPECT_EQ(twice.GetShapeItemCount(SHAPE_TYPE_ALL), 0u);

    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    AddStepWithMasks(*storage, 3);
    const std::string steps = DocumentJson(*storage);
    storage.reset(); // its files are complete
    auto other = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    AddStepWithMasks(*other, 4);
    const std::string frame = Bytes(other->GetVideo(NO_INDEX));
    // The "Mask" in the pattern ties the match to the step's own frame index. No frame 77 exists
    // in the document, and the refusal must leave the other storage with its one step, its pixels
    // and its mask index.
    EXPECT_THROW(ReadJson(*other, Replaced(steps, "\"FrameIndex\":0,\"Mask\"", "\"FrameIndex\":77,\"Mask\"")),
                 PhotoCoreException);
    EXPECT_EQ(other->GetVideoCount(), 1u);
    EXPECT_EQ(Bytes(other->GetVideo(NO_INDEX)), frame);
    EXPECT_EQ(other->GetCurrentMaskIndex(), 1u);
}

TEST_F(PhotoCoreUndoStorageTest, AStepWithoutAPictureIsRefusedWhenTheDocumentIsRead)
{
    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    AddStepWithMasks(*storage, 3);
    const std::string document = DocumentJson(*storage);
    storage.reset(); // its files are complete

    struct Mutation
    {
        const char* name;
        const char* from;
        const char* to;
    };
    // Two ways for a step to lose its picture: the frame entry stays but names no file, or the
    // step no longer says which frame it has. Each is tried on a new storage, which must remain
    // without steps.
    for (const Mutation& mutation : {Mutation{"EmptyFrameItem", "\"filename\":\"frame-0\"", "\"filename\":\"\""},
                                     Mutation{"NoFrameIndex", "\"FrameIndex\":0,\"Mask\"", "\"Mask\""}})
    {
        SCOPED_TRACE(mutation.name);
        auto read = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        EXPECT_THROW(ReadJson(*read, Replaced(document, mutation.from, mutation.to)), PhotoCoreException);
        EXPECT_EQ(read->GetVideoCount(), 0u);
    }
}

TEST_F(PhotoCoreUndoStorageTest, ARefusedDocumentLeavesEverySectionOfTheStorageAsItWas)
{
    PhotoUtil::Testing::InitializeMediaCore();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const std::string picturePath = m_dir.filePath("background.png").toStdString();
    ASSERT_TRUE(picture.save(QString::fromStdString(picturePath), "PNG"));
    std::string document;
    {
        auto first = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        first->Add(SettingsCore(), FrameTest::MakeFrame(PIX_FMT_BGRA, 1, 1, 0), nullptr, Info(CropInfo{}));
        AddStepWithMasks(*first, 5);
        first->SetShape(ShapeInfo(RectangleInfo(IToolsId::SHAPE_FRAME)), nullptr);
        first->SetShape(ShapeInfo(TextInfo(IToolsId::TEXT)), nullptr);
        // The result is not needed; the call makes the storage take in a background, so that the
        // document has one to damage.
        first->GetBackground(ioPath(picturePath));
        document = DocumentJson(*first);
    }

    // Each refused in its own section, after the sections read before it were taken in.
    struct Refused
    {
        const char* section;
        const char* from;
        const char* to;
    };
    // The first change puts digits in front of the stored index, so 5 would become 775, a frame
    // that does not exist. The second repeats a shape name, and the third makes a step name an
    // item nobody has registered.
    for (const Refused& refused :
         {Refused{"Background", "background.png\",\"Index\":", "background.png\",\"Index\":77"},
          Refused{"Shape", "Item_00000001", "Item_00000000"},
          Refused{"UndoManager", "\"Item\":\"PhotoCoreUndo\"", "\"Item\":\"Nobody\""}})
    {
        SCOPED_TRACE(refused.section);
        const std::string bad = Replaced(document, refused.from, refused.to);
        auto used = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        AddStepWithMasks(*used, 4);
        // The storage's own JSON serves as the measure of "unchanged": steps, masks, background,
        // shapes and history are all compared at once.
        const std::string before = DocumentJson(*used);
        EXPECT_THROW(ReadJson(*used, bad), PhotoCoreException);
        EXPECT_EQ(DocumentJson(*used), before);
        EXPECT_EQ(used->GetShapeItemCount(SHAPE_TYPE_ALL), 0u);
        // Its undo manager does not know the refused shapes by name either.
        Core::Property history("root");
        // A smallest possible history, one step that names one shape. The names known to the undo
        // manager do not show in the JSON compared above, so they are tested by asking: if the
        // refused shape were still registered, this history would be accepted.
        PhotoUtil::SerializerProperty::Create(history)
            ->SetCollection(SerializeNames::UndoManager::STORAGE)
            ->AddItem()
            ->SetCollection(SerializeNames::UndoManager::ITEM_LIST)
            ->Set(SerializeNames::UndoManager::ITEM, std::string("Item_00000000"));
        EXPECT_THROW(used->GetUndoManager()->Deserialize(PhotoUtil::SerializerProperty::Create(history)),
                     PhotoCoreException);

        // Nothing of the refused document stays behind to meet the good one.
        auto fresh = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
        // The same storage reads the bad document and then the good one. A shape name left over
        // from the first attempt would count as taken and make the second one throw.
        EXPECT_THROW(ReadJson(*fresh, bad), PhotoCoreException);
        EXPECT_NO_THROW(ReadJson(*fresh, document));
        EXPECT_EQ(fresh->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 2u);
        int undone = 0;
        for (; fresh->IsUndoEnabled(); ++undone)
            fresh->Undo();
        // The one pixel step is where the history begins and cannot be undone, so four changes
        // remain, and undoing them leaves no active shape.
        EXPECT_EQ(undone, 4); // the text, the rectangle, the mask change, the second step
        EXPECT_EQ(fresh->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u);
    }
}
}
