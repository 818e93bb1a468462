#pragma once

// Objects that draw onto a frame of a known size, and objects that describe the frames of their
// items.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Index.h>

namespace Korvel::PhotoCore
{
class IDrawableItemHandler
{
public:
    virtual void SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo) = 0;
    virtual Conf::FrameInfo GetDrawableFrameInfo() const = 0;
    virtual ~IDrawableItemHandler() = default;
};

class IPhotoCoreVideoInfoProvider
{
public:
    virtual Conf::FrameInfo GetVideoInfo(Index index) const = 0;
    virtual ~IPhotoCoreVideoInfoProvider() = default;
};

// For holders without a drawable frame: both operations throw std::logic_error
// "Undefined operation".
class DrawableItemHandler : public virtual IDrawableItemHandler
{
public:
    void SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo) override;
    Conf::FrameInfo GetDrawableFrameInfo() const override;
};
}
