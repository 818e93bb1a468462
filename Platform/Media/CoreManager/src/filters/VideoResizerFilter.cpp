/*
 * Scales the frames of a stream and reports the matching output format. The settings are held
 * twice: m_resizer uses them on the pixels and m_settings answers format queries. Both are changed
 * under one lock, so the two agree on the size.
 */
#include "VideoResizerFilter.h"

namespace Korvel::Core::Details
{
VideoResizerFilter::VideoResizerFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                       const Proc::SettingsResizer& settings,
                                       boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames)
    : ForwardingStream<Proc::IFilterVideo>(input), m_video(std::move(input)), m_settings(settings),
      m_resizer(std::move(frames), ResizedFrames::Stream)
{
    m_resizer.SetSettings(settings);
}

boost::intrusive_ptr<Proc::IDataVideo> VideoResizerFilter::Read()
{
    if (Terminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = m_video->Read();
    if (!frame)
        return nullptr;
    // Locked only after the input has delivered, so a slow source does not hold up SetSettings,
    // and settings changed during that wait already apply to this frame.
    std::lock_guard<std::mutex> lock(m_mutex);
    frame = m_resizer.Resize(frame);
    SetPosition(frame->GetTimeStamp() + frame->GetDuration());
    return frame;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> VideoResizerFilter::GetFormatCodec() const
{
    const auto input = m_video->GetFormatCodec();
    if (!input)
        return nullptr;
    auto output = input->Clone();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The output size depends on the input's frame info, so it is worked out anew for each query.
    const Conf::FrameInfo size = m_settings.GetOutputFrameSize(input->GetFrameInfo());
    output->InitByPixelAspect(size.width, size.height, size.aspectX, size.aspectY);
    return output;
}

void VideoResizerFilter::SetSettings(const Proc::Settings& settings)
{
    // Settings of another class throw std::bad_cast here, before anything is changed.
    const auto& resizer = dynamic_cast<const Proc::SettingsResizer&>(settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = resizer;
    m_resizer.SetSettings(resizer);
}
}
