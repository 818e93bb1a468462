/*
 * Passes video frames and their format through untouched while recording the stream position.
 * Reads go straight to the input, and the null that ends it is handed on as well.
 */
#pragma once

#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IFilterVideo.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SettingsFrameUploader.h>

namespace Korvel::Core::Details
{
// Hands on the input's frames for a reader that needs their pixels in main memory. Every frame of
// this core already lives there, so the frames pass unchanged.
class FrameUploaderFilter final : public ForwardingStream<Proc::IFilterVideo>
{
public:
    // The base is initialised before m_video, so it still sees the input pointer that std::move
    // then empties.
    explicit FrameUploaderFilter(boost::intrusive_ptr<Proc::IStreamVideo> input)
        : ForwardingStream<Proc::IFilterVideo>(input), m_video(std::move(input))
    {
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        auto frame = m_video->Read();
        // The position is the start time of the frame just read, not its end.
        if (frame)
            SetPosition(frame->GetTimeStamp());
        return frame;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return m_video->GetFormatCodec();
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamVideo> GetVideoStream() override { return this; }

    // The cast only checks the class: settings of another class throw std::bad_cast. Accepted
    // values are not stored, so GetSettingsBase keeps returning the default ones.
    void SetSettings(const Proc::Settings& settings) override
    {
        (void)dynamic_cast<const Proc::SettingsFrameUploader&>(settings);
    }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

private:
    const boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    Proc::SettingsFrameUploader m_settings;
};
}
