#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PreviewCache.h>

#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
// The smallest side a preview is scaled to when the source is smaller.
constexpr std::uint32_t MIN_PREVIEW_SIDE = 16;
// The resizer derives a side given as 0 from the other side and the picture's aspect.
constexpr std::uint32_t FOLLOW_ASPECT = 0;
}

PreviewCache::PreviewCache(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : m_timer(timer), m_undo(undo)
{
}

PreviewCache::~PreviewCache() = default;

boost::intrusive_ptr<Proc::IDataVideo> PreviewCache::GetPreview(
    const boost::intrusive_ptr<const Proc::IDataVideo>& frame, const Conf::FrameInfo& size) const
{
    boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_FOR_READING);
    const Conf::FrameInfo from = result->GetFrameInfo();
    std::uint32_t width = from.width < MIN_PREVIEW_SIDE ? MIN_PREVIEW_SIDE : size.width;
    std::uint32_t height = from.height < MIN_PREVIEW_SIDE ? MIN_PREVIEW_SIDE : size.height;
    // Scale on the side that makes the picture cover the requested size; the other side follows.
    if (std::uint32_t(size.height * from.width) > std::uint32_t(size.width * from.height))
        width = FOLLOW_ASPECT;
    else
        height = FOLLOW_ASPECT;
    Proc::SettingsResizer resizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_SMART_FIT, width,
                                  height, size.aspectX, size.aspectY);
    resizer.SetOddSizesAllowed(true, true);
    resizer.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
    ApplyEffect(resizer, result, &m_timer);
    return result;
}

boost::intrusive_ptr<Proc::IDataVideo> PreviewCache::GetPreview(const Conf::FrameInfo& size, Index index) const
{
    if (index == NO_INDEX)
        index = m_undo->GetCurrentIndex();
    const Key key{index, size.width, size.height};
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_previews.find(key);
        if (found != m_previews.end())
            return found->second->Copy(Proc::IDataVideo::COPY_DEEP);
        generation = m_generation;
    }
    // Scaling runs outside the lock; a preview made while a frame event came in is not kept, as
    // it may show the step as it was before the change.
    const boost::intrusive_ptr<Proc::IDataVideo> preview = GetPreview(m_undo->GetVideo(index), size);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (generation == m_generation)
    {
        if (m_previews.size() > MAX_ENTRIES)
            m_previews.clear();
        m_previews[key] = preview;
    }
    return preview->Copy(Proc::IDataVideo::COPY_DEEP);
}

std::size_t PreviewCache::GetEntryCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_previews.size();
}

void PreviewCache::HandleFrameInternal(const IDrawerEventHandler::DrawerEventFrame&)
{
    const Index count = m_undo->GetVideoCount();
    const Index current = m_undo->GetCurrentIndex();
    const Index limit = count == current + 1 ? count - 1 : count;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_previews.erase(m_previews.lower_bound(Key{limit, 0, 0}), m_previews.end());
}
}
