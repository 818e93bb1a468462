#pragma once

#include <Korvel/RefCount.h>

namespace Korvel::Proc
{
// How much of the computer the media core may use.
class IComputingResourceManager : public virtual Korvel::IRefCountable
{
public:
    ~IComputingResourceManager() override = default;
    // True lets encoders use as many threads as they like (FFmpeg thread_count 0); false keeps
    // each encoder on one thread.
    virtual void SetMultithreading(bool enabled) = 0;
    virtual bool IsMultithreading() const = 0;
};
}
