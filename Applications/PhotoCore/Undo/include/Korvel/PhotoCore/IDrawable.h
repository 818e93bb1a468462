#pragma once

// What the embedding application draws over the picture (shapes, text, pasted pictures), asked
// for at the picture's full resolution.

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore
{
class IDrawable
{
public:
    // The scene (the picture with everything drawn on it) of the region whose distances from the
    // picture's left, right, top and bottom edges the rectangle holds (all 0: the whole picture);
    // null when nothing can be rendered.
    virtual boost::intrusive_ptr<Proc::IDataVideo> Render(const Proc::CropInfo& region) = 0;
    virtual ~IDrawable() = default;
};
}
