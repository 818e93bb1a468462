#include "AlphaPlanes.h"

#include <Korvel/Core/CoreManager.h>

namespace Korvel::PhotoCore::Helpers
{
boost::intrusive_ptr<const AlphaPlanes> AlphaPlanes::Shared()
{
    static const boost::intrusive_ptr<const AlphaPlanes> planes(new AlphaPlanes());
    return planes;
}

boost::intrusive_ptr<Proc::IDataVideo> AlphaPlanes::CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only this maker can add a holder, under the lock: a count of 1 stays 1 while it is reused.
    if (m_kept && m_kept->GetRefCount() == 1 && m_kept->GetPixelFormat() == format && m_kept->GetFrameInfo() == info
        && m_kept->GetExtraPlanesCount() == 0)
        return m_kept;
    m_kept = Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(format, info);
    return m_kept;
}
}
