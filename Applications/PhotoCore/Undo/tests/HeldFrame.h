#pragma once

// A frame over another one whose deep copy can be made to fail, as an allocation that fails
// does, and whose reading by another thread (the swap thread writing it) can be held: the frame
// stays in memory, with its file chosen, for as long as the test wants.

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace UndoStorageTest
{
class HeldFrame final : public Korvel::RefCounted<Korvel::Proc::IDataVideo>
{
public:
    using FramePtr = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;

    explicit HeldFrame(FramePtr inner) : m_inner(std::move(inner)) {}

    // Readers on other threads wait from now until Release.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_holding = false;
        }
        m_changed.notify_all();
    }
    // True once a reader on another thread waits (at most 10 s).
    bool WaitForHeldReader()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_heldReaders > 0; });
    }
    bool failDeepCopy = false;

    std::int64_t GetTimeStamp() const override { return m_inner->GetTimeStamp(); }
    void SetTimeStamp(std::int64_t timeStamp) override { m_inner->SetTimeStamp(timeStamp); }
    std::int64_t GetDuration() const override { return m_inner->GetDuration(); }
    void SetDuration(std::int64_t duration) override { m_inner->SetDuration(duration); }
    void CutHead(std::int64_t duration) override { m_inner->CutHead(duration); }
    void CutMiddle(std::int64_t offset, std::int64_t duration) override { m_inner->CutMiddle(offset, duration); }
    void CutTail(std::int64_t duration) override { m_inner->CutTail(duration); }

    Korvel::Conf::FrameInfo GetFrameInfo() const override { return m_inner->GetFrameInfo(); }
    Korvel::PixFmt GetPixelFormat() const override { return m_inner->GetPixelFormat(); }
    Korvel::Proc::Details::PlaneTemplate<false> GetPlane(unsigned plane) override { return m_inner->GetPlane(plane); }
    Korvel::Proc::Details::PlaneTemplate<true> GetPlane(unsigned plane) const override
    {
        if (std::this_thread::get_id() != m_owner)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_heldReaders;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_holding; });
            --m_heldReaders;
        }
        return static_cast<const Korvel::Proc::IDataVideo&>(*m_inner).GetPlane(plane);
    }
    FramePtr Copy(int mode) const override
    {
        if (mode == COPY_DEEP && failDeepCopy)
            throw std::bad_alloc();
        return m_inner->Copy(mode);
    }
    void Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) override
    {
        m_inner->Crop(x, y, width, height);
    }
    void Fill(const Korvel::Proc::Color& color) override { m_inner->Fill(color); }
    void SetExtraPlane(unsigned index, Korvel::Proc::Details::PlaneTemplate<true> plane,
                       boost::intrusive_ptr<const Korvel::Proc::IData> owner) override
    {
        m_inner->SetExtraPlane(index, plane, std::move(owner));
    }
    unsigned GetExtraPlanesCount() const override { return m_inner->GetExtraPlanesCount(); }

private:
    FramePtr m_inner;
    const std::thread::id m_owner = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_holding = false;
    mutable int m_heldReaders = 0;
};
}
