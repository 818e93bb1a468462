#pragma once

#include "Capture/CaptureSourceProxy.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Korvel::Rv
{
// What one input of a recording has delivered since its capture started; the controller asks it
// to find an input that delivers nothing.
class ICaptureDeliveryCount
{
public:
    virtual ~ICaptureDeliveryCount() = default;
    // Pieces of data read through the link since its StartCapture.
    virtual std::uint64_t GetDeliveredCount() const = 0;
    // The input as the recording's input list names it.
    virtual const Provider& GetWatchedInput() const = 0;
    // ICaptureSource::KindAudio or ICaptureSource::KindVideo.
    virtual std::int32_t GetWatchedKind() const = 0;
};

// The outermost link of one input's chain: counts every piece of data read through it (the
// consumer's reads, after pauses were cut out). Read on the consumer's thread, counted atomically.
template <class Interface>
class CaptureSourceDeliveryWatch : public CaptureSourceProxy<Interface>, public ICaptureDeliveryCount
{
public:
    using Data = CaptureDataOf<Interface>;

    CaptureSourceDeliveryWatch(boost::intrusive_ptr<Interface> inner, Provider input)
        : CaptureSourceProxy<Interface>(std::move(inner))
        , m_input(std::move(input))
    {
    }

    void StartCapture() override
    {
        m_delivered.store(0);
        this->m_inner->StartCapture();
    }

    boost::intrusive_ptr<Data> Read() override
    {
        boost::intrusive_ptr<Data> data = this->m_inner->Read();
        if (data)
            m_delivered.fetch_add(1);
        return data;
    }

    std::uint64_t GetDeliveredCount() const override { return m_delivered.load(); }
    const Provider& GetWatchedInput() const override { return m_input; }
    std::int32_t GetWatchedKind() const override { return CaptureSourceKindOf<Interface>(); }

private:
    const Provider m_input;
    std::atomic<std::uint64_t> m_delivered{0};
};
}
