/*
 * Hands on the frames of the inner source and shows each one to the preview observers before the
 * caller gets it.
 */
#include "Capture/CaptureSourcePreview.h"

namespace Korvel::Rv
{
CaptureSourcePreview::CaptureSourcePreview(boost::intrusive_ptr<IVideoCaptureSource> inner, std::string previewId)
    : CaptureSourceProxy<IVideoCaptureSource>(std::move(inner))
    , m_previewId(std::move(previewId))
{
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> CaptureSourcePreview::Read()
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> data = m_inner->Read();
    // An empty read is announced too, so observers must accept null data.
    PerformAll(&VideoPreviewObserver::OnPreviewFrame, m_previewId, data);
    return data;
}
}
