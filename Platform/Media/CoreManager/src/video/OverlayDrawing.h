#pragma once

// Drawing an overlay frame onto a frame, clipped to it.

#include "ImageScaler.h"

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IFactoryDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// The pixel format an overlay must have to be drawn onto `target`: for packed RGB targets the
// variant with alpha in the same byte order (BGR0 -> BGRA, RGB24 -> RGBA ...), so that the
// overlay's own alpha is honoured; for every other target the target format itself.
PixFmt OverlayFormatFor(PixFmt target);

// Draws `overlay` (in OverlayFormatFor(target format), any size) with its top-left corner at
// (x, y) onto `target`, clipped to the target. `opacity` 0..255 scales the overlay; packed RGB
// targets also honour the overlay's per-pixel alpha. Targets with a real alpha channel get
// "over" compositing of alpha; the fourth byte of X formats is kept. For subsampled targets x and
// y are rounded down to the chroma grid. A wrong overlay format throws ProcException.
void DrawOverlay(Proc::IDataVideo& target, const Proc::IDataVideo& overlay, int x, int y, int opacity);

// Converts overlays to the format their target needs, keeping one converted copy per source frame.
class OverlayConverter
{
public:
    explicit OverlayConverter(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames);

    // `overlay` itself when it already has `format`, else a converted copy (cached until another
    // frame or format is asked for).
    boost::intrusive_ptr<const Proc::IDataVideo> Convert(const boost::intrusive_ptr<const Proc::IDataVideo>& overlay,
                                                         PixFmt format);

private:
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
    ImageScaler m_scaler;
    boost::intrusive_ptr<const Proc::IDataVideo> m_source;
    boost::intrusive_ptr<const Proc::IDataVideo> m_converted;
};
}
