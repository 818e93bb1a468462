#pragma once

#include <Korvel/IBlob.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Reads or writes still images as an effect. Settings (SetSettings) choose the operation
// (1 read, 2 write), path, extension, codec and quality.
// Read: Process decodes the file, or the blob given with SetInputData, into the frame holder.
// Write: Process encodes the frame; GetOutputData gives the encoded bytes.
class IEffectVideoIO : public virtual IOneInputEffectVideo
{
public:
    virtual void SetMetadata(boost::intrusive_ptr<IImageMetadata> metadata) = 0;
    virtual void SetInputData(boost::intrusive_ptr<const IBlob> data) = 0;
    virtual boost::intrusive_ptr<IBlob> GetOutputData() const = 0;
};
}
