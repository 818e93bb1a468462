#pragma once

#include "Capture/CaptureSourceProxy.h"

#include "Korvel/Core/EventHandlerList.h"

#include <string>

namespace Korvel::Rv
{
using VideoPreviewObserver = ICaptureSourcePreviewObserver<Korvel::Proc::IDataVideo>;

// Shows every frame read through it (also the null end) to its observers, synchronously and in
// registration order, on the reading thread.
class CaptureSourcePreview : public CaptureSourceProxy<IVideoCaptureSource>,
                             public Korvel::Core::EventHandlerList<VideoPreviewObserver>
{
public:
    CaptureSourcePreview(boost::intrusive_ptr<IVideoCaptureSource> inner, std::string previewId);

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    const std::string& GetPreviewId() const { return m_previewId; }

private:
    std::string m_previewId;
};
}
