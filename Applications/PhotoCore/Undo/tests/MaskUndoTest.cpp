// The mask history: bounding box and counts, push / undo / redo / clear / reset / copy exactly to
// the byte, rectangles clipped to the mask, changed masks surviving a swap, an undo whose copy
// fails, the counter's forms.

#include "HeldFrame.h"
#include "UndoStorageTestSupport.h"
#include "WarningLines.h"

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/MaskUndo.h>
#include <Korvel/PhotoCore/ResetSettings.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/ScopedFunctionCall.h>
#include <Korvel/Core/PropertySerializer.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <stdexcept>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace UndoStorageTest;

constexpr std::uint32_t W = 100;
constexpr std::uint32_t H = 80;

class MaskUndoTest : public testing::Test
{
protected:
    // The snapshot frame of a state.
    FramePtr Snapshot(const MaskUndo& history, Index state) const
    {
        return m_store.GetFrame(history.Get(state).GetFrameIndex());
    }

    // A history over a mask with a painted block, and that mask's bytes.
    MaskUndo WithBlock(std::string* bytes = nullptr)
    {
        FramePtr mask = BlankMask(W, H);
        Paint(mask, Rect(20, 10, 60, 50), 1);
        if (bytes)
            *bytes = Bytes(mask);
        return MaskUndo(&m_store, W, H, mask, Info(Rect(0, 0, W, H)));
    }

    // Paints the rectangle on a copy of the current mask and pushes that over the rectangle;
    // returns the pushed mask's bytes.
    static std::string PushPainted(MaskUndo& history, const CropInfo& area, std::uint32_t seed)
    {
        FramePtr changed = Copy(history.GetMask());
        Paint(changed, area, seed);
        EXPECT_TRUE(history.PushMask(Info(area), changed));
        return Bytes(changed);
    }

    QTemporaryDir m_dir;
    FrameStorage m_store{ioPath(m_dir.path().toStdString() + "/swap"), Names()};
};

TEST_F(MaskUndoTest, BoundsAndCountsOfTheFirstMaskAndAnEmptyMaskKeepsNoFrame)
{
    FramePtr mask = BlankMask(W, H);
    SetPixel(mask, 10, 5, 90);
    SetPixel(mask, 20, 7, 90);
    const MaskUndo history(&m_store, W, H, mask, Info(Rect(0, 0, 1, 1)));
    EXPECT_EQ(history.GetInfo().bounds, Rect(10, 5, 21, 8));
    EXPECT_EQ(history.GetPixelCount({}), 2u);
    EXPECT_EQ(history.GetPixelCount({90}), 2u);
    EXPECT_EQ(history.GetPixelCount({91}), 0u);
    EXPECT_EQ(history.GetPixelCount({90, 90}), 4u);
    EXPECT_EQ(history.Get(0).GetInfo().bounds, Rect(0, 0, W, H));
    EXPECT_TRUE(history.StayInMemory(0));
    EXPECT_FALSE(history.StayInMemory(1));

    const MaskUndo empty(&m_store, W, H, BlankMask(W, H), Info(Rect(0, 0, W, H)));
    EXPECT_FALSE(empty.GetMask());
    EXPECT_EQ(empty.GetPixelCount({}), 0u);
}

TEST_F(MaskUndoTest, PushUndoRedoSwapTheRectangleExactly)
{
    std::string before;
    MaskUndo history = WithBlock(&before);
    EXPECT_FALSE(history.PushMask(Info(Rect(5, 5, 5, 9)), BlankMask(W, H))); // left = right
    EXPECT_EQ(history.GetItemCount(), 1u);

    FramePtr pushed = Copy(history.GetMask());
    Paint(pushed, Rect(50, 40, 90, 70), 2);
    const std::string after = Bytes(pushed);
    FramePtr pushedArea = Copy(pushed);
    pushedArea->Crop(50, 40, 40, 30);
    const std::string pushedAreaBytes = Bytes(Copy(pushedArea));
    ASSERT_TRUE(history.PushMask(Info(Rect(50, 40, 90, 70)), pushed));
    pushed.reset(); // the history owns the mask now
    EXPECT_EQ(Bytes(history.GetMask()), after);
    EXPECT_EQ(history.GetInfo().bounds, Rect(20, 10, 90, 70));

    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
    EXPECT_EQ(history.GetInfo().bounds, Rect(20, 10, 60, 50));
    EXPECT_EQ(Bytes(Snapshot(history, 1)), pushedAreaBytes);

    history.RedoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), after);

    // A push after an undo drops the undone state.
    history.UndoImpl();
    PushPainted(history, Rect(0, 0, 10, 10), 3);
    EXPECT_EQ(history.GetItemCount(), 2u);
    EXPECT_FALSE(history.IsRedoEnabledImpl());
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
}

TEST_F(MaskUndoTest, ClearingIsUndoneInsideTheSelectionsBox)
{
    std::string before;
    MaskUndo history = WithBlock(&before);
    EXPECT_TRUE(history.PushMask(Info(history.GetInfo().bounds), nullptr));
    EXPECT_FALSE(history.GetMask());
    EXPECT_EQ(history.GetPixelCount({}), 0u);
    EXPECT_FALSE(history.PushMask(Info(Rect(0, 0, W, H)), nullptr)); // nothing left to clear

    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
    EXPECT_EQ(history.GetPixelCount({}), 40u * 40u);
    history.RedoImpl();
    EXPECT_FALSE(history.GetMask());
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
}

TEST_F(MaskUndoTest, AResetIsRecordedAsANewChangeAndCanBeUndone)
{
    std::string base;
    MaskUndo history = WithBlock(&base);
    const std::string afterFirst = PushPainted(history, Rect(70, 0, 100, 20), 4);
    const std::string afterSecond = PushPainted(history, Rect(0, 60, 30, 80), 5);

    ResetSettings toFirst;
    toFirst.stepIndex = 1;
    EXPECT_TRUE(history.ResetImpl(toFirst));
    EXPECT_EQ(history.GetItemCount(), 4u);
    EXPECT_EQ(history.GetCurrentIndexImpl(), 3u);
    EXPECT_EQ(Bytes(history.GetMask()), afterFirst);
    EXPECT_EQ(history.Get(3).GetInfo().bounds, Rect(0, 60, 30, 80));

    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), afterSecond);
    history.UndoImpl();
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), base);

    // Going forward to a state that is undone; then to the base state, which clears.
    ResetSettings toSecond;
    toSecond.stepIndex = 2;
    EXPECT_TRUE(history.ResetImpl(toSecond));
    EXPECT_EQ(Bytes(history.GetMask()), afterSecond);
    ResetSettings toBase;
    toBase.stepIndex = 0;
    EXPECT_TRUE(history.ResetImpl(toBase));
    EXPECT_FALSE(history.GetMask());
    EXPECT_FALSE(history.ResetImpl(toBase));

    ResetSettings missing;
    missing.stepIndex = history.GetItemCount();
    const Index count = history.GetItemCount();
    EXPECT_THROW(history.ResetImpl(missing), std::out_of_range);
    EXPECT_EQ(history.GetItemCount(), count);
}

TEST_F(MaskUndoTest, CopyFromTakesTheStatesUpToTheCurrentOneWithFramesOfTheirOwn)
{
    std::string base;
    MaskUndo source = WithBlock(&base);
    const std::string changed = PushPainted(source, Rect(0, 0, 30, 30), 6);
    PushPainted(source, Rect(80, 60, 100, 80), 7);
    source.UndoImpl();
    source.SetSaved(true);

    MaskUndo copy(&m_store);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetItemCount(), 2u);
    EXPECT_EQ(copy.GetCurrentIndexImpl(), 1u);
    EXPECT_TRUE(copy.IsSaved());
    EXPECT_EQ(copy.GetPixelCount({}), source.GetPixelCount({}));
    EXPECT_EQ(copy.GetInfo().bounds, source.GetInfo().bounds);
    EXPECT_EQ(Bytes(copy.GetMask()), Bytes(source.GetMask()));
    EXPECT_NE(copy.GetMask(), source.GetMask());
    EXPECT_NE(copy.Get(1).GetFrameIndex(), source.Get(1).GetFrameIndex());

    copy.UndoImpl();
    EXPECT_EQ(Bytes(copy.GetMask()), base);
    EXPECT_EQ(Bytes(source.GetMask()), changed); // the source is untouched
}

TEST_F(MaskUndoTest, RectanglesOutsideTheMaskAreClipped)
{
    std::string before;
    MaskUndo history = WithBlock(&before);
    EXPECT_FALSE(history.PushMask(Info(Rect(150, 0, 200, 40)), BlankMask(W, H))); // wholly outside
    EXPECT_EQ(history.GetItemCount(), 1u);

    FramePtr pushed = Copy(history.GetMask());
    Paint(pushed, Rect(90, 70, 100, 80), 8);
    ASSERT_TRUE(history.PushMask(Info(Rect(90, 70, 4000, 3000)), pushed));
    EXPECT_EQ(history.Get(1).GetInfo().bounds, Rect(90, 70, 100, 80));
    EXPECT_EQ(history.GetInfo().bounds, Rect(20, 10, 100, 80));
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
    history.RedoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), Bytes(pushed));
}

// A current mask that was swapped out and read back is changed by an undo: the change must be
// what the next swap writes, not the old file.
TEST_F(MaskUndoTest, AnUndoneMaskSurvivesTheNextSwap)
{
    std::string before;
    MaskUndo history = WithBlock(&before);
    PushPainted(history, Rect(0, 0, 50, 50), 9);

    m_store.SwapExcept({});
    m_store.WaitForSwap();
    ASSERT_EQ(m_store.GetSize(), 0u);
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);

    m_store.SwapExcept({});
    m_store.WaitForSwap();
    EXPECT_EQ(Bytes(history.GetMask()), before);
    history.RedoImpl();
    m_store.SwapExcept({});
    m_store.WaitForSwap();
    history.UndoImpl();
    m_store.SwapExcept({});
    m_store.WaitForSwap();
    EXPECT_EQ(Bytes(history.GetMask()), before);
}

// While the swap thread writes the current mask, an undo changes a copy of it. A copy that fails
// must leave the change's snapshot as it was, or the undo that follows restores the wrong pixels.
TEST_F(MaskUndoTest, AnUndoWhoseCopyFailsKeepsTheSnapshotAndCanBeDoneAgain)
{
    std::string before;
    MaskUndo history = WithBlock(&before);
    FramePtr changed = Copy(history.GetMask());
    Paint(changed, Rect(30, 20, 70, 60), 2);
    const std::string after = Bytes(changed);
    const boost::intrusive_ptr<HeldFrame> held(new HeldFrame(changed));
    ASSERT_TRUE(history.PushMask(Info(Rect(30, 20, 70, 60)), held));
    const std::string snapshot = Bytes(Snapshot(history, 1));

    held->Hold();
    const Core::ScopedFunctionCall release([&] { held->Release(); });
    m_store.Swap({history.GetMaskFrameIndex()});
    ASSERT_TRUE(held->WaitForHeldReader());
    ASSERT_TRUE(m_store.HasFile(history.GetMaskFrameIndex()));
    held->failDeepCopy = true;
    EXPECT_THROW(history.UndoImpl(), std::bad_alloc);
    EXPECT_EQ(history.GetCurrentIndexImpl(), 1u);
    EXPECT_EQ(Bytes(Snapshot(history, 1)), snapshot);
    EXPECT_EQ(Bytes(history.GetMask()), after);

    held->failDeepCopy = false;
    history.UndoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), before);
    history.RedoImpl();
    EXPECT_EQ(Bytes(history.GetMask()), after);
}

// An undo whose snapshot cannot be copied into the current mask (a mask of another pixel format
// pushed since) fails before it changes anything: the snapshot and the mask stay as they were.
TEST_F(MaskUndoTest, AnUndoThatCannotCopyItsSnapshotChangesNothing)
{
    MaskUndo history = WithBlock();
    FramePtr other = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{W, H, 1, 1});
    other->Fill(Korvel::Proc::Color::Black(0));
    Paint(other, Rect(30, 20, 70, 60), 3);
    ASSERT_TRUE(history.PushMask(Info(Rect(30, 20, 70, 60)), other));
    const std::string snapshot = Bytes(Snapshot(history, 1));
    const std::string after = Bytes(history.GetMask());

    EXPECT_ANY_THROW(history.UndoImpl());
    EXPECT_EQ(history.GetCurrentIndexImpl(), 1u);
    EXPECT_TRUE(Bytes(Snapshot(history, 1)) == snapshot) << "the snapshot was replaced";
    EXPECT_TRUE(Bytes(history.GetMask()) == after) << "the mask changed";
}

std::string CounterJson(const MaskCounter& counter)
{
    Core::Property root("root");
    PhotoUtil::SerializerProperty::Create(root)->Set("counter", counter);
    return Core::PropertySerializer::ToJson(root, false);
}

MaskCounter CounterFromJson(const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    MaskCounter counter;
    PhotoUtil::SerializerProperty::Create(root)->Get("counter", counter);
    return counter;
}

TEST(MaskCounterTest, BothStoredFormsAndIdsOutsideTheCounters)
{
    MaskCounter counter;
    counter.Add(255);
    counter.Add(255);
    Core::Property root("root");
    counter.Serialize(PhotoUtil::SerializerProperty::Create(root));
    const auto reader = PhotoUtil::SerializerProperty::Create(root);
    EXPECT_EQ(reader->Get("PixelCount", 0LL), 2);
    const auto detail = reader->GetCollection("PixelCountDetail");
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->Count(), 1u);
    EXPECT_EQ((*detail)[0]->Get("PixelCountDetailId", 0LL), 255);
    EXPECT_EQ((*detail)[0]->Get("PixelCountDetailVal", 0LL), 2);
    const MaskCounter back = CounterFromJson(CounterJson(counter));
    EXPECT_EQ(back.Get({255}), 2u);
    EXPECT_EQ(back.Get({}), 2u);

    const MaskCounter older = CounterFromJson(R"({"counter":{"name":"","data":{"PixelCount":500}}})");
    EXPECT_EQ(older.Get({}), 500u);
    EXPECT_EQ(older.Get({90}), 500u);
    EXPECT_EQ(older.Get({91}), 0u);

    Korvel::PhotoUtil::Testing::WarningLines log;
    const MaskCounter hostile = CounterFromJson(
        R"({"counter":{"name":"","data":{"PixelCount":7,"PixelCountDetail":[)"
        R"({"PixelCountDetailId":300,"PixelCountDetailVal":5},{"PixelCountDetailId":-1,"PixelCountDetailVal":1},)"
        R"({"PixelCountDetailId":4,"PixelCountDetailVal":7}]}}})");
    EXPECT_EQ(hostile.Get({4}), 7u);
    EXPECT_EQ(hostile.Get({44}), 0u);
    EXPECT_EQ(log.Lines().size(), 2u);
}
}

// Counts and the box come out as a byte-by-byte count gives them, for runs of one value starting
// and ending anywhere in a row (across, inside and at the ends of blocks of bytes, short and
// longer than several blocks), mixed bytes, zeros between them and rows of odd widths.
TEST_F(MaskUndoTest, CountsAndBoxOfRunsAndMixedBytesMatchAByteByByteCount)
{
    std::uint32_t state = 7;
    const auto next = [&state](std::uint32_t limit) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % limit;
    };
    for (const std::uint32_t width : {1u, 15u, 16u, 17u, 77u, 200u, 333u, 1000u})
    {
        const std::uint32_t height = 6;
        FramePtr mask = BlankMask(width, height);
        std::array<std::uint64_t, 256> expected{};
        CropInfo box = CropInfo::Empty();
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width;)
            {
                const std::uint32_t length = 1 + next(next(4) == 0 ? 300 : 40);
                const std::uint32_t kind = next(3); // zeros, one value, mixed values
                const auto value = static_cast<std::uint8_t>(1 + next(255));
                for (std::uint32_t i = 0; i < length && x < width; ++i, ++x)
                {
                    const std::uint8_t byte = kind == 0 ? 0 : kind == 1 ? value : static_cast<std::uint8_t>(next(4) * 85);
                    SetPixel(mask, x, y, byte);
                    if (byte == 0)
                        continue;
                    ++expected[byte];
                    box.Apart(x, y);
                }
            }
        const MaskUndo history(&m_store, width, height, mask, Info(Rect(0, 0, width, height)));
        std::uint64_t total = 0;
        for (unsigned value = 1; value < 256; ++value)
        {
            EXPECT_EQ(history.GetPixelCount({std::uint8_t(value)}), expected[value]) << width << " wide, value " << value;
            total += expected[value];
        }
        EXPECT_EQ(history.GetPixelCount({}), total) << width << " wide";
        if (total != 0)
        {
            EXPECT_EQ(history.GetInfo().bounds, box) << width << " wide";
        }
    }
}
