/*
 * Gives decorators of a capture source a pass-through base, so that a chain is built by nesting
 * links around a leaf source. Control such as StartCapture runs from the outermost link inwards,
 * while data comes back out through the nested Read calls, where a derived link can change, delay,
 * count or drop it. The links hold no capture state here, only the pointer to the next source and
 * a reference count. CaptureSourceProxyBase covers what the video and audio interfaces share, and
 * the two specialisations add the rest.
 */
#pragma once

#include "Capture/ICaptureSource.h"

#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Korvel::Rv
{
// A link that wraps an inner source and forwards every capture and stream operation to it.
// ReadStream goes through this link's own Read, so a link that overrides Read is never bypassed.
template <class Interface>
class CaptureSourceProxyBase : public virtual Interface
{
public:
    using Data = CaptureDataOf<Interface>;

    explicit CaptureSourceProxyBase(boost::intrusive_ptr<Interface> inner)
        : m_inner(std::move(inner))
    {
        // Tests the member because the parameter is already empty after the move. The forwarding
        // methods rely on this check and dereference m_inner without one.
        if (!m_inner)
            throw std::logic_error("NotNull can not initialized by null");
    }

    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override
    {
        // The count is kept in a local because m_refCount dies with the object. Going from 2 to 1
        // just returns 1; going from 1 to 0 deletes the link, which also drops its reference to
        // the inner source.
        const long count = m_refCount.Release();
        if (count == 0)
            delete this;
        return count;
    }

    // ICaptureSource
    void StartCapture() override { m_inner->StartCapture(); }
    void StopCapture() override { m_inner->StopCapture(); }
    // CaptureSourceQueue polls this on its capture thread while StartCapture runs on the caller's,
    // so an override must bear concurrent calls.
    bool IsCapturing() const override { return m_inner->IsCapturing(); }
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override
    {
        m_inner->SetSettings(settings, provider);
    }
    Provider GetProvider() const override { return m_inner->GetProvider(); }

    // IStream
    void Initialize(const Korvel::Core::Property& settings) override { m_inner->Initialize(settings); }
    Korvel::Core::Property GetSettings() const override { return m_inner->GetSettings(); }
    std::int64_t GetDuration() const override { return m_inner->GetDuration(); }
    std::int64_t GetPosition() override { return m_inner->GetPosition(); }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return this->Read(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Korvel::Proc::IStream> stream) override
    {
        return m_inner->RequestSeek(time, std::move(stream));
    }
    void DoSeek() override { m_inner->DoSeek(); }
    bool GetSeekResult() override { return m_inner->GetSeekResult(); }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return m_inner->GetFormatCodecBase();
    }
    Korvel::Core::Property GetStatistic() const override { return m_inner->GetStatistic(); }
    void Terminate() override { m_inner->Terminate(); }
    bool IsTerminated() const override { return m_inner->IsTerminated(); }
    void ReleaseInternalData() override { m_inner->ReleaseInternalData(); }

    // IStreamVideo / IStreamAudio
    boost::intrusive_ptr<Data> Read() override { return m_inner->Read(); }
    // The return type is taken from the interface, as the video and audio interfaces may each name
    // their own codec type.
    auto GetFormatCodec() const -> decltype(std::declval<const Interface&>().GetFormatCodec()) override
    {
        return m_inner->GetFormatCodec();
    }

    // The reference is to the link's own member; copy the pointer to keep the source beyond the
    // link's life.
    const boost::intrusive_ptr<Interface>& GetInner() const { return m_inner; }

protected:
    boost::intrusive_ptr<Interface> m_inner;

private:
    // Mutable because AddRef and Release are const.
    mutable Korvel::RefCountImpl m_refCount;
};

// Also forwards the interface's own operations. Decorators derive from it and override only
// what they change.
template <class Interface>
class CaptureSourceProxy;

// The primary template is only declared, so deriving from it for an interface without a
// specialisation does not compile.
template <>
class CaptureSourceProxy<IVideoCaptureSource> : public CaptureSourceProxyBase<IVideoCaptureSource>
{
public:
    using CaptureSourceProxyBase<IVideoCaptureSource>::CaptureSourceProxyBase;

    QRect GetCapturingRect() const override { return m_inner->GetCapturingRect(); }
    double GetScaleFactor() const override { return m_inner->GetScaleFactor(); }
};

template <>
class CaptureSourceProxy<IAudioCaptureSource> : public CaptureSourceProxyBase<IAudioCaptureSource>
{
public:
    using CaptureSourceProxyBase<IAudioCaptureSource>::CaptureSourceProxyBase;

    void SetVolume(double volume) override { m_inner->SetVolume(volume); }
    double GetVolume() const override { return m_inner->GetVolume(); }
    bool DoesVolumeControlAvailable() const override { return m_inner->DoesVolumeControlAvailable(); }
};
}
