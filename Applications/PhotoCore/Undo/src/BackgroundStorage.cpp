#include <Korvel/PhotoCore/BackgroundStorage.h>

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <Korvel/Core/Statistics.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <algorithm>

namespace Korvel::PhotoCore
{
namespace SerializeNames::BackgroundStorage
{
const std::string ITEMS = "Items";
const std::string PATH = "Path";
const std::string INDEX = "Index";
}

namespace
{
namespace BackgroundKeys = SerializeNames::BackgroundStorage;

BackgroundStorage::FramePtr LoadBackgroundImage(const ioPath& path)
{
    Proc::SettingsColorspaceConverter converter({PIX_FMT_BGR24, PIX_FMT_BGRA}, false);
    converter.SetPadColor(0, 0, 0);
    Core::PerformanceTimer timer;
    const PhotoUtil::ImageLoader loader(timer, converter);
    PhotoUtil::ImageLoader::FormatCodec codec;
    return loader.LoadFrame(nullptr, path, codec, nullptr);
}
}

BackgroundStorage::BackgroundStorage(FrameStorage* frameStorage) : m_frameStorage(frameStorage) {}

BackgroundStorage::FramePtr BackgroundStorage::Get(const ioPath& path) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const auto& entry) { return entry.first == path; });
    FramePtr frame;
    Index index = NO_INDEX;
    if (found != m_entries.end())
    {
        index = found->second;
        frame = m_frameStorage->GetFrame(index);
    }
    else
    {
        frame = LoadBackgroundImage(path);
        index = m_frameStorage->AddFrame(frame);
        m_entries.emplace_back(path, index);
    }
    const auto active = static_cast<std::int32_t>(index);
    if (m_activeIndex == -1)
    {
        m_activeIndex = active;
    }
    else if (m_activeIndex != active)
    {
        m_frameStorage->Swap({static_cast<Index>(m_activeIndex)});
        m_activeIndex = active;
    }
    return frame;
}

Index BackgroundStorage::GetLastActiveFrameIndex() const
{
    Index last = NO_INDEX;
    for (const auto& entry : m_entries)
        last = MaxIndex(last, entry.second);
    return last;
}

void BackgroundStorage::KeepEntries(std::size_t count)
{
    if (count < m_entries.size())
        m_entries.resize(count);
}

void BackgroundStorage::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    auto items = serializer->SetCollection(BackgroundKeys::ITEMS);
    for (const auto& [path, index] : m_entries)
    {
        const auto element = items->AddItem();
        element->Set(BackgroundKeys::PATH, path.utf8string());
        element->Set(BackgroundKeys::INDEX, static_cast<long long>(index));
    }
}

void BackgroundStorage::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    if (!serializer)
        return;
    const auto items = serializer->GetCollection(BackgroundKeys::ITEMS);
    if (!items)
        return;
    std::vector<std::pair<ioPath, Index>> read;
    for (std::uint64_t position = 0; position < items->Count(); ++position)
    {
        const auto element = (*items)[position];
        const ioPath path(element->Get(BackgroundKeys::PATH, std::string()));
        const auto index = static_cast<Index>(element->Get(BackgroundKeys::INDEX, static_cast<long long>(NO_INDEX)));
        if (index >= m_frameStorage->GetCount())
            boost::throw_exception(AddStack(PhotoCoreException("Stored background \"" + path.utf8string()
                                                               + "\" names the frame " + std::to_string(index)
                                                               + " of " + std::to_string(m_frameStorage->GetCount()))),
                                   BOOST_CURRENT_LOCATION);
        const auto same = [&](const auto& entry) { return entry.first == path; };
        if (std::any_of(m_entries.begin(), m_entries.end(), same) || std::any_of(read.begin(), read.end(), same))
            boost::throw_exception(AddStack(PhotoCoreException("Stored background \"" + path.utf8string()
                                                               + "\" is stored twice")),
                                   BOOST_CURRENT_LOCATION);
        read.emplace_back(path, index);
    }
    m_entries.insert(m_entries.end(), read.begin(), read.end());
}
}
