/*
 * Ends a stream's life with its last reference and builds its statistics item anew on each
 * request.
 */
#include "Capture/CaptureSourceBase.h"

#include "Korvel/Core/Statistics.h"

namespace Korvel::Rv
{
long CaptureSourceBaseStream::Release() const
{
    // Kept in a local because no member may be read after delete this.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

Korvel::Core::Property CaptureSourceBaseStream::GetStatistic() const
{
    Korvel::Core::Property root = Korvel::Core::GetRootItem();
    root.Add(Korvel::Core::MakeStatistics("GetStatistic", 0, 0));
    return root;
}
}
