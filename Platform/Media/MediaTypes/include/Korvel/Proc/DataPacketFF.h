#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IDataPacket.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

struct AVPacket;

namespace Korvel::Proc
{
// An encoded packet over an FFmpeg AVPacket (time stamps and duration in µs, NO_TIME_STAMP when
// unset). IData's time stamp is the presentation time stamp; CutHead moves both stamps.
class DataPacketFF final : public IDataPacket
{
public:
    // An empty packet with unset time stamps (for av_read_frame / avcodec_receive_packet).
    static boost::intrusive_ptr<DataPacketFF> Create();
    // A packet holding a copy of the bytes.
    static boost::intrusive_ptr<DataPacketFF> Create(const void* data, std::size_t size);
    // Takes over the content of `packet` (av_packet_move_ref); `packet` is left blank.
    static boost::intrusive_ptr<DataPacketFF> Adopt(AVPacket* packet);

    // IDataPacket
    AVPacket* GetAVPacket() override;
    const AVPacket* GetAVPacket() const override;
    std::int64_t GetPts() const override;
    void SetPts(std::int64_t pts) override;
    std::int64_t GetDts() const override;
    void SetDts(std::int64_t dts) override;
    int GetStreamIndex() const override;
    void SetStreamIndex(int index) override;
    bool IsKeyFrame() const override;
    const std::uint8_t* GetData() const override;
    std::size_t GetSize() const override;
    boost::intrusive_ptr<const IBlob> AsBlob() const override;

    // IData
    std::int64_t GetTimeStamp() const override;
    void SetTimeStamp(std::int64_t timeStamp) override;
    std::int64_t GetDuration() const override;
    void SetDuration(std::int64_t duration) override;
    void CutHead(std::int64_t duration) override;
    void CutMiddle(std::int64_t offset, std::int64_t duration) override;
    void CutTail(std::int64_t duration) override;

    // IRefCountable
    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~DataPacketFF() override;

private:
    struct Impl;
    explicit DataPacketFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
