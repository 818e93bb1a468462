#pragma once

// Frames of the undo storage, addressed by the index at which they were added. SwapExcept hands
// frames to a swap thread that writes each to a raw frame file of its own in the swap folder and
// then releases it from memory; GetFrame loads a swapped frame back on demand.
//
// Every failure stays with its item: a frame whose write failed stays in memory (the partial file
// is deleted, the write is tried again a few times and then by the next swap under a new name),
// a file that cannot be read back fails GetFrame of that item alone with PhotoCoreException code
// FrameStorage. Writes that keep failing are told once through ReportSwapFailure. Files are
// created exclusively (owner-only, never through a symbolic link), named by the generator's text
// with a suffix where that name is taken. Files whose names no Serialize has written are deleted
// when the store is destroyed; only the store's own files are ever deleted. A journal in the
// folder lists them, so that a later store deletes them when this one ends without its
// destructor (a crash, a kill), but never while this store is alive.
//
// All operations run on the owner's thread; only the writing runs on the swap thread.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Index.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::FrameStorage
{
extern const std::string STORAGE_ITEMS; // "StorageItems"
extern const std::string STORAGE_ITEM;  // "StorageItem"
}

class FrameStorage : public virtual PhotoUtil::ISerializable
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
    using NameGenerator = std::function<std::string()>;

    // Creates the folder (owner-only) when it does not exist, deletes the files that stores of the
    // folder left behind when they ended without their destructor, and starts the swap thread.
    // With an empty folder path nothing is ever swapped.
    FrameStorage(const ioPath& folder, NameGenerator nameGenerator);
    // Stops writing between two frames: frames no document names are not written any more.
    ~FrameStorage() override;
    FrameStorage(const FrameStorage&) = delete;
    FrameStorage& operator=(const FrameStorage&) = delete;

    // Indexes must be below GetCount(); others throw std::out_of_range.
    Conf::FrameInfo GetFrameInfo(Index index) const;
    // The frame, read back from its file when it is swapped out; null for an empty item.
    FramePtr GetFrame(Index index) const;
    // Appends an item (an empty one for a null frame) and returns its index.
    Index AddFrame(const FramePtr& frame);
    // Replaces the item's frame (a null frame keeps the description); its file is deleted.
    FramePtr Reset(Index index, const FramePtr& frame);
    // Keeps the first `count` items and deletes the files of the others; a count above
    // GetCount() changes nothing.
    void Truncate(Index count);
    Index GetCount() const;
    // True once the item has been chosen for swapping: its file is written, being written or
    // queued. Such a frame must not be changed in place; Reset it with a changed copy.
    bool HasFile(Index index) const;
    // Bytes of the frames held in memory, every plane of each.
    std::uint64_t GetSize() const;

    // Swaps out the listed items / every item but the listed ones. A name generator that throws
    // leaves every item as it was: none stays queued without being written.
    void Swap(const std::vector<Index>& indexes) const;
    void SwapExcept(const std::vector<Index>& keep) const;
    // Waits until the swap thread has written everything queued so far.
    void WaitForSwap() const;
    // When the writes of a swap kept failing (a full disk), throws PhotoCoreException code
    // FrameStorage telling why; each failure is told once, and a later swap that writes its
    // frames forgets it. The frames that were not written stay in memory.
    void ReportSwapFailure() const;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Appends the stored items after the present ones. A stored name that is not a file of the
    // folder fails with PhotoCoreException code FrameStorage; the items before it stay.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
    Index DeserializeItem(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
}
