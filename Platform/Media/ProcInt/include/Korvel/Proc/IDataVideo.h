#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Details/PlaneTemplate.h>
#include <Korvel/Proc/IData.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::Proc
{
class Color; // KvSettings, <Korvel/Proc/Color.h>

// A video frame: frame info, pixel format and planes, plus IData's time stamp and duration.
// The frame's own pixel format is authoritative; stream descriptions are hints.
class IDataVideo : public virtual IData
{
public:
    // Copy modes.
    static constexpr int COPY_FOR_READING = 0; // new object over the same pixels, for reading
    static constexpr int COPY_SHARED = 1;      // new object over the same pixels
    static constexpr int COPY_DEEP = 2;        // new object with its own copy of the pixels

    ~IDataVideo() override = default;

    virtual Conf::FrameInfo GetFrameInfo() const = 0;
    virtual PixFmt GetPixelFormat() const = 0;

    // View of plane n (0 .. GetPlanesCount(frame) - 1); std::out_of_range for another plane.
    // Extra planes attached with SetExtraPlane follow the format's own planes.
    virtual Details::PlaneTemplate<false> GetPlane(unsigned plane) = 0;
    virtual Details::PlaneTemplate<true> GetPlane(unsigned plane) const = 0;

    // A new frame with the same format, info, time stamp and duration (modes above). A deep copy
    // of a cropped frame holds only the cropped pixels.
    virtual boost::intrusive_ptr<IDataVideo> Copy(int mode) const = 0;

    // Narrows this frame in place to the rectangle; the pixels stay where they are. For
    // subsampled formats x and y must be multiples of the chroma subsampling. A rectangle outside
    // the frame, or misaligned, throws ProcException.
    virtual void Crop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) = 0;

    // Sets every pixel to the colour. Formats without alpha ignore its alpha; GRAY8 takes the
    // colour's luminance (black 0, white 255) whatever its alpha.
    virtual void Fill(const Color& color) = 0;

    // Attaches a foreign read-only plane as extra plane `index` (0 = the first plane after the
    // format's own). `owner` is kept referenced as long as the plane is attached, so the memory
    // stays valid; pass the frame the plane comes from.
    virtual void SetExtraPlane(unsigned index, Details::PlaneTemplate<true> plane,
                               boost::intrusive_ptr<const IData> owner = nullptr) = 0;
    // Number of extra planes attached (highest index + 1).
    virtual unsigned GetExtraPlanesCount() const = 0;
};
}
