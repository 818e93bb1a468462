#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IDataAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

struct AVFrame;

namespace Korvel::Proc
{
// Audio samples over an FFmpeg AVFrame. The sample description must be complete (rate > 0,
// format and layout set), else ProcException. Creation sets the duration to
// round(samples * 1e6 / rate) µs; callers may set another one.
class DataAudioFF final : public IDataAudio
{
public:
    // `samples` samples per channel of silence.
    static boost::intrusive_ptr<DataAudioFF> Create(const Conf::SampleInfo& info, std::uint32_t samples);
    // A copy of interleaved samples; `size` must be a whole number of sample frames and the format
    // interleaved, else ProcException.
    static boost::intrusive_ptr<DataAudioFF> CreateByBuffer(const Conf::SampleInfo& info, const void* data,
                                                            std::size_t size);
    // A packet sharing the buffers of an FFmpeg audio frame (a new reference). Its format and layout
    // must be known to the framework's tables.
    static boost::intrusive_ptr<DataAudioFF> Wrap(const AVFrame& frame, std::int64_t timeStamp);

    AVFrame* GetAVFrame();
    const AVFrame* GetAVFrame() const;

    // IData
    std::int64_t GetTimeStamp() const override;
    void SetTimeStamp(std::int64_t timeStamp) override;
    std::int64_t GetDuration() const override;
    void SetDuration(std::int64_t duration) override;
    void CutHead(std::int64_t duration) override;
    void CutMiddle(std::int64_t offset, std::int64_t duration) override;
    void CutTail(std::int64_t duration) override;

    // IDataAudio
    Conf::SampleInfo GetSampleInfo() const override;
    std::uint32_t GetSamplesCount() const override;
    std::uint8_t* GetData() override;
    const std::uint8_t* GetData() const override;
    std::size_t GetDataSize() const override;
    unsigned GetPlanesCount() const override;
    std::uint8_t* GetPlaneData(unsigned plane) override;
    const std::uint8_t* GetPlaneData(unsigned plane) const override;

    // IRefCountable
    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~DataAudioFF() override;

private:
    struct Impl;
    explicit DataAudioFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
