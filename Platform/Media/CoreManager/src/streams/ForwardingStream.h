#pragma once

// The IStream plumbing of a stream computed from one input stream (filters, encoders): settings,
// duration, seeking, statistics and release go to the input; Terminate() marks this stream and
// terminates the input, so that a blocked read returns and later reads end.

#include <Korvel/Proc/IStream.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace Korvel::Core::Details
{
template <class Interface>
class ForwardingStream : public RefCounted<Interface>
{
public:
    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return m_input->GetSettings(); }
    std::int64_t GetDuration() const override { return m_input->GetDuration(); }
    std::int64_t GetPosition() override { return m_position.load(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override
    {
        return m_input->RequestSeek(time, stream);
    }
    void DoSeek() override
    {
        m_input->DoSeek();
        OnSeek();
    }
    bool GetSeekResult() override { return m_input->GetSeekResult(); }
    Core::Property GetStatistic() const override { return m_input->GetStatistic(); }
    void Terminate() override
    {
        m_terminated = true;
        m_input->Terminate();
        OnTerminate();
    }
    bool IsTerminated() const override { return m_terminated.load(); }
    void ReleaseInternalData() override { m_input->ReleaseInternalData(); }

protected:
    explicit ForwardingStream(boost::intrusive_ptr<Proc::IStream> input) : m_input(std::move(input)) {}

    // After the input performed a seek: drop buffered state.
    virtual void OnSeek() {}
    // After Terminate(): wake helpers of this stream.
    virtual void OnTerminate() {}

    bool Terminated() const { return m_terminated.load(); }
    void SetPosition(std::int64_t position) { m_position = position; }

    const boost::intrusive_ptr<Proc::IStream> m_input;

private:
    std::atomic<bool> m_terminated{false};
    std::atomic<std::int64_t> m_position{0};
};
}
