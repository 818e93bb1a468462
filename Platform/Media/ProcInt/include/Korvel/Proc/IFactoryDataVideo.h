#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Maker of new video frames (the effects' "factory data").
class IFactoryDataVideo : public virtual IRefCountable
{
public:
    ~IFactoryDataVideo() override = default;

    // A new frame with uninitialised pixels; unsupported formats or an empty size throw ProcException.
    virtual boost::intrusive_ptr<IDataVideo> CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const = 0;
};
}
