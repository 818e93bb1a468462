#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player
{
// Where the engine shows its frames. Called on the engine's thread (and by the owner of the
// window on its own thread); a null frame clears the picture.
class IVideoRenderer : public virtual IRefCountable
{
public:
    // Qt::Alignment values.
    enum AlignmentFlag : int
    {
        ALIGN_LEFT = 0x1,
        ALIGN_RIGHT = 0x2,
        ALIGN_HCENTER = 0x4,
        ALIGN_TOP = 0x20,
        ALIGN_BOTTOM = 0x40,
        ALIGN_VCENTER = 0x80,
        ALIGN_CENTER = ALIGN_HCENTER | ALIGN_VCENTER,
    };

    virtual void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) = 0;
    virtual void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> frame, AlignmentFlag alignment) = 0;
    // The size of the frames to come.
    virtual void PrepareForRender(unsigned width, unsigned height) = 0;
};
}
