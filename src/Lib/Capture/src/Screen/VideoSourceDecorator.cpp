/*
 * Forwards the calls of a video source to an inner one, so that a subclass overrides just the
 * steps it changes. Decorators can be stacked, as each is a source itself, and a call travels
 * inwards until one of them answers it.
 */
#include "Capture/Screen/VideoSourceDecorator.h"

#include <stdexcept>

namespace Korvel::Rv
{
VideoSourceDecorator::VideoSourceDecorator(boost::intrusive_ptr<IVideoCaptureSource> inner) : m_inner(std::move(inner))
{
    // Tests the member, as the parameter has been moved from. Later calls use m_inner without a
    // check and rely on this.
    if (!m_inner)
        throw std::logic_error("NotNull can not initialized by null");
}

VideoSourceDecorator::~VideoSourceDecorator() = default;

void VideoSourceDecorator::StartCapture()
{
    m_inner->StartCapture();
}

void VideoSourceDecorator::StopCapture()
{
    m_inner->StopCapture();
}

bool VideoSourceDecorator::IsCapturing() const
{
    return m_inner->IsCapturing();
}

void VideoSourceDecorator::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    m_inner->SetSettings(settings, provider);
}

Provider VideoSourceDecorator::GetProvider() const
{
    return m_inner->GetProvider();
}

QRect VideoSourceDecorator::GetCapturingRect() const
{
    return m_inner->GetCapturingRect();
}

double VideoSourceDecorator::GetScaleFactor() const
{
    return m_inner->GetScaleFactor();
}

std::int64_t VideoSourceDecorator::GetDuration() const
{
    return m_inner->GetDuration();
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoSourceDecorator::Read()
{
    return m_inner->Read();
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoSourceDecorator::GetFormatCodec() const
{
    return m_inner->GetFormatCodec();
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> VideoSourceDecorator::GetFormatCodecBase() const
{
    // Asks this object, not the inner source, so a format changed by a subclass shows up here too.
    return GetFormatCodec();
}
}
