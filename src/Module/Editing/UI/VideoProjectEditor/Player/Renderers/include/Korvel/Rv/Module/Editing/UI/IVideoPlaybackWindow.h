#pragma once

#include "Korvel/Rv/Module/Editing/UI/IVideoRendererControl.h"

#include <Korvel/Player/IVideoRenderer.h>

#include <boost/intrusive_ptr.hpp>

class QWindow;

namespace Korvel::Rv::Module::Editing::UI
{
// A video output window as its owner holds it. The getters give null or empty once the window
// object has been deleted elsewhere. Destroying the holder hides the window and deletes it later.
class IVideoPlaybackWindow
{
public:
    virtual ~IVideoPlaybackWindow() = default;
    virtual QWindow* GetWindow() const = 0;
    virtual boost::intrusive_ptr<Korvel::Player::IVideoRenderer> GetRenderer() const = 0;
    virtual boost::intrusive_ptr<IVideoRendererControl> GetControl() const = 0;
};
}
