#pragma once

#include "Capture/ICaptureSource.h"

#include "Korvel/Core/Property.h"
#include "Korvel/RefCount.h"

namespace Korvel::Rv
{
// Defaults of a leaf source for the stream operations it has no use for, and its reference
// count: nothing to initialise, seek, terminate or release; no settings; position = duration.
class CaptureSourceBaseStream : public virtual ICaptureSource, public virtual Korvel::Proc::IStream
{
public:
    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override;

    void Initialize(const Korvel::Core::Property& settings) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetPosition() override { return GetDuration(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Korvel::Proc::IStream> stream) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    // A "statistics" node with one child: the record named "GetStatistic" with time and count 0.
    Korvel::Core::Property GetStatistic() const override;
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}

private:
    mutable Korvel::RefCountImpl m_refCount;
};

// Base of the leaf sources and of the self-contained decorators, for IVideoCaptureSource,
// IAudioCaptureSource and IAudioMultiCaptureSource.
template <class Interface>
class CaptureSourceBase : public virtual CaptureSourceBaseStream, public virtual Interface
{
public:
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return this->Read(); }
};
}
