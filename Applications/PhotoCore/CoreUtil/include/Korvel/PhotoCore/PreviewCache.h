#pragma once

// Scaled-down copies of the steps' pictures for effect previews, one per (step, preview size), so
// that many previews of one step scale the full picture once. Frame events of the undo storage
// drop the previews of steps that changed or disappeared. Lookups run on the engine's caller
// thread and frame events on the thread that changed the storage, so the map is locked.

#include <Korvel/PhotoCore/DrawerEventHandler.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Index.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

namespace Korvel::PhotoCore::CoreUtil
{
class PreviewCache : public DrawerEventHandler
{
public:
    // More entries than this empty the cache before the next one is stored.
    static constexpr std::size_t MAX_ENTRIES = 100;

    PreviewCache(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);
    ~PreviewCache() override;

    // A new frame: the frame scaled to cover the size (nothing cached).
    boost::intrusive_ptr<Proc::IDataVideo> GetPreview(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                                      const Conf::FrameInfo& size) const;
    // A copy of the preview of a step (NO_INDEX: the current step) for the size.
    boost::intrusive_ptr<Proc::IDataVideo> GetPreview(const Conf::FrameInfo& size, Index index) const;

    // How many previews are kept.
    std::size_t GetEntryCount() const;

protected:
    void HandleFrameInternal(const IDrawerEventHandler::DrawerEventFrame& event) override;

private:
    // Step index, then the requested width and height.
    using Key = std::tuple<Index, std::uint32_t, std::uint32_t>;

    Core::PerformanceTimer& m_timer;
    const boost::intrusive_ptr<IPhotoCoreUndo>& m_undo;
    mutable std::mutex m_mutex;
    mutable std::map<Key, boost::intrusive_ptr<Proc::IDataVideo>> m_previews;
    // Counts frame events.
    std::uint64_t m_generation = 0;
};
}
