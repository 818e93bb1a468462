#pragma once

#include <Korvel/Proc/IDVDTitleInfo.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::ClientAPI
{
// One title as the DVD reader hands it out; `isLast` marks the last title of an extraction.
struct DVDTitleInfo : Proc::IDVDTitleInfo
{
    bool isLast = false;
};

// An opened DVD.
class IDVD : public virtual IRefCountable
{
public:
    ~IDVD() override = default;

    // 0 when the disc has no titles.
    virtual std::uint32_t GetTitleCount() const = 0;
    // Microseconds.
    virtual std::int64_t GetTitleDuration(std::uint32_t title) const = 0;
    // Calls `onTitle` once per requested title, in order, before returning; the preview is taken
    // at `previewPercent` % of each title, but not after `previewTimeLimit` µs.
    virtual void ExtractTitles(const std::vector<std::uint32_t>& titles, std::uint32_t previewPercent,
                               std::int64_t previewTimeLimit, const std::function<void(DVDTitleInfo&)>& onTitle) = 0;
};

// Opens the DVD at `path`. This platform reads no DVDs: the result is always null.
boost::intrusive_ptr<IDVD> OpenDVD(const ioPath& path);
}
