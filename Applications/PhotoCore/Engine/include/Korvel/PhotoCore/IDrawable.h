#pragma once

// The embedding application's drawing of the whole scene: the picture with everything the
// application draws over it (shapes, text, pasted pictures), at the picture's full resolution.

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore
{
class IDrawable
{
public:
    // The scene of the region whose distances from the picture's left, right, top and bottom
    // edges `edges` holds (all four 0: the whole picture), or null when there is nothing to draw.
    virtual boost::intrusive_ptr<Proc::IDataVideo> Render(const Proc::CropInfo& edges) = 0;
    virtual ~IDrawable() = default;
};
}
