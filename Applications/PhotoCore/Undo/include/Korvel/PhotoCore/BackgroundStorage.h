#pragma once

// Background images of the editing steps, cached by file path. The first request for a path loads
// the image into the frame store; later requests return the stored frame (read back when it was
// swapped out). Only the background asked for last is meant to stay in memory: asking for another
// one hands the previous one to the frame store for swapping.

#include <Korvel/PhotoCore/FrameStorage.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::BackgroundStorage
{
extern const std::string ITEMS; // "Items"
extern const std::string PATH;  // "Path"
extern const std::string INDEX; // "Index"
}

class BackgroundStorage : public virtual PhotoUtil::ISerializable
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    explicit BackgroundStorage(FrameStorage* frameStorage);

    // The background of the file; an image the loader cannot read throws its exception and
    // nothing changes.
    FramePtr Get(const ioPath& path) const;
    // The highest frame index of the entries; NO_INDEX without entries.
    Index GetLastActiveFrameIndex() const;
    // The number of entries, and dropping every one after the first `count` (the entries of a
    // document that was refused).
    std::size_t GetEntryCount() const { return m_entries.size(); }
    void KeepEntries(std::size_t count);

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Appends the stored entries; read after the frame store. An entry whose frame index the
    // frame store does not hold, or whose path is stored already, throws PhotoCoreException and
    // nothing is appended.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

private:
    FrameStorage* m_frameStorage;
    mutable std::vector<std::pair<ioPath, Index>> m_entries;
    mutable std::int32_t m_activeIndex = -1;
};
}
