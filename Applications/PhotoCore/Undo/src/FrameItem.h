#pragma once

// One item of the frame store. The owner's thread and the swap thread share it; its mutex
// guards every field but the folder.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/PixFmt.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <string>

namespace Korvel::PhotoCore
{
class FrameItem
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    FrameItem(const ioPath& folder, const FramePtr& frame);

    mutable std::mutex mutex;
    PixFmt format = PIX_FMT_NONE; // PIX_FMT_NONE: not known (an item read from a document)
    Conf::FrameInfo frameInfo;
    FramePtr frame;
    std::string fileName;         // empty until the item is first chosen for swapping
    bool written = false;         // the file is complete and holds the frame
    bool named = false;           // a Serialize wrote the name: the file outlives the store
    std::uint64_t pendingWrite = 0; // ticket of the queued write; 0 when none is pending

    // Writes the frame of the queued write `ticket` and releases it from memory once the file
    // is closed. Skips a write that Reset or Truncate took back meanwhile (a file already made
    // for it is deleted) and, with `onlyNamed`, a file that no document names. A failed write
    // deletes the partial file and is tried again a few times; when it keeps failing the frame
    // stays in memory, the name is forgotten and the result is false with `error` set.
    bool Save(std::uint64_t ticket, bool onlyNamed, std::string& error);
    // Reads the frame back from its file (the caller holds the lock). Throws
    // PhotoCoreException code FrameStorage and keeps the item unchanged when that fails.
    void LoadFrame();
    // Deletes the written file unless a document names it, and forgets the name; a pending write
    // is taken back (the caller holds the lock).
    void DropFile();

    ioPath GetPath() const { return folder / fileName; }

private:
    const ioPath& folder;
};

// The stored form of one item: its file name and frame description.
class StoredFrameItem : public PhotoUtil::ISerializable
{
public:
    std::string fileName;
    Conf::FrameInfo frameInfo;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};

// Throws PhotoCoreException with code FrameStorage.
[[noreturn]] void ThrowFrameStorageError(const std::string& description);
// The description of the exception being handled, for the log.
std::string CurrentExceptionText();
}
