#pragma once

#include "streams/ForwardingStream.h"
#include "video/FrameResizer.h"

#include <Korvel/Proc/IFilterVideo.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <mutex>

namespace Korvel::Core::Details
{
// Resizes every frame of a stream to the size SettingsResizer gives for it; frames already of that
// size pass unchanged (the same object). New settings apply from the next frame. Recordings,
// picture-in-picture and conversions come through here (ResizedFrames::Stream).
class VideoResizerFilter final : public ForwardingStream<Proc::IFilterVideo>
{
public:
    VideoResizerFilter(boost::intrusive_ptr<Proc::IStreamVideo> input, const Proc::SettingsResizer& settings,
                       boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    // The input's description with the output size.
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamVideo> GetVideoStream() override { return this; }

    void SetSettings(const Proc::Settings& settings) override;
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    mutable std::mutex m_mutex;
    Proc::SettingsResizer m_settings;
    FrameResizer m_resizer;
};
}
