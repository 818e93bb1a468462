#pragma once

// The history of the selection mask within one editing step. State 0 holds the current mask, the
// one full-size GRAY8 frame that every operation reads and replaces; every later state holds the
// description of one change and a snapshot of the rectangle it touched. While a change is applied
// its snapshot holds the content from before it, once undone the content from after it, so undo
// and redo swap the rectangle between the mask and the snapshot. A null frame stands for no
// selection. Rectangles are clipped to the mask size.

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/TUndoImpl.h>

#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::MaskUndo
{
extern const std::string IS_SAVED;               // "IsSaved"
extern const std::string MASK_COUNTER;           // "MaskCounter"
extern const std::string MASK_INFO;              // "MaskInfo"
extern const std::string PIXEL_COUNT;            // "PixelCount"
extern const std::string PIXEL_COUNT_DETAIL;     // "PixelCountDetail"
extern const std::string PIXEL_COUNT_DETAIL_ID;  // "PixelCountDetailId"
extern const std::string PIXEL_COUNT_DETAIL_VAL; // "PixelCountDetailVal"
}

// The mask byte that the engine's default brush paints.
constexpr std::uint8_t MASK_INDEX_DEFAULT = 90;

// Selected pixels per mask value.
class MaskCounter : public virtual PhotoUtil::ISerializable
{
public:
    void Reset();
    void Add(std::uint8_t value);
    // `pixels` pixels of the value at once.
    void Add(std::uint8_t value, std::uint64_t pixels);
    // The total for an empty list, else the sum of the listed values' counts.
    std::uint64_t Get(const std::vector<std::uint8_t>& values) const;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Without the detail collection (older documents) the total is booked under the default
    // brush value. Detail ids outside 0..255 are skipped.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::array<std::uint64_t, 256> counts{};
    std::uint64_t total = 0;
};

// A MaskInfo that can be made empty, as a state of the history.
class MaskState : public MaskInfo
{
public:
    MaskState();
    MaskState(const MaskInfo& info) : MaskInfo(info) {}
};

class MaskUndo : public TUndoImplBottom<MaskState, void*>, public virtual ISavable
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    // An empty history, to read a stored one into.
    explicit MaskUndo(FrameStorage* frameStorage);
    // A mask of width x height with the first mask (null: no selection).
    MaskUndo(FrameStorage* frameStorage, std::uint32_t width, std::uint32_t height, const FramePtr& mask,
             const MaskInfo& info);

    // Records a change over info.bounds; `mask` is the new full-size mask, null to clear. False
    // (and nothing recorded) for a rectangle empty within the mask, or clearing no selection.
    bool PushMask(const MaskInfo& info, const FramePtr& mask);

    void UndoImpl() override;
    void RedoImpl() override;
    // Goes to the mask state settings.stepIndex by recording one more change. A state that does
    // not exist throws std::out_of_range.
    bool ResetImpl(const ResetSettings& settings) override;
    // Only the current mask stays in memory; snapshots may be swapped.
    bool StayInMemory(Index index) const override { return index == 0; }

    const MaskInfo& GetInfo() const { return m_info; }
    std::uint64_t GetPixelCount(const std::vector<std::uint8_t>& values) const { return m_counter.Get(values); }
    const MaskCounter& GetCounter() const { return m_counter; }
    // The current mask, from the frame store; null without a selection.
    FramePtr GetMask() const;
    // Frame index of the current mask; NO_INDEX for an empty history.
    Index GetMaskFrameIndex() const;

    // The states of the other history up to its current one, with copies of their frames.
    void CopyFrom(const MaskUndo& other);

    bool IsSaved() const override { return m_saved; }
    void SetSaved(bool saved) override { m_saved = saved; }

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

private:
    // Clipped to the mask size (state 0's bounds).
    Proc::CropInfo Clip(const Proc::CropInfo& bounds) const;
    Proc::CropInfo MaskBounds() const;
    FramePtr MakeBlankMask() const;
    void SetMask(const FramePtr& mask);
    // Rescans the region of the current mask for the bounding box and counts.
    void CheckInfo(const MaskInfo& region);
    void ClearInfo(const MaskInfo::MaskInfoEx& extension);
    void UndoRedoImpl(Index state);
    // A mask that may be changed in place: the current one, or a copy when its item has a file.
    FramePtr WritableMask(const FramePtr& mask) const;

    bool m_saved = false;
    MaskInfo m_info;
    MaskCounter m_counter;
};
}
