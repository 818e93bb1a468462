/*
 * Wraps an AVPacket in a reference-counted object that exposes its timing, stream index, key flag
 * and payload. A packet starts out blank, with a copy of given bytes, or with content taken over
 * from another AVPacket. The Cut methods change timing and leave the payload alone, with
 * Details::ClipCut deciding how much to remove. GetTimeStamp and SetTimeStamp work on the pts, so
 * the dts has to be set separately.
 */
#include "CutSpan.h"

#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <cstring>

namespace Korvel::Proc
{
struct DataPacketFF::Impl
{
    mutable RefCountImpl refCount;
    SafePacket packet;

    // AV_NOPTS_VALUE marks an unset timestamp; adding to it would turn "unset" into a meaningless
    // time, so each field is moved only if it is set.
    void Shift(std::int64_t by)
    {
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts += by;
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts += by;
    }
};

DataPacketFF::DataPacketFF(Impl* impl) : m_impl(impl) {}

DataPacketFF::~DataPacketFF() = default;

boost::intrusive_ptr<DataPacketFF> DataPacketFF::Create()
{
    auto impl = std::make_unique<Impl>();
    impl->packet = AllocatePacket();
    return boost::intrusive_ptr<DataPacketFF>(new DataPacketFF(impl.release()));
}

boost::intrusive_ptr<DataPacketFF> DataPacketFF::Create(const void* data, std::size_t size)
{
    auto packet = Create();
    CheckFFmpegResult(av_new_packet(packet->GetAVPacket(), static_cast<int>(size)), "Can't allocate packet data",
                      TRANSCODING_ERROR_UNKNOWN);
    // For an empty payload data may be null, which memcpy doesn't permit even for zero bytes.
    if (size > 0)
        std::memcpy(packet->GetAVPacket()->data, data, size);
    return packet;
}

boost::intrusive_ptr<DataPacketFF> DataPacketFF::Adopt(AVPacket* source)
{
    auto packet = Create();
    // The move leaves the source blank but still allocated, so the caller keeps the AVPacket
    // structure and must free it. A null source yields a blank packet.
    if (source)
        av_packet_move_ref(packet->GetAVPacket(), source);
    return packet;
}

AVPacket* DataPacketFF::GetAVPacket()
{
    return m_impl->packet.get();
}

const AVPacket* DataPacketFF::GetAVPacket() const
{
    return m_impl->packet.get();
}

std::int64_t DataPacketFF::GetPts() const
{
    return m_impl->packet->pts;
}

void DataPacketFF::SetPts(std::int64_t pts)
{
    m_impl->packet->pts = pts;
}

std::int64_t DataPacketFF::GetDts() const
{
    return m_impl->packet->dts;
}

void DataPacketFF::SetDts(std::int64_t dts)
{
    m_impl->packet->dts = dts;
}

int DataPacketFF::GetStreamIndex() const
{
    return m_impl->packet->stream_index;
}

void DataPacketFF::SetStreamIndex(int index)
{
    m_impl->packet->stream_index = index;
}

bool DataPacketFF::IsKeyFrame() const
{
    return (m_impl->packet->flags & AV_PKT_FLAG_KEY) != 0;
}

const std::uint8_t* DataPacketFF::GetData() const
{
    return m_impl->packet->data;
}

std::size_t DataPacketFF::GetSize() const
{
    // A negative size would become a huge number in the unsigned result, so it reads as 0.
    return static_cast<std::size_t>(std::max(m_impl->packet->size, 0));
}

boost::intrusive_ptr<const IBlob> DataPacketFF::AsBlob() const
{
    const AVPacket* packet = m_impl->packet.get();
    // With buf set, the payload is reference counted and can be passed on with its buffer. Without
    // it there is no reference to hold on to, so the blob is built from the bytes.
    if (packet->buf)
        return BlobFF::Share(*packet->buf, packet->data, GetSize());
    return BlobFF::Create(packet->data, GetSize());
}

std::int64_t DataPacketFF::GetTimeStamp() const
{
    return GetPts();
}

void DataPacketFF::SetTimeStamp(std::int64_t timeStamp)
{
    SetPts(timeStamp);
}

std::int64_t DataPacketFF::GetDuration() const
{
    return m_impl->packet->duration;
}

void DataPacketFF::SetDuration(std::int64_t duration)
{
    m_impl->packet->duration = duration;
}

// Removing time at the start also moves the start: pts 100 and duration 40 with a cut of 10 become
// pts 110 and duration 30.
void DataPacketFF::CutHead(std::int64_t duration)
{
    std::int64_t offset = 0;
    const std::int64_t cut = Details::ClipCut(GetDuration(), offset, duration);
    if (cut <= 0)
        return;
    m_impl->Shift(cut);
    m_impl->packet->duration -= cut;
}

void DataPacketFF::CutMiddle(std::int64_t offset, std::int64_t duration)
{
    // The start stays and only the length shrinks; a cut in the middle leaves no trace of where it
    // was.
    m_impl->packet->duration -= Details::ClipCut(GetDuration(), offset, duration);
}

void DataPacketFF::CutTail(std::int64_t duration)
{
    std::int64_t offset = 0;
    m_impl->packet->duration -= Details::ClipCut(GetDuration(), offset, duration);
}

long DataPacketFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long DataPacketFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long DataPacketFF::Release() const
{
    const long count = m_impl->refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
