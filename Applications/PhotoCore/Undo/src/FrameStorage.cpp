/*
 * Keeps the undo frames by index, in memory or as files of one folder. Frames enter through Append
 * or Reset; SwapExcept gives those that may leave memory a file name and a ticket and hands them
 * to the swap thread as one job, and GetFrame reads a missing frame back. The thread shares the
 * items, so a queued item is touched under its mutex; the item list, the used names and the ticket
 * counter have no lock here and belong to the calling thread. Serialize stores file names in place
 * of pixels, so it swaps first.
 */
#include <Korvel/PhotoCore/FrameStorage.h>

#include "FrameItem.h"
#include "SwapJournal.h"
#include "SwapThread.h"

#include <Korvel/Core/ScopedFunctionCall.h>
#include <Korvel/Proc/DataVideoUtils.h>

#include <glog/logging.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::PhotoCore
{
namespace SerializeNames::FrameStorage
{
// Both Serialize and Deserialize look items up by these texts, so changing one makes the documents
// already written unreadable.
const std::string STORAGE_ITEMS = "StorageItems";
const std::string STORAGE_ITEM = "StorageItem";
}

namespace
{
// A name with a slash could lead out of the folder when it is joined to it, and "." and ".." are
// directories. Both generated names and names from documents pass through this test.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\n") == std::string::npos;
}

// Bytes of every plane of the frame.
std::uint64_t FrameBytes(const boost::intrusive_ptr<const Proc::IDataVideo>& frame)
{
    std::uint64_t size = 0;
    const unsigned planes = Proc::GetPlanesCount(frame);
    for (unsigned plane = 0; plane < planes; ++plane)
        size += frame->GetPlane(plane).GetSize();
    return size;
}
}

class FrameStorage::Impl
{
public:
    // An empty folder path turns swapping off: no directory and no journal are made, and
    // SwapExcept returns at once.
    Impl(const ioPath& folder, NameGenerator nameGenerator)
        : m_folder(folder), m_nameGenerator(std::move(nameGenerator))
    {
        if (!m_folder.empty() && !m_folder.exists())
        {
            if (m_folder.has_parent_path())
                m_folder.parent_path().create_directories();
            // The flag is set when this very call made the directory. If another process makes it
            // between the check and mkdir, the flag stays false and the destructor leaves the
            // directory alone. Mode 0700 gives access to the owner alone.
            m_createdFolder = ::mkdir(m_folder.native().c_str(), 0700) == 0;
        }
        if (!m_folder.empty())
            m_journal = std::make_unique<SwapJournal>(m_folder);
    }

    ~Impl()
    {
        // The swap thread is destroyed before the items are walked, so the decision on each file
        // is taken after the thread object is gone.
        m_swapThread.reset();
        for (const auto& item : m_items)
        {
            std::lock_guard<std::mutex> lock(item->mutex);
            if (item->written && !item->named)
                item->DropFile();
        }
        if (m_journal)
            m_journal->Close();
        // rmdir removes an empty directory and fails on any other, so a folder that still holds
        // files named by a document stays.
        if (m_createdFolder)
            ::rmdir(m_folder.native().c_str());
    }

    // The reference is handed out unlocked, so the caller takes the item's mutex. With 3 items,
    // index 3 already throws.
    FrameItem& At(Index index) const
    {
        if (index >= m_items.size())
            throw std::out_of_range("Frame index " + std::to_string(index) + " of " + std::to_string(m_items.size()));
        return *m_items[index];
    }

    // The new index is the old item count: the first frame gets 0. Indexes stay valid until
    // Truncate cuts them off.
    Index Append(const FramePtr& frame)
    {
        m_items.push_back(std::make_shared<FrameItem>(m_folder, frame));
        return static_cast<Index>(m_items.size() - 1);
    }

    void Truncate(Index count)
    {
        // A count beyond the end changes nothing; the store is not padded with empty items.
        if (count > m_items.size())
            return;
        for (std::size_t index = count; index < m_items.size(); ++index)
        {
            // A queued job holds its own pointer to the item, so the item can outlive the resize
            // below. Taking the write back and releasing the frame here keeps such a leftover from
            // holding pixels or making a file.
            std::lock_guard<std::mutex> lock(m_items[index]->mutex);
            m_items[index]->DropFile();
            m_items[index]->frame.reset();
        }
        m_items.resize(count);
    }

    void SwapExcept(const std::vector<Index>& keep)
    {
        // Without a folder nothing is swapped: the frames would land in the working directory.
        if (m_folder.empty())
            return;
        // Indexes past the end are ignored and duplicates do no harm. With 4 items and keep {1,
        // 9}, the flags are false, true, false, false, so items 0, 2 and 3 are looked at.
        std::vector<bool> kept(m_items.size(), false);
        for (const Index index : keep)
            if (index < kept.size())
                kept[index] = true;
        SwapJob job;
        // A generator that throws leaves no item queued without its job: the names given so far
        // are taken back.
        bool queued = false;
        // Declared after the job and the flag, so it runs while both still exist. The item lock of
        // the loop is released earlier during unwinding, which matters because TakeBackNames locks
        // the same mutexes. A Push that throws also leaves the flag false.
        const Core::ScopedFunctionCall takeBack([this, &job, &queued] {
            if (!queued)
                TakeBackNames(job);
        });
        for (Index index = 0; index < m_items.size(); ++index)
        {
            if (kept[index])
                continue;
            const std::shared_ptr<FrameItem>& item = m_items[index];
            std::lock_guard<std::mutex> lock(item->mutex);
            if (!item->frame)
            {
                VLOG(30) << __PRETTY_FUNCTION__ << ": Checking for save " << index << ": no frame";
            }
            else if (item->written)
            {
                VLOG(30) << __PRETTY_FUNCTION__ << ": Checking for save " << index << ": already saved as "
                         << item->fileName;
                // The file already holds this content, so dropping the reference loses nothing;
                // the next GetFrame reads it back.
                item->frame.reset();
            }
            else if (item->pendingWrite != 0)
            {
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": Checking for save " << index
                             << ": already queued for save as " << item->fileName;
            }
            else
            {
                item->fileName = ChooseName();
                // Counting up before use makes the first ticket 1, which leaves 0 free to mean
                // that no write is pending.
                item->pendingWrite = ++m_lastTicket;
                VLOG(30) << __PRETTY_FUNCTION__ << ": Checking for save " << item->fileName << ": need save";
                job.push_back({item, item->pendingWrite});
            }
        }
        m_swapThread->Push(std::move(job));
        queued = true;
    }

    void ReportSwapFailure() const
    {
        const std::string failure = m_swapThread->TakeFailure();
        if (!failure.empty())
            ThrowFrameStorageError("The swap folder " + m_folder.utf8string() + " takes no more frames: " + failure);
    }

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer)
    {
        // Frames without a file get their names here, before the names are stored. The writes may
        // still be queued when this method returns; WaitForSwap is the call that waits for them.
        SwapExcept({});
        auto collection = serializer->SetCollection(SerializeNames::FrameStorage::STORAGE_ITEMS);
        for (const auto& item : m_items)
        {
            // Items without a file are stored too, with an empty name, so that positions in the
            // collection match the frame indexes.
            StoredFrameItem stored;
            {
                std::lock_guard<std::mutex> lock(item->mutex);
                stored.fileName = item->fileName;
                stored.frameInfo = item->frameInfo;
                // Set under the same lock that read the name, so a later DropFile or the
                // destructor keeps a file that the document refers to.
                item->named = !item->fileName.empty();
            }
            collection->AddItem()->Set(SerializeNames::FrameStorage::STORAGE_ITEM, stored);
        }
    }

    // Adds one item whose description lies directly in the serializer, whereas Deserialize walks a
    // whole collection. The index returned is the position in this store.
    Index DeserializeItem(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
    {
        const Index index = Append(nullptr);
        StoredFrameItem stored;
        stored.Deserialize(serializer);
        Adopt(*m_items[index], stored);
        return index;
    }

    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
    {
        if (!serializer)
            return;
        const auto collection = serializer->GetCollection(SerializeNames::FrameStorage::STORAGE_ITEMS);
        if (!collection)
            return;
        for (std::uint64_t element = 0; element < collection->Count(); ++element)
        {
            StoredFrameItem stored;
            (*collection)[element]->Get(SerializeNames::FrameStorage::STORAGE_ITEM, stored);
            // The checks run on a temporary item, so an element that Adopt refuses is not
            // appended. The fields are then copied one by one because a mutex cannot be copied.
            FrameItem item(m_folder, nullptr);
            Adopt(item, stored);
            Append(nullptr);
            FrameItem& appended = *m_items.back();
            appended.frameInfo = item.frameInfo;
            appended.fileName = item.fileName;
            appended.written = item.written;
            appended.named = item.named;
        }
    }

    std::vector<std::shared_ptr<FrameItem>> m_items;
    std::unique_ptr<SwapThread> m_swapThread = std::make_unique<SwapThread>();

private:
    // An item of a document: its file must be a regular file of this store's folder.
    void Adopt(FrameItem& item, const StoredFrameItem& stored)
    {
        item.frameInfo = stored.frameInfo;
        if (stored.fileName.empty())
            return;
        // Directories in the stored name are dropped: "old/place/a1" is looked for as "a1" in this
        // store's folder, so a document still loads after its folder has moved.
        const std::string name = ioPath(stored.fileName).filename().utf8string();
        if (!IsPlainName(name))
            ThrowFrameStorageError("Stored frame file name \"" + stored.fileName + "\" is not a file name");
        std::error_code error;
        // symlink_status does not follow links, so a symbolic link is refused even when it points
        // to a regular file. With the error code, a missing file gives a status that fails the
        // test instead of an exception of another type.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status((m_folder / name).std_path(), error)))
            ThrowFrameStorageError("Frame file \"" + name + "\" is missing in " + m_folder.utf8string());
        item.fileName = name;
        item.written = true;
        item.named = true;
        // Reserves the name, so that ChooseName does not hand it to a new frame.
        m_usedNames.insert(name);
    }

    void TakeBackNames(const SwapJob& job)
    {
        for (const SwapEntry& entry : job)
        {
            std::lock_guard<std::mutex> lock(entry.item->mutex);
            // A different ticket means that this write is no longer the item's pending one, so its
            // name is not this job's to clear.
            if (entry.item->pendingWrite != entry.ticket)
                continue;
            m_usedNames.erase(entry.item->fileName);
            entry.item->pendingWrite = 0;
            entry.item->fileName.clear();
        }
    }

    // The generator's text, with a suffix when an item or a file of the folder has that name. The
    // name is in the journal before any file of that name is made.
    std::string ChooseName()
    {
        std::string prefix = ioPath(m_nameGenerator()).filename().utf8string();
        if (!IsPlainName(prefix))
            prefix = "frame";
        std::string name = prefix;
        // If the generator gives "shot" and that is taken, "shot-1" is tried, then "shot-2". An
        // unusable text such as ".." has become "frame" by now and is numbered in the same way.
        for (unsigned suffix = 1; IsTaken(name); ++suffix)
            name = prefix + "-" + std::to_string(suffix);
        m_usedNames.insert(name);
        if (m_journal)
            m_journal->Record(name);
        return name;
    }

    bool IsTaken(const std::string& name) const
    {
        // A queued name may have no file yet, so the folder alone cannot tell whether it is free.
        if (m_usedNames.count(name) != 0)
            return true;
        std::error_code error;
        // Anything but a clear "not found" counts as taken, including a link whose target is gone.
        return std::filesystem::symlink_status((m_folder / name).std_path(), error).type()
               != std::filesystem::file_type::not_found;
    }

    // The items refer to this path instead of holding a copy, so it must stay in place and
    // unchanged while they are in use.
    ioPath m_folder;
    NameGenerator m_nameGenerator;
    bool m_createdFolder = false;
    std::set<std::string> m_usedNames;
    std::uint64_t m_lastTicket = 0;
    std::unique_ptr<SwapJournal> m_journal;
};

FrameStorage::FrameStorage(const ioPath& folder, NameGenerator nameGenerator)
    : m_impl(std::make_unique<Impl>(folder, std::move(nameGenerator)))
{
}

FrameStorage::~FrameStorage() = default;

Conf::FrameInfo FrameStorage::GetFrameInfo(Index index) const
{
    FrameItem& item = m_impl->At(index);
    std::lock_guard<std::mutex> lock(item.mutex);
    return item.frameInfo;
}

FrameStorage::FramePtr FrameStorage::GetFrame(Index index) const
{
    FrameItem& item = m_impl->At(index);
    std::lock_guard<std::mutex> lock(item.mutex);
    // A frame still waiting for its write is in memory and is returned as it is. A null result
    // means that the item has neither a frame nor a file. A frame read back stays in memory until
    // a later swap.
    if (!item.frame && !item.fileName.empty())
        item.LoadFrame();
    return item.frame;
}

Index FrameStorage::AddFrame(const FramePtr& frame)
{
    return m_impl->Append(frame);
}

FrameStorage::FramePtr FrameStorage::Reset(Index index, const FramePtr& frame)
{
    FrameItem& item = m_impl->At(index);
    std::lock_guard<std::mutex> lock(item.mutex);
    // The file holds the former content and a queued write would store it, so both go before the
    // new frame is set. A null frame leaves the format and frame info of the last one.
    item.DropFile();
    if (frame)
    {
        item.format = frame->GetPixelFormat();
        item.frameInfo = frame->GetFrameInfo();
    }
    item.frame = frame;
    return item.frame;
}

void FrameStorage::Truncate(Index count)
{
    m_impl->Truncate(count);
}

Index FrameStorage::GetCount() const
{
    return static_cast<Index>(m_impl->m_items.size());
}

bool FrameStorage::HasFile(Index index) const
{
    FrameItem& item = m_impl->At(index);
    std::lock_guard<std::mutex> lock(item.mutex);
    // True from the moment a write is queued, before the file exists, and not just once it is
    // complete.
    return !item.fileName.empty();
}

// Counts the frames held in memory, those waiting for their write included; swapped frames add
// nothing.
std::uint64_t FrameStorage::GetSize() const
{
    std::uint64_t size = 0;
    for (const auto& item : m_impl->m_items)
    {
        std::lock_guard<std::mutex> lock(item->mutex);
        if (item->frame)
            size += FrameBytes(item->frame);
    }
    return size;
}

void FrameStorage::Swap(const std::vector<Index>& indexes) const
{
    // Turns the list into its complement: with 4 items and indexes {2}, keep becomes {0, 1, 3}.
    std::vector<Index> keep;
    for (Index index = 0; index < m_impl->m_items.size(); ++index)
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end())
            keep.push_back(index);
    SwapExcept(keep);
}

void FrameStorage::SwapExcept(const std::vector<Index>& keep) const
{
    m_impl->SwapExcept(keep);
}

void FrameStorage::WaitForSwap() const
{
    m_impl->m_swapThread->WaitUntilIdle();
}

void FrameStorage::ReportSwapFailure() const
{
    m_impl->ReportSwapFailure();
}

void FrameStorage::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    m_impl->Serialize(serializer);
}

void FrameStorage::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    m_impl->Deserialize(serializer);
}

Index FrameStorage::DeserializeItem(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    return m_impl->DeserializeItem(serializer);
}
}
