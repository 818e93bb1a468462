#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/PixFmt.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

struct AVFrame;

namespace Korvel::Proc
{
// A video frame over an FFmpeg AVFrame with reference-counted buffers.
//
// Plane geometry is deterministic: Create(format, info) always allocates with 32-byte alignment,
// so equal (format, info) give equal line sizes. The time stamp is mirrored into AVFrame::pts
// (µs). Unsupported formats, empty sizes or line sizes too small for a row throw ProcException.
class DataVideoFF final : public IDataVideo
{
public:
    static boost::intrusive_ptr<DataVideoFF> Create(PixFmt format, const Conf::FrameInfo& info);
    // The same with the caller's bytes per row for each plane (0 = the default for that plane),
    // so that rows can be copied exactly.
    static boost::intrusive_ptr<DataVideoFF> Create(PixFmt format, std::uint32_t width, std::uint32_t height,
                                                    std::uint32_t aspectX, std::uint32_t aspectY,
                                                    const int lineSizes[4]);
    // A frame sharing the buffers of an FFmpeg frame (a new reference; the caller keeps its own).
    // The frame's format must have a PixFmt; its sample aspect gives the pixel aspect (1:1 when unset).
    static boost::intrusive_ptr<DataVideoFF> Wrap(const AVFrame& frame, std::int64_t timeStamp, std::int64_t duration);

    // The wrapped frame (for encoders and converters). Cropping changes its data pointers and size.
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

    // IDataVideo
    Conf::FrameInfo GetFrameInfo() const override;
    PixFmt GetPixelFormat() const override;
    Details::PlaneTemplate<false> GetPlane(unsigned plane) override;
    Details::PlaneTemplate<true> GetPlane(unsigned plane) const override;
    boost::intrusive_ptr<IDataVideo> Copy(int mode) const override;
    void Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) override;
    void Fill(const Color& color) override;
    void SetExtraPlane(unsigned index, Details::PlaneTemplate<true> plane,
                       boost::intrusive_ptr<const IData> owner = nullptr) override;
    unsigned GetExtraPlanesCount() const override;

    // IRefCountable
    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~DataVideoFF() override;

private:
    struct Impl;
    explicit DataVideoFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
