#pragma once

#include <Korvel/Proc/Details/PlaneTemplate.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Copies the rows of `source` into `destination`. Both views must have the same row width and
// row count; otherwise ProcException "Plane sizes differ" is thrown and nothing is copied.
void CopyPlane(Details::PlaneTemplate<true> source, Details::PlaneTemplate<false> destination);

// Number of planes of a frame: the format's planes plus attached extra planes; 0 for null.
unsigned GetPlanesCount(const boost::intrusive_ptr<const IDataVideo>& frame);

// Pastes `source` into `destination` with its top-left corner at (x, y), clipped to the
// destination (negative offsets clip the source's top/left). Nothing is converted: both frames
// must have the same pixel format, else ProcException. For subsampled formats the offsets are
// rounded down to the chroma grid.
void CopyDataVideo(const boost::intrusive_ptr<const IDataVideo>& source,
                   const boost::intrusive_ptr<IDataVideo>& destination, int x, int y);
}
