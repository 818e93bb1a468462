#pragma once

#include <MMWidgets/BasicSize.h>

namespace Korvel::Rv
{
// The bitrate range of an export's tunable stream and the file sizes that go with it.
class IQualityTuner
{
public:
    virtual ~IQualityTuner() = default;

    virtual Bits GetMinBitrate() const = 0;
    virtual Bits GetMaxBitrate() const = 0;
    virtual Bits GetDefaultBitrate() const = 0;
    virtual Bits GetCurrentBitrate() const = 0;
    // Sets the tunable stream's bitrate, limited to its range unless `unclamped`.
    virtual void SetBitrate(Bits bitrate, bool unclamped) = 0;

    virtual Bytes GetMinSize() const = 0;
    virtual Bytes GetMaxSize() const = 0;
    virtual Bytes GetDefaultSize() const = 0;
    virtual Bytes GetCurrentSize() const = 0;
    // Sets the bitrate that brings the whole export to `size`, within the stream's range.
    virtual void SetSize(Bytes size) = 0;

    virtual bool CanBeTuned() const = 0;
};
}
