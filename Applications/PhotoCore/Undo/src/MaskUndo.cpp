/*
 * Undo and redo for a selection mask, storing the changed rectangles instead of whole masks. The
 * frame of item 0 is the live mask, null when nothing is selected; a later item holds the pixels
 * that its change replaced. PushMask takes that snapshot before it sets the new mask, and
 * UndoRedoImpl exchanges snapshot and mask pixels, so one item serves both directions. After a
 * change CheckInfo scans the mask again, so that m_info and m_counter describe the pixels now
 * selected.
 */
#include <Korvel/PhotoCore/MaskUndo.h>

#include <Korvel/PhotoCore/ResetSettings.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>

#include <glog/logging.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Korvel::PhotoCore
{
namespace SerializeNames::MaskUndo
{
// Keys shared by the Serialize and Deserialize methods below; a changed text no longer finds the
// values of existing documents.
const std::string IS_SAVED = "IsSaved";
const std::string MASK_COUNTER = "MaskCounter";
const std::string MASK_INFO = "MaskInfo";
const std::string PIXEL_COUNT = "PixelCount";
const std::string PIXEL_COUNT_DETAIL = "PixelCountDetail";
const std::string PIXEL_COUNT_DETAIL_ID = "PixelCountDetailId";
const std::string PIXEL_COUNT_DETAIL_VAL = "PixelCountDetailVal";
}

namespace
{
namespace MaskKeys = SerializeNames::MaskUndo;
using MaskFramePtr = MaskUndo::FramePtr;
using Proc::CropInfo;

MaskInfo::MaskInfoEx BlackMaskExtension()
{
    return MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(Blender::IBlender::Initializer::MASK_TYPE_PALETTE,
                                                               Proc::Color::Black(0)));
}

MaskInfo MaskWithBounds(const CropInfo& bounds, const MaskInfo::MaskInfoEx& extension)
{
    return MaskInfo(bounds, extension);
}

std::string BoundsText(const CropInfo& bounds)
{
    return "(" + std::to_string(bounds.left) + ", " + std::to_string(bounds.top) + ", " + std::to_string(bounds.right)
           + ", " + std::to_string(bounds.bottom) + ")";
}

// The rectangle within the frame's plane 0.
CropInfo ClipToMaskFrame(const CropInfo& bounds, const MaskFramePtr& frame)
{
    // Only right and bottom need a limit against the plane. A box wholly outside ends up with left
    // at or past right, or top at or past bottom: in a plane 100 wide, 120 to 150 becomes 120 to
    // 100, and loops over it do not run.
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    CropInfo clipped = bounds;
    clipped.right = std::min(clipped.right, plane.GetRowWidth());
    clipped.bottom = std::min(clipped.bottom, plane.GetRowCount());
    return clipped;
}

// A frame of its own holding the rectangle of the frame; null for a null frame.
MaskFramePtr CopyMaskRectangle(const MaskFramePtr& frame, const CropInfo& bounds)
{
    if (!frame)
        return nullptr;
    const CropInfo clipped = ClipToMaskFrame(bounds, frame);
    if (clipped.IsEmpty())
        return nullptr;
    // Cropping a shared view leaves the size of the source frame alone, and the deep copy then
    // takes just the rectangle. The result has pixels of its own, so later edits of the mask
    // cannot change a snapshot.
    MaskFramePtr view = frame->Copy(Proc::IDataVideo::COPY_SHARED);
    view->Crop(clipped.left, clipped.top, clipped.GetWidth(), clipped.GetHeight());
    return view->Copy(Proc::IDataVideo::COPY_DEEP);
}

#if defined(__SSE2__)
// The first x from `x` on, in steps of 16, where the 16 bytes at x are not all `same` or fewer
// than 16 are left before `right`; 64 bytes are looked at a time while they last.
std::uint32_t PassSameBlocks(const std::uint8_t* row, std::uint32_t x, std::uint32_t right, __m128i same)
{
    // XOR gives zero where a byte equals the wanted value, so a block matches when all 16 results
    // are zero. The loads are unaligned because x may start anywhere in the row.
    const auto differs = [row, same](std::uint32_t at) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at)), same);
    };
    const __m128i zero = _mm_setzero_si128();
    while (x + 64 <= right)
    {
        const __m128i any = _mm_or_si128(_mm_or_si128(differs(x), differs(x + 16)),
                                         _mm_or_si128(differs(x + 32), differs(x + 48)));
        // The four results are joined with OR, so one differing byte among the 64 ends this loop;
        // the loop below then finds its block of 16. With 100 equal bytes from 0, x goes to 64, 80
        // and 96 and stops there, as fewer than 16 are left.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xFFFF)
            break;
        x += 64;
    }
    while (x + 16 <= right && _mm_movemask_epi8(_mm_cmpeq_epi8(differs(x), zero)) == 0xFFFF)
        x += 16;
    return x;
}
#endif

// Counts the non-zero bytes of row[left, right) and grows the bounds by the first and the last of
// them. The row is read sixteen bytes at a time: blocks of zeros are skipped, and a run of blocks
// whose bytes all hold one value is counted at once (a selection is mostly made of such runs);
// long runs are looked at 64 bytes at a time.
void ScanMaskRow(const std::uint8_t* row, std::uint32_t left, std::uint32_t right, std::uint32_t y, CropInfo& bounds,
                 MaskCounter& counter)
{
    // The value right stands for "none found yet", as no x in the row reaches it.
    std::uint32_t first = right;
    std::uint32_t last = right;
    const auto countByte = [&](std::uint32_t x) {
        if (row[x] == 0)
            return;
        if (first == right)
            first = x;
        last = x;
        counter.Add(row[x]);
    };
    std::uint32_t x = left;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (true)
    {
        // For a row of 40 bytes with 16 zeros, 16 bytes of 255 and 8 mixed ones, this call moves x
        // to 16. The run of 255 is then counted as 16 pixels, and the last 8 bytes go to the loop
        // at the end.
        x = PassSameBlocks(row, x, right, zero);
        if (x + 16 > right)
            break;
        const std::uint8_t value = row[x];
        const __m128i same = _mm_set1_epi8(static_cast<char>(value));
        const std::uint32_t start = x;
        x = PassSameBlocks(row, x, right, same);
        // A zero is not counted here: the block at x is known to hold a non-zero byte, so if its
        // first byte is 0 the block is mixed and x has not moved.
        if (x > start)
        {
            counter.Add(value, x - start);
            if (first == right)
                first = start;
            last = x - 1;
            continue;
        }
        // A mixed block is counted byte by byte, which also moves x on by 16, so the outer loop
        // gets ahead on every pass.
        for (const std::uint32_t end = x + 16; x < end; ++x)
            countByte(x);
    }
#endif
    // Handles the fewer than 16 bytes left over, or the whole row when SSE2 is not available.
    for (; x < right; ++x)
        countByte(x);
    if (first == right)
        return;
    // Two points are enough, since the bounds are a box and what lies between them is inside it.
    bounds.Apart(first, y);
    bounds.Apart(last, y);
}

MaskFramePtr CopyMaskFrame(const MaskFramePtr& frame)
{
    return frame ? frame->Copy(Proc::IDataVideo::COPY_DEEP) : nullptr;
}

// The box of the pixels where `result` differs from `before` (a null `before`: its non-zero
// pixels), within the bounds.
CropInfo ChangedMaskArea(const MaskFramePtr& result, const MaskFramePtr& before, const CropInfo& bounds)
{
    // Stays empty when no pixel differs; ResetImpl tests for that.
    CropInfo changed = CropInfo::Empty();
    const auto after = static_cast<const Proc::IDataVideo&>(*result).GetPlane(0);
    CropInfo area = ClipToMaskFrame(bounds, result);
    Proc::Details::PlaneTemplate<true> old;
    if (before)
    {
        old = static_cast<const Proc::IDataVideo&>(*before).GetPlane(0);
        // Clipped to both frames, so that neither row is read past its end when their sizes
        // differ.
        area = ClipToMaskFrame(area, before);
    }
    for (std::uint32_t y = area.top; y < area.bottom; ++y)
    {
        const std::uint8_t* row = after.GetRow(y);
        const std::uint8_t* oldRow = before ? old.GetRow(y) : nullptr;
        for (std::uint32_t x = area.left; x < area.right; ++x)
            if (oldRow ? oldRow[x] != row[x] : row[x] != 0)
                changed.Apart(x, y);
    }
    return changed;
}
}

void MaskCounter::Reset()
{
    counts.fill(0);
    total = 0;
}

// Both Add methods raise the value's count and the total together, so that Get can answer for all
// values without summing.
void MaskCounter::Add(std::uint8_t value)
{
    ++counts[value];
    ++total;
}

void MaskCounter::Add(std::uint8_t value, std::uint64_t pixels)
{
    counts[value] += pixels;
    total += pixels;
}

std::uint64_t MaskCounter::Get(const std::vector<std::uint8_t>& values) const
{
    // An empty list means every value. A value listed twice is added twice: with 3 pixels of value
    // 5, {5, 5} gives 6.
    if (values.empty())
        return total;
    std::uint64_t sum = 0;
    for (const std::uint8_t value : values)
        sum += counts[value];
    return sum;
}

void MaskCounter::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(MaskKeys::PIXEL_COUNT, static_cast<long long>(total));
    auto detail = serializer->SetCollection(MaskKeys::PIXEL_COUNT_DETAIL);
    for (unsigned value = 0; value < counts.size(); ++value)
    {
        // Values without pixels are left out, so a mask with two levels stores two elements and
        // not one for every possible value.
        if (counts[value] == 0)
            continue;
        const auto element = detail->AddItem();
        element->Set(MaskKeys::PIXEL_COUNT_DETAIL_ID, static_cast<long long>(value));
        element->Set(MaskKeys::PIXEL_COUNT_DETAIL_VAL, static_cast<long long>(counts[value]));
    }
}

void MaskCounter::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    total = static_cast<std::uint64_t>(serializer->Get(MaskKeys::PIXEL_COUNT, static_cast<long long>(total)));
    const auto detail = serializer->GetCollection(MaskKeys::PIXEL_COUNT_DETAIL);
    if (!detail)
    {
        // Without the detail only the sum is known, so it is booked under the default mask value.
        counts[MASK_INDEX_DEFAULT] = total;
        return;
    }
    for (std::uint64_t position = 0; position < detail->Count(); ++position)
    {
        const auto element = (*detail)[position];
        const long long id = element->Get(MaskKeys::PIXEL_COUNT_DETAIL_ID, 0LL);
        const long long count = element->Get(MaskKeys::PIXEL_COUNT_DETAIL_VAL, 0LL);
        // Tested while still signed, before the cast: a negative id would turn into a huge index.
        if (id < 0 || id >= static_cast<long long>(counts.size()))
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": skipping the pixel count of the mask value " << id
                       << ", which lies outside 0..255";
            continue;
        }
        counts[static_cast<std::size_t>(id)] = static_cast<std::uint64_t>(count);
    }
}

MaskState::MaskState() : MaskInfo(CropInfo{}, BlackMaskExtension()) {}

MaskUndo::MaskUndo(FrameStorage* frameStorage)
    : TUndoImplBottom<MaskState, void*>(frameStorage), m_info(CropInfo{}, BlackMaskExtension())
{
}

// Item 0 records the full mask size as its bounds even when the mask is null, and MaskBounds
// relies on that later. The box in m_info starts inside out: for 640 by 480 its left is 640 and
// its right 0, so it is empty until CheckInfo finds pixels.
MaskUndo::MaskUndo(FrameStorage* frameStorage, std::uint32_t width, std::uint32_t height, const MaskFramePtr& mask,
                   const MaskInfo& info)
    : TUndoImplBottom<MaskState, void*>(frameStorage),
      m_info(CropInfo{width, 0, height, 0}, info.extension)
{
    const MaskInfo base = MaskWithBounds(CropInfo{0, width, 0, height}, info.extension);
    GetItems().emplace_back(MaskState(base), GetFrameStorage()->AddFrame(mask), MaskPtr());
    SetCurrentIndex(0);
    if (mask)
        CheckInfo(base);
}

// The size comes from item 0 and not from the frame, which may be null. The bounds of item 0 must
// therefore stay those of the whole mask.
CropInfo MaskUndo::MaskBounds() const
{
    const auto& items = GetItems();
    if (items.empty())
        return CropInfo{};
    const CropInfo& base = items.front().GetInfo().bounds;
    return CropInfo{0, base.GetWidth(), 0, base.GetHeight()};
}

CropInfo MaskUndo::Clip(const CropInfo& bounds) const
{
    const CropInfo size = MaskBounds();
    CropInfo clipped = bounds;
    clipped.right = std::min(clipped.right, size.right);
    clipped.bottom = std::min(clipped.bottom, size.bottom);
    return clipped;
}

Index MaskUndo::GetMaskFrameIndex() const
{
    const auto& items = GetItems();
    return items.empty() ? NO_INDEX : items.front().GetFrameIndex();
}

// Null means either that there are no items or that nothing is selected. The frame may be read
// from its file here, which can throw.
MaskFramePtr MaskUndo::GetMask() const
{
    const Index index = GetMaskFrameIndex();
    return index == NO_INDEX ? nullptr : GetFrameStorage()->GetFrame(index);
}

// Needs item 0 to exist; PushMask checks for it before it gets here.
void MaskUndo::SetMask(const MaskFramePtr& mask)
{
    GetFrameStorage()->Reset(GetMaskFrameIndex(), mask);
}

// The caller must hand the result back through SetMask, since a copy is not yet in the store.
// Without a file the stored frame itself is returned and is changed in place.
MaskFramePtr MaskUndo::WritableMask(const MaskFramePtr& mask) const
{
    // A frame with a file may be being written by the swap thread, and the file would still count
    // as its content: change a copy instead.
    return GetFrameStorage()->HasFile(GetMaskFrameIndex()) ? CopyMaskFrame(mask) : mask;
}

MaskFramePtr MaskUndo::MakeBlankMask() const
{
    const CropInfo size = MaskBounds();
    MaskFramePtr blank = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{size.right, size.bottom, 1, 1});
    blank->Fill(Proc::Color::Black(0));
    return blank;
}

// Touches the description alone; the callers set the mask frame to null themselves.
void MaskUndo::ClearInfo(const MaskInfo::MaskInfoEx& extension)
{
    m_counter.Reset();
    m_info = MaskWithBounds(CropInfo::Empty(), extension);
}

// Counting starts from zero, so the region must cover every pixel that can be selected, not just
// the latest change. The box found is the tight one around the non-zero pixels, which may be
// smaller than the region.
void MaskUndo::CheckInfo(const MaskInfo& region)
{
    m_counter.Reset();
    m_info = MaskWithBounds(CropInfo::Empty(), region.extension);
    const MaskFramePtr mask = GetMask();
    if (mask)
    {
        const CropInfo area = ClipToMaskFrame(Clip(region.bounds), mask);
        const auto plane = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
        for (std::uint32_t y = area.top; y < area.bottom; ++y)
            ScanMaskRow(plane.GetRow(y), area.left, area.right, y, m_info.bounds, m_counter);
    }
    // A mask without selected pixels is replaced by null, so that an empty selection has one form
    // and keeps no frame.
    if (m_counter.total == 0 && mask)
        SetMask(nullptr);
    LOG(INFO) << "Mask size: " << BoundsText(m_info.bounds);
    LOG(INFO) << "Mask pixel count: " << m_counter.total;
}

// Only the pixels within info.bounds are kept for undo, so the new mask must equal the current one
// outside them. A null mask clears the selection. The result is false, with nothing recorded, when
// there are no items, both masks are null or the area is empty.
bool MaskUndo::PushMask(const MaskInfo& info, const MaskFramePtr& mask)
{
    if (GetItems().empty())
        return false;
    const MaskFramePtr current = GetMask();
    if (!mask && !current)
        return false;
    MaskInfo change = MaskWithBounds(Clip(info.bounds), info.extension);
    if (change.bounds.IsEmpty())
        return false;
    MaskFramePtr snapshot;
    if (mask)
    {
        // Taken before SetMask, as the current pixels cannot be had from the store afterwards. If
        // nothing was selected the snapshot is null, which tells undo to clear the mask.
        snapshot = CopyMaskRectangle(current, change.bounds);
    }
    else
    {
        // The recorded rectangle is the one the snapshot holds: the current selection's box.
        CropInfo selected = Clip(m_info.bounds);
        if (selected.IsEmpty())
            selected = MaskBounds();
        change.bounds = ClipToMaskFrame(selected, current);
        if (change.bounds.IsEmpty())
            return false;
        snapshot = CopyMaskRectangle(current, change.bounds);
        ClearInfo(info.extension);
    }
    const CropInfo previous = m_info.bounds;
    SetMask(mask);
    if (mask)
    {
        // The scan restarts the count, so its region is built from the change and the former box:
        // selected pixels that this change did not touch must be counted again.
        CropInfo region = change.bounds;
        region.Align(previous);
        CheckInfo(MaskWithBounds(region, info.extension));
    }
    auto& items = GetItems();
    // A new change ends the redo branch. With 5 items and current index 2, items 3 and 4 go and
    // the new one becomes item 3.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(GetCurrentIndexImpl()) + 1, items.end());
    items.emplace_back(MaskState(change), GetFrameStorage()->AddFrame(snapshot), MaskPtr());
    SetCurrentIndex(static_cast<Index>(items.size() - 1));
    return true;
}

// Exchanges the item's snapshot with the mask pixels under it, so that running it again reverses
// it. For a first selection the snapshot is null: undo saves the rectangle and sets the mask to
// null, and redo pastes the rectangle into a blank mask and makes the snapshot null again.
void MaskUndo::UndoRedoImpl(Index state)
{
    UndoItem& item = GetItems().at(state);
    const MaskInfo changed = item.GetInfo();
    const CropInfo bounds = Clip(changed.bounds);
    // Every read and copy comes before the first change: one that fails leaves the state whole.
    const MaskFramePtr snapshot = GetFrameStorage()->GetFrame(item.GetFrameIndex());
    const MaskFramePtr current = GetMask();
    // Must be copied before the paste below, which may write into the very frame that current
    // points to.
    const MaskFramePtr replaced = CopyMaskRectangle(current, bounds);
    const MaskFramePtr working = current ? WritableMask(current) : snapshot ? MakeBlankMask() : nullptr;

    // The copy refuses a snapshot of another pixel format, before the snapshot is replaced.
    if (snapshot)
        Proc::CopyDataVideo(snapshot, working, static_cast<int>(bounds.left), static_cast<int>(bounds.top));

    GetFrameStorage()->Reset(item.GetFrameIndex(), replaced);
    // With no mask there is no former box to build on, so the scan region is the item's own
    // rectangle.
    if (!current)
        m_info = MaskWithBounds(bounds, changed.extension);
    if (snapshot)
    {
        SetMask(working);
        CropInfo region = m_info.bounds;
        region.Align(bounds);
        CheckInfo(MaskWithBounds(region, changed.extension));
    }
    else
    {
        // A null snapshot says that nothing was selected on the other side of this step, so the
        // whole mask goes and no scan is needed.
        SetMask(nullptr);
        ClearInfo(changed.extension);
    }
}

void MaskUndo::UndoImpl()
{
    if (!IsUndoEnabledImpl())
        return;
    // The item at the current index holds what its change replaced, so it is exchanged first and
    // the index steps back after that. If the exchange throws, the index still fits the mask.
    UndoRedoImpl(GetCurrentIndexImpl());
    SetCurrentIndex(GetCurrentIndexImpl() - 1);
    // UndoRedoImpl left the extension of the undone step in m_info; it is replaced once the index
    // has moved.
    m_info.extension = Get(NO_INDEX).GetInfo().extension;
}

void MaskUndo::RedoImpl()
{
    if (!IsRedoEnabledImpl())
        return;
    // The index moves once the mask has: a frame that cannot be read leaves both where they were.
    const Index next = GetCurrentIndexImpl() + 1;
    UndoRedoImpl(next);
    SetCurrentIndex(next);
}

// Goes to another state by recording a new step, not by moving the index, so the reset can itself
// be undone. The result is false when no step is recorded.
bool MaskUndo::ResetImpl(const ResetSettings& settings)
{
    const Index target = settings.stepIndex;
    if (target >= GetItemCount())
        throw std::out_of_range("Mask state " + std::to_string(target) + " of " + std::to_string(GetItemCount()));
    const Index currentIndex = GetCurrentIndexImpl();
    if (target == currentIndex)
        return false;
    const MaskFramePtr current = GetMask();
    // State 0 is not rebuilt from snapshots: the selection is cleared, and without a mask there is
    // nothing to do.
    if (target == 0)
        return current ? PushMask(m_info, nullptr) : false;

    // The steps are replayed on a copy, so the stored mask and the snapshots stay as they are if
    // one of the frames cannot be read.
    MaskFramePtr working = CopyMaskFrame(current);
    const auto apply = [&](const UndoItem& item) {
        // A null snapshot earlier in the replay leaves no mask, and the next one needs a frame to
        // be pasted into.
        if (!working)
            working = MakeBlankMask();
        const MaskFramePtr snapshot = GetFrameStorage()->GetFrame(item.GetFrameIndex());
        const CropInfo bounds = Clip(item.GetInfo().bounds);
        if (snapshot)
            Proc::CopyDataVideo(snapshot, working, static_cast<int>(bounds.left), static_cast<int>(bounds.top));
        else
            working = nullptr;
    };
    // Going back pastes the replaced pixels from the newest step down: from 5 to 3 it applies
    // items 5 and 4. Going forward from 2 to 4 applies 3 and 4, whose snapshots hold the redo
    // pixels since their undo. The order matters where rectangles overlap.
    for (Index state = currentIndex; state > target; --state)
        apply(Get(state));
    for (Index state = currentIndex + 1; state <= target; ++state)
        apply(Get(state));
    if (!working)
        return PushMask(m_info, nullptr);

    // Comparing start and end keeps the new snapshot to the pixels that really differ. When none
    // do, the current selection's box is passed instead, because PushMask refuses an empty area.
    const CropInfo changed = ChangedMaskArea(working, current, MaskBounds());
    return PushMask(MaskWithBounds(changed.left < changed.right ? changed : m_info.bounds, Get(target).GetInfo().extension),
                    working);
}

// Copies the states up to the other's current one and leaves its redo states out. The frames are
// deep copies in this object's own store, so neither side sees later changes of the other. The
// items are cleared before reading, so other must be a different object.
void MaskUndo::CopyFrom(const MaskUndo& other)
{
    auto& items = GetItems();
    items.clear();
    const Index last = other.GetCurrentIndexImpl();
    if (last != NO_INDEX)
    {
        for (Index state = 0; state <= last; ++state)
        {
            const UndoItem& item = other.Get(state);
            const MaskFramePtr copy = CopyMaskFrame(other.GetFrameStorage()->GetFrame(item.GetFrameIndex()));
            items.emplace_back(item.GetInfo(), GetFrameStorage()->AddFrame(copy), MaskPtr());
        }
    }
    SetCurrentIndex(items.empty() ? NO_INDEX : static_cast<Index>(items.size() - 1));
    m_saved = other.m_saved;
    // The frames are equal, so the box and the counts are taken over without a new scan.
    m_info = other.m_info;
    m_counter = other.m_counter;
}

// The box and the counts are stored beside the states, so that reading them back needs no scan of
// the mask pixels.
void MaskUndo::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    TUndoImplBottom<MaskState, void*>::Serialize(serializer);
    serializer->Set(MaskKeys::IS_SAVED, m_saved);
    serializer->Set(MaskKeys::MASK_COUNTER, m_counter);
    serializer->Set(MaskKeys::MASK_INFO, m_info);
}

void MaskUndo::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    serializer->Get(MaskKeys::MASK_INFO, m_info);
    serializer->Get(MaskKeys::MASK_COUNTER, m_counter);
    // The present value is passed as the default for a document without this key.
    m_saved = serializer->Get(MaskKeys::IS_SAVED, m_saved);
    TUndoImplBottom<MaskState, void*>::Deserialize(serializer);
}
}
