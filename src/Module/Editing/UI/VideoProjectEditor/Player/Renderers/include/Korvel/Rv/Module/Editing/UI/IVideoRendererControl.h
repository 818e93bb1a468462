#pragma once

#include <Korvel/Player/ImagePlacement.h>
#include <Korvel/RefCount.h>

namespace Korvel::Rv::Module::Editing::UI
{
// The settings of a video output window that its owner may change, from any thread.
class IVideoRendererControl : public virtual Korvel::IRefCountable
{
public:
    virtual void SetResizeMode(Korvel::Player::ViewResizeMode mode) = 0;
    virtual void SetBackgroundColor(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void SetAspectRatio(Korvel::Player::AspectRatioMode mode) = 0;
};
}
