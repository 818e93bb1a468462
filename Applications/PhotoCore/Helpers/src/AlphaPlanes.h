#pragma once

#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <mutex>

namespace Korvel::PhotoCore::Helpers
{
// Makes the frames the alpha extractor writes a set-aside alpha plane into. Such a plane lives
// for one effect run and is dropped with its helper; the next run on a picture of that size
// takes the same frame again rather than fresh memory, whose pages of a large picture would each
// fault on first touch. One frame is kept, the last one made; it is handed out again only when
// nothing but this maker holds it and it has the format and frame information asked for.
// Frames it hands out must stay with their holder (no shared copies).
class AlphaPlanes final : public RefCounted<Proc::IFactoryDataVideo>
{
public:
    // The one maker of the process.
    static boost::intrusive_ptr<const AlphaPlanes> Shared();

    boost::intrusive_ptr<Proc::IDataVideo> CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const override;

private:
    mutable std::mutex m_mutex;
    mutable boost::intrusive_ptr<Proc::IDataVideo> m_kept;
};
}
