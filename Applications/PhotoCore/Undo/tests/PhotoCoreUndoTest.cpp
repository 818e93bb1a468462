// The undo storage of a painting run: events and their merging, z-values, save state, index
// checks, removing shapes, shape operations inside a caller's transaction, resets, the change
// test, and the 1,000-edit run undone and redone.

#include "UndoStorageTestSupport.h"
#include "WarningLines.h"
#include "UndoTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoCore/ShapeUndoItem.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace UndoStorageTest;
using UndoTest::Recorder;

// Gives a one-by-one BGRA frame, since these tests check steps, shapes and counts and do not look
// at pixels.
FramePtr BlackPixel()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{1, 1, 1, 1});
    frame->Fill(Proc::Color::Black());
    return frame;
}

// Sets no index on the shape. That is what makes SetShape append it as a new one, and why
// OverwriteShape refuses it with std::out_of_range.
template <class Kind>
ShapeInfo Make(IToolsId::Value tool, double x = 0.5, double y = 0.5)
{
    Kind shape(tool);
    shape.SetCurrentTool(tool);
    shape.GetPosition() = PositionType(x, y, 0.0, false);
    return ShapeInfo(shape);
}

// Maps a number to one of eleven shape kinds by its remainder: 10 falls to the default and gives a
// lasso, 11 wraps round to text. Callers draw with pick(11), so a new kind needs the modulus and
// those draws changed together.
ShapeInfo MakeOfKind(unsigned kind, double x, double y)
{
    switch (kind % 11)
    {
    case 0: return Make<TextInfo>(IToolsId::TEXT, x, y);
    case 1: return Make<LineInfo>(IToolsId::SHAPE_LINE, x, y);
    case 2: return Make<ArrowInfo>(IToolsId::SHAPE_ARROW, x, y);
    case 3: return Make<RectangleInfo>(IToolsId::SHAPE_FRAME, x, y);
    case 4: return Make<EllipseInfo>(IToolsId::SHAPE_FRAME, x, y);
    case 5: return Make<MarkerInfo>(IToolsId::SHAPE_MARKER, x, y);
    case 6: return Make<ShapedArrowInfo>(IToolsId::SHAPE_ARROW, x, y);
    case 7: return Make<PixmapInfo>(IToolsId::COPYPASTE, x, y);
    case 8: return Make<ForegroundInfo>(IToolsId::BACKGROUND_ERASE, x, y);
    case 9: return Make<BalloonInfo>(IToolsId::TEXT, x, y);
    default: return Make<LassoInfo>(IToolsId::OBJECT_ERASE, x, y);
    }
}

// The visible shapes, as the document writes them.
std::string ShapesJson(const IPhotoCoreUndo& storage)
{
    Core::Property root("root");
    auto shapes = PhotoUtil::SerializerProperty::Create(root)->SetCollection("shapes");
    // Takes active items only, so a removed or undone shape is missing from the text although the
    // storage still holds its item. Comparing two such strings therefore compares what is visible,
    // not how many items exist.
    for (const ShapeInfo& shape : storage.GetShapeActiveItems(SHAPE_TYPE_ALL))
        shapes->Set("shape", shape);
    return Core::PropertySerializer::ToJson(root, false);
}

class PhotoCoreUndoTest : public testing::Test
{
protected:
    // Adds the step that the shape edits build on, with the storage's first video. It becomes step
    // 0, so a test's first SetShape makes step 1, and undo is not enabled while only step 0
    // exists.
    IPhotoCoreUndo::Ptr Create(std::uint64_t memoryLimit = IPhotoCoreUndo::MEMORY_LIMIT)
    {
        auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names(), memoryLimit);
        storage->Add(SettingsCore(), BlackPixel(), nullptr, Info(CropInfo{}));
        return storage;
    }

    std::string Folder() const { return m_dir.path().toStdString() + "/ScreenPainting"; }

    // The storage folder lies inside this temporary directory, which is deleted with the fixture.
    // A storage held as a local of the test body is gone by then.
    QTemporaryDir m_dir;
};

// Keeps one JSON text for each undo position and then walks the whole run back and forth against
// them. The record must have exactly one entry more than there are undoable steps, so each branch
// of the loop must either make one step or replace the last entry.
TEST_F(PhotoCoreUndoTest, APaintingRunOfAThousandEditsIsUndoneAndRedoneExactly)
{
    auto storage = IPhotoCoreUndo::Create(ioPath(Folder()), Names());
    Recorder early;
    storage->RegisterEventHandler(&early);
    storage->Add(SettingsCore(), BlackPixel(), nullptr, Info(CropInfo{}));
    EXPECT_EQ(early.events, std::vector<std::string>{"undo"}); // the manager's step; no frame event
    // The storage was given the address of this local object, which is destroyed before the
    // storage because it is declared later. It has to be unregistered while it still exists.
    storage->UnregisterEventHandler(&early);
    EXPECT_FALSE(storage->IsUndoEnabled());
    EXPECT_EQ(storage->GetVideoCount(), 1u);
    storage->SetSaved(false);
    Recorder recorder;
    storage->RegisterEventHandler(&recorder);

    // A fixed seed makes a failure repeatable with the same build. Another standard library or
    // compiler may still produce other edits, because the distributions' algorithms and the order
    // in which call arguments are evaluated are not fixed by the language.
    std::mt19937 random(20261217);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    // The upper bound is inclusive, hence count - 1. A count of zero would wrap round to the
    // largest std::size_t, so callers must pass at least one.
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    // Entry 0 is the state before the edits, the one the last undo has to reach.
    std::vector<std::string> record{ShapesJson(*storage)};
    // Indexes of the shapes changed by the latest step. Only these are overwritten later: an
    // overwrite adds no step, so changing a shape that older steps also show would make their
    // recorded texts stale.
    std::set<Index> touchedLast;
    constexpr int EDITS = 1000;
    for (int edit = 0; edit < EDITS; ++edit)
    {
        // Includes hidden shapes, so positions in this list do not shift when a shape is removed.
        // The loop relies on position and shape index being the same number, and on a new shape
        // getting items.size(): with three items the next index is 3.
        const auto items = storage->GetShapeItems(SHAPE_TYPE_ALL);
        // An empty list forces an add, which also keeps the later pick(items.size()) calls from
        // receiving zero.
        const unsigned what = items.empty() ? 0 : static_cast<unsigned>(pick(12));
        const auto changedCopy = [&](std::size_t index) { return ShapeInfo(items[index].GetImpl()); };
        if (what <= 3) // a new shape
        {
            storage->SetShape(MakeOfKind(static_cast<unsigned>(pick(11)), uniform(0, 1), uniform(0, 1)), nullptr);
            touchedLast = {static_cast<Index>(items.size())};
        }
        else if (what <= 5) // a move
        {
            const std::size_t index = pick(items.size());
            ShapeInfo moved = changedCopy(index);
            // The offset is at least 0.01 so that the shape really differs. SetShape ignores an
            // unchanged shape, and the record would then gain an entry without a step behind it.
            moved->GetPosition().SetX(moved->GetPosition().GetX() + uniform(0.01, 0.2));
            storage->SetShape(moved, nullptr);
            touchedLast = {static_cast<Index>(index)};
        }
        else if (what <= 7) // a new style
        {
            const std::size_t index = pick(items.size());
            ShapeInfo restyled = changedCopy(index);
            // The cast to a reference throws std::bad_cast if a kind's settings do not derive from
            // RenderingTypeBase, so this branch needs that base in all eleven kinds.
            auto& style = dynamic_cast<RenderingTypeBase&>(restyled->RenderingSettings());
            // Opacity flips between two values to guarantee a change: 255 becomes 7, 7 becomes 8,
            // 8 becomes 7. The random colour alone could repeat the old one.
            style.opacity = static_cast<std::uint8_t>(style.opacity == 7 ? 8 : 7);
            style.color = Proc::Color(static_cast<std::uint8_t>(pick(256)), 10, 20, 255);
            storage->SetShape(restyled, nullptr);
            touchedLast = {static_cast<Index>(index)};
        }
        else if (what == 8 && !touchedLast.empty()) // an overwrite of a shape of the last step
        {
            ShapeInfo overwritten = changedCopy(*touchedLast.begin());
            overwritten->SetPresetId("preset-" + std::to_string(edit));
            storage->OverwriteShape(overwritten);
            // Replaces the last text instead of adding one, and the continue below skips the push,
            // because an overwrite changes the latest step in place.
            record.back() = ShapesJson(*storage);
            EXPECT_TRUE(storage->IsUndoEnabled());
            continue;
        }
        else if (what == 9 || what == 8) // several shapes as one step
        {
            const std::size_t index = pick(items.size());
            ShapeInfo moved = changedCopy(index);
            moved->GetPosition().SetY(moved->GetPosition().GetY() + uniform(0.01, 0.2));
            storage->SetShapes({moved, MakeOfKind(static_cast<unsigned>(pick(11)), uniform(0, 1), uniform(0, 1))});
            touchedLast = {static_cast<Index>(index), static_cast<Index>(items.size())};
        }
        else if (what == 10 && storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL) != 0) // remove all
        {
            // The indexes must be collected before the removal, since afterwards the active list
            // no longer has these shapes.
            touchedLast.clear();
            for (const ShapeInfo& shape : storage->GetShapeActiveItems(SHAPE_TYPE_ALL))
                touchedLast.insert(static_cast<Index>(shape->GetIndex()));
            storage->RemoveShapeAll(SHAPE_TYPE_ALL);
        }
        else // one kind removed
        {
            const ShapeInfo shape = storage->GetShapeItems(SHAPE_TYPE_ALL)[pick(items.size())];
            ShapeInfo removed = changedCopy(static_cast<std::size_t>(shape->GetIndex()));
            // Works on a single shape of whatever kind: a hidden one is shown again, a visible one
            // is removed. Either way the shape changes and a step is made. A draw of 10 also ends
            // here when no shape is visible.
            if (!removed->IsVisible())
            {
                removed->SetVisible(true);
            }
            else
            {
                removed->Remove(false);
            }
            storage->SetShape(removed, nullptr);
            touchedLast = {static_cast<Index>(shape->GetIndex())};
        }
        record.push_back(ShapesJson(*storage));
        ASSERT_TRUE(storage->IsUndoEnabled());
        ASSERT_FALSE(storage->IsRedoEnabled());
    }

    // The test decrements after comparing, so the body starts one below the last entry. With three
    // entries it sees positions 1 and 0, one undo each, and undo must be disabled exactly at 0.
    for (std::size_t position = record.size() - 1; position-- > 0;)
    {
        ASSERT_TRUE(storage->IsUndoEnabled()) << position;
        storage->Undo();
        ASSERT_EQ(ShapesJson(*storage), record[position]) << position;
        ASSERT_EQ(storage->IsUndoEnabled(), position > 0) << position;
        ASSERT_TRUE(storage->IsRedoEnabled()) << position;
    }
    // Starts at 1 because the undo loop ended on entry 0, and redo must run out exactly at the
    // last entry.
    for (std::size_t position = 1; position < record.size(); ++position)
    {
        ASSERT_TRUE(storage->IsRedoEnabled()) << position;
        storage->Redo();
        ASSERT_EQ(ShapesJson(*storage), record[position]) << position;
        ASSERT_TRUE(storage->IsUndoEnabled()) << position;
        ASSERT_EQ(storage->IsRedoEnabled(), position + 1 < record.size()) << position;
    }
    EXPECT_FALSE(recorder.events.empty());
    storage->UnregisterEventHandler(&recorder);
}

TEST_F(PhotoCoreUndoTest, EventsOfANewShapeItsUndoAndRedoAndASecondStepInTheirOrder)
{
    auto storage = Create();
    Recorder recorder;
    storage->RegisterEventHandler(&recorder);
    storage->SetShape(Make<RectangleInfo>(IToolsId::SHAPE_FRAME), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"undo", "shape:0", "save"}));
    recorder.events.clear();
    storage->Undo();
    // The same shape is reported with a different number for each cause: 0 when it was added, 1
    // when undone, 2 when redone. The save event also moves, from last place to directly after
    // "undo".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"undo", "save", "tool:14", "shape:1"}));
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u);
    // Undoing an add only hides the shape; its item and index stay, which lets redo bring it back.
    EXPECT_EQ(storage->GetShapeItemCount(SHAPE_TYPE_ALL), 1u);
    recorder.events.clear();
    storage->Redo();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"undo", "save", "tool:14", "shape:2"}));
    storage->SetShape(Make<EllipseInfo>(IToolsId::SHAPE_FRAME), nullptr);
    recorder.events.clear();
    storage->SetShape(storage->GetShapeItemInfo(1, NO_INDEX), nullptr); // unchanged: nothing happens
    EXPECT_TRUE(recorder.events.empty());

    storage->Add(SettingsCore(), BlackPixel(), nullptr, Info(CropInfo{}));
    // The list was empty just before, so these events all come from this one Add. Two shapes exist
    // by now, and two shape events are expected.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"undo", "frame:3", "shape:3", "shape:3", "save"}));
    EXPECT_EQ(storage->GetVideoCount(), 2u);
    storage->UnregisterEventHandler(&recorder);
}

TEST_F(PhotoCoreUndoTest, NewShapesStackAboveTheVisibleOnesUpToTheMaximum)
{
    auto storage = Create();
    storage->SetShape(Make<LineInfo>(IToolsId::SHAPE_LINE), nullptr);
    storage->SetShape(Make<LineInfo>(IToolsId::SHAPE_LINE), nullptr);
    EXPECT_DOUBLE_EQ(storage->GetShapeItemInfo(0, NO_INDEX)->GetZValue(), 1073741723.5);
    // One above the highest visible shape: 1073741723.5 + 1.
    EXPECT_DOUBLE_EQ(storage->GetShapeItemInfo(1, NO_INDEX)->GetZValue(), 1073741724.5);
    EXPECT_EQ(storage->GetShapeItemInfo(1, NO_INDEX)->GetIndex(), 1);
    // The number is decimal and padded with zeros to eight digits.
    EXPECT_EQ(ShapeUndoItem::MakeName(10), "Item_00000010");
    // The second argument selects a step, and NO_INDEX asks for the current state. At step 0 this
    // shape had not been added yet, which is answered with an invisible shape rather than an
    // exception.
    EXPECT_FALSE(storage->GetShapeItemInfo(1, 0)->IsVisible());

    ShapeInfo top(storage->GetShapeItemInfo(1, NO_INDEX).GetImpl());
    // Puts the top shape at the limit, so the next add has no room above it. It must then share
    // the maximum and log a warning whose count, 2, leaves out the shape being added.
    top->SetZValue(InfoTypeBase::ZValueMax);
    storage->OverwriteShape(top);
    Korvel::PhotoUtil::Testing::WarningLines log;
    storage->SetShape(Make<LineInfo>(IToolsId::SHAPE_LINE), nullptr);
    EXPECT_DOUBLE_EQ(storage->GetShapeItemInfo(2, NO_INDEX)->GetZValue(), InfoTypeBase::ZValueMax);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "ZValue for new ShapeInfo item is greater than maximum allowed! Shape items count is 2."});

    // Hidden shapes do not count.
    storage->RemoveShapeAll(SHAPE_TYPE_ALL);
    // With no visible shape left, stacking starts again from the base value, although the three
    // hidden items remain and the new shape gets index 3.
    storage->SetShape(Make<LineInfo>(IToolsId::SHAPE_LINE), nullptr);
    EXPECT_DOUBLE_EQ(storage->GetShapeItemInfo(3, NO_INDEX)->GetZValue(), 1073741723.5);
}

TEST_F(PhotoCoreUndoTest, RemovingAllShapesIsOneStepAndSavingMarksEveryShape)
{
    auto storage = Create();
    for (int index = 0; index < 3; ++index)
        storage->SetShape(Make<MarkerInfo>(IToolsId::SHAPE_MARKER), nullptr);
    storage->SetShape(Make<TextInfo>(IToolsId::TEXT), nullptr);
    EXPECT_EQ(storage->GetShapeItemCount(SHAPE_TYPE_MARKER), 3u);
    EXPECT_FALSE(storage->IsSaved());
    storage->SetSaved(true);
    EXPECT_TRUE(storage->IsSaved());

    storage->RemoveShapeAll(SHAPE_TYPE_MARKER);
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 1u);
    EXPECT_EQ(storage->GetShapeItemCount(SHAPE_TYPE_ALL), 4u);
    // One undo brings back all three markers, so their removal was a single step. The next undo
    // takes away the text shape, leaving three active.
    storage->Undo();
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_MARKER), 3u);
    storage->Undo();
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 3u);

    storage->Redo();
    storage->Redo();
    EXPECT_FALSE(storage->IsRedoEnabled());
    storage->RemoveShapeAll(SHAPE_TYPE_MARKER); // nothing visible of the kind: no step
    EXPECT_FALSE(storage->IsRedoEnabled());
    // This undo proves that the second removal added nothing. Had it made an empty step, undo
    // would only have dropped that step and the markers would still be hidden.
    storage->Undo();
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_MARKER), 3u);
}

TEST_F(PhotoCoreUndoTest, ShapeOperationsInsideACallersTransactionJoinItsOneStep)
{
    auto storage = Create();
    storage->SetShape(Make<LineInfo>(IToolsId::SHAPE_LINE), nullptr);
    Recorder recorder;
    storage->RegisterEventHandler(&recorder);
    IUndoTransactionManager& transactions = *storage->GetTransactionManager();
    // Until the commit, the three operations below add to one open step and their events are held
    // back. Afterwards one line plus three new shapes minus the removed line leaves three active.
    transactions.TransactionStart();
    storage->SetShape(Make<TextInfo>(IToolsId::TEXT), nullptr);
    storage->SetShapes({Make<ArrowInfo>(IToolsId::SHAPE_ARROW), Make<RectangleInfo>(IToolsId::SHAPE_FRAME)});
    storage->RemoveShapeAll(SHAPE_TYPE_LINE);
    EXPECT_TRUE(recorder.events.empty()) << "held back until the caller commits";
    transactions.TransactionCommit();
    EXPECT_FALSE(recorder.events.empty());
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 3u);

    storage->Undo(); // the whole transaction: the line is back, the three new shapes are gone
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 1u);
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_LINE), 1u);
    // Undoes the line added before the transaction, which leads back to step 0, where undo ends.
    storage->Undo();
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u);
    EXPECT_FALSE(storage->IsUndoEnabled());
    storage->UnregisterEventHandler(&recorder);
}

TEST_F(PhotoCoreUndoTest, IndexesThatNameNothingThrowAndChangeNothing)
{
    auto storage = Create();
    storage->SetShape(Make<ArrowInfo>(IToolsId::SHAPE_ARROW), nullptr);
    const std::string before = ShapesJson(*storage);
    ShapeInfo stray = Make<ArrowInfo>(IToolsId::SHAPE_ARROW);
    // Only shape 0 exists, so 5 names nothing. A shape with an index is taken as a change to that
    // shape, not as a new one.
    stray->SetIndex(5);
    EXPECT_THROW(storage->SetShape(stray, nullptr), std::out_of_range);
    EXPECT_THROW(storage->OverwriteShape(stray), std::out_of_range);
    EXPECT_THROW(storage->OverwriteShape(Make<ArrowInfo>(IToolsId::SHAPE_ARROW)), std::out_of_range);
    EXPECT_THROW(storage->GetShapeItemInfo(1, NO_INDEX), std::out_of_range);
    // Steps 0 and 1 exist, from Create and the one SetShape, so 2 is the first invalid step.
    EXPECT_THROW(storage->GetShapeItemInfo(0, 2), std::out_of_range);
    EXPECT_THROW(storage->GetShapeItemVideoIndex(3, 0), std::out_of_range);
    EXPECT_THROW(storage->GetVideo(1), std::out_of_range);
    EXPECT_THROW(storage->GetSettings(7), std::out_of_range);
    EXPECT_THROW(storage->GetMask(2), std::out_of_range);
    ResetSettings reset;
    reset.stepIndex = 4;
    EXPECT_THROW(storage->Reset(reset), std::out_of_range);
    // The failed calls must leave no trace: same visible shapes, same single video, no extra step
    // and nothing to redo.
    EXPECT_EQ(ShapesJson(*storage), before);
    EXPECT_EQ(storage->GetVideoCount(), 1u);
    EXPECT_TRUE(storage->IsUndoEnabled());
    EXPECT_FALSE(storage->IsRedoEnabled());
    storage->SetDrawableFrameInfo(Conf::FrameInfo{640, 480, 1, 1});
    EXPECT_EQ(storage->GetDrawableFrameInfo().width, 640u);
}

TEST_F(PhotoCoreUndoTest, AResetToTheFirstStepHidesEveryShape)
{
    auto storage = Create();
    storage->SetShape(Make<RectangleInfo>(IToolsId::SHAPE_FRAME), nullptr);
    storage->SetShape(Make<TextInfo>(IToolsId::TEXT), nullptr);
    Recorder recorder;
    storage->RegisterEventHandler(&recorder);
    ResetSettings reset;
    storage->Reset(reset);
    EXPECT_EQ(storage->GetShapeActiveItemCount(SHAPE_TYPE_ALL), 0u);
    // A reset hides shapes without deleting them, so shape 1 can still be read by its index, now
    // with the tool NONE.
    EXPECT_EQ(storage->GetShapeItemInfo(1, NO_INDEX)->GetCurrentToolID(), IToolsId::NONE);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), "save");
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "frame:5");
    storage->UnregisterEventHandler(&recorder);
}

// HasChange starts at the current step and follows a reset step to the earlier step it names. The
// tests below end that walk in different places.
TEST_F(PhotoCoreUndoTest, TheChangeTestFollowsResetStepsBackOnlyAndEndsOnAStepThatPointsForward)
{
    auto storage = Create();
    SettingsCore reset;
    reset.effects.package.name = IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;
    reset.effects.package.SetCurrentTool(IToolsId::ADJUST);
    // Create made step 0, so these become steps 1, 2 and 3. Step 1 names step 0, step 2 names
    // itself and step 3 names 9, which does not exist.
    for (const Index target : {Index(0), Index(2), Index(9)}) // back, to itself, forward
    {
        reset.effects.package.packageIndex = target;
        storage->Add(reset, BlackPixel(), nullptr, Info(CropInfo{}));
    }
    // Step 3 points forward and step 2 at itself: neither is followed.
    EXPECT_TRUE(storage->HasChange());
    storage->Undo();
    EXPECT_TRUE(storage->HasChange());
    // Step 1 goes back to step 0, which is not a reset step: a change.
    storage->Undo();
    EXPECT_TRUE(storage->HasChange());

    SettingsCore resetAll;
    resetAll.effects.package.name = IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;
    // After two undos the current step is 1, so this Add takes the place of the old step 2 and
    // drops step 3. It names no target or tool of its own, and the storage counts as unchanged.
    storage->Add(resetAll, BlackPixel(), nullptr, Info(CropInfo{}));
    EXPECT_FALSE(storage->HasChange());
    // Index 2 is the full reset just added. The new step 3 points back to it, and the walk ends
    // there with no change.
    reset.effects.package.packageIndex = 2;
    storage->Add(reset, BlackPixel(), nullptr, Info(CropInfo{}));
    EXPECT_FALSE(storage->HasChange());
}
}
